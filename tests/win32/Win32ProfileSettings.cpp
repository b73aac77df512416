#include "Win32ProfileSettings.h"

#include <windows.h>

#include <memory>
#include <string>
#include <utility>

namespace zevra {
namespace {

// The full path of a file name, so that the profile functions never fall back on the Windows
// folder; the name as given when it cannot be resolved.
std::string FullPath(const char* file) {
  char path[4096];
  const DWORD length = GetFullPathNameA(file, sizeof path, path, nullptr);
  if (length == 0 || length >= sizeof path) return file;
  return std::string(path, length);
}

class ProfileView final : public SettingsView {
 public:
  explicit ProfileView(std::string path) : path_(std::move(path)) {}
  uint32_t SectionNames(char* buffer, uint32_t size) const override {
    return GetPrivateProfileSectionNamesA(buffer, size, path_.c_str());
  }
  int32_t GetInt(const char* section, const char* key, int32_t fallback) const override {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, path_.c_str()));
  }
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                     uint32_t size) const override {
    if (size == 0) return 0;
    const DWORD copied =
        GetPrivateProfileStringA(section, key, fallback, buffer, size, path_.c_str());
    buffer[size - 1] = '\0';
    return copied;
  }

 private:
  std::string path_;
};

}  // namespace

std::unique_ptr<const SettingsView> Win32ProfileSettings::ReadAll(const char* file) {
  return std::make_unique<ProfileView>(FullPath(file));
}

bool Win32ProfileSettings::WriteString(const char* section, const char* key, const char* value,
                                       const char* file) {
  return WritePrivateProfileStringA(section, key, value, FullPath(file).c_str()) != FALSE;
}

bool Win32ProfileSettings::WriteStrings(const SettingsEntry* entries, size_t count,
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
