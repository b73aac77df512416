/*
 * Takes apart the strings a program gets at start: the tail after its own name, the quotes around
 * a settings file, and a module path down to its bare name.
 */
#include "app/startup/CommandLine.h"

#include <cstring>

namespace zevra {

std::string CommandLineTail(const char* commandLine) {
  if (commandLine == nullptr) return {};
  // Read as unsigned, so a byte of 128 or more counts as above a space and stays in the name.
  const auto* at = reinterpret_cast<const unsigned char*>(commandLine);
  if (*at == '"') {
    ++at;
    while (*at != '\0' && *at != '"') ++at;
    if (*at == '"') ++at;
  } else {
    while (*at > ' ') ++at;
  }
  while (*at != '\0' && *at <= ' ') ++at;
  return reinterpret_cast<const char*>(at);
}

std::string SettingsFileFromTail(const std::string& tail) {
  const size_t first = tail.find_first_not_of(' ');
  const size_t last = tail.find_last_not_of(' ');
  // A lone quote is both first and last, so it is returned as it is.
  if (first == std::string::npos || last == first || tail[first] != '"' || tail[last] != '"') {
    return tail;
  }
  return tail.substr(first + 1, last - first - 1);
}

std::string ApplicationNameFromPath(const char* modulePath) {
  std::string name = modulePath != nullptr ? modulePath : "";
  const size_t folder = name.find_last_of("\\/:");
  if (folder != std::string::npos) name.erase(0, folder + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace zevra
