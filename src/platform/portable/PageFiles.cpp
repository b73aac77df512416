/*
 * Writes page files through WriteFileWhole and gives the local date as year-month-day, or an empty
 * string when the clock value cannot be converted or formatted. The ten characters and their
 * terminator fit the 16-byte buffer.
 */
#include "platform/portable/PageFiles.h"

#include <ctime>

#include "platform/portable/FileWriteSteps.h"

namespace zevra {

bool PageFiles::WriteWhole(const std::string& path, const std::string& text) {
  StdioWriteSteps steps;
  return WriteFileWhole(steps, path, text);
}

std::string PageFiles::Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  if (localtime_s(&local, &now) != 0) return {};
#else
  if (localtime_r(&now, &local) == nullptr) return {};
#endif
  char text[16] = {};
  return std::strftime(text, sizeof text, "%Y-%m-%d", &local) != 0 ? text : std::string();
}

}  // namespace zevra
