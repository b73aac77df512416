/*
 * Reads and writes INI settings through the Windows profile functions, resolving the file name to
 * a full path first. Reads take the caller's fallback for a missing key. A write goes through its
 * whole list even after a failure, and reports success only if no entry failed.
 */
#include "Win32ProfileSettings.h"

#include <windows.h>

#include <string>

namespace zevra {
namespace {

// The full path of a file name, so that the profile functions never fall back on the Windows
// folder; the name as given when it cannot be resolved.
std::string FullPath(const char* file) {
  char path[4096];
  const DWORD length = GetFullPathNameA(file, sizeof path, path, nullptr);
  // On success the length leaves out the terminator; for a buffer too small it is the size needed,
  // which is above 4096.
  if (length == 0 || length >= sizeof path) return file;
  return std::string(path, length);
}

}  // namespace

uint32_t Win32ProfileSettings::SectionNames(const char* file, char* buffer, uint32_t size) {
  return GetPrivateProfileSectionNamesA(buffer, size, FullPath(file).c_str());
}

int32_t Win32ProfileSettings::GetInt(const char* section, const char* key, int32_t fallback,
                                     const char* file) {
  // The system returns an unsigned value: -5 arrives as 4294967291, and the cast restores it.
  return static_cast<int32_t>(
      GetPrivateProfileIntA(section, key, fallback, FullPath(file).c_str()));
}

uint32_t Win32ProfileSettings::GetString(const char* section, const char* key, const char* fallback,
                                         char* buffer, uint32_t size, const char* file) {
  // With size 0 the index size - 1 below would wrap around.
  if (size == 0) return 0;
  const DWORD copied =
      GetPrivateProfileStringA(section, key, fallback, buffer, size, FullPath(file).c_str());
  buffer[size - 1] = '\0';
  return copied;
}

bool Win32ProfileSettings::WriteStrings(const test::ProfileEntry* entries, size_t count,
                                        const char* file) {
  const std::string path = FullPath(file);
  bool written = true;
  for (size_t i = 0; i < count; ++i) {
    written &= WritePrivateProfileStringA(entries[i].section, entries[i].key, entries[i].value,
                                          path.c_str()) != FALSE;
  }
  return written;
}

}  // namespace zevra
