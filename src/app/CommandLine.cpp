/*
 * Cuts a raw command line down to the text after the program name, and a module path down to its
 * bare file name; a null pointer gives an empty string in both.
 */
#include "app/CommandLine.h"

#include <cstring>

namespace zevra {

std::string CommandLineTail(const char* commandLine) {
  if (commandLine == nullptr) return {};
  // Unsigned bytes keep characters above 0x7F from comparing as below a space.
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

std::string ApplicationNameFromPath(const char* modulePath) {
  std::string name = modulePath != nullptr ? modulePath : "";
  const size_t folder = name.find_last_of("\\/:");
  if (folder != std::string::npos) name.erase(0, folder + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace zevra
