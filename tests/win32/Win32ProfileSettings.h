// The settings store through Windows' profile functions, the reference that our own INI store
// is checked against. A file name without a folder is taken from the working folder, as a user
// expects, not from the Windows folder where the profile functions would look for it.
#pragma once

#include "platform/SettingsStorePort.h"

namespace zevra {

class Win32ProfileSettings final : public SettingsStorePort {
 public:
  // The profile functions have no read of a whole file: its view asks them at every call.
  std::unique_ptr<const SettingsView> ReadAll(const char* file) override;
  bool WriteString(const char* section, const char* key, const char* value,
                   const char* file) override;
  // One WritePrivateProfileStringA per entry: the profile functions have no single write.
  bool WriteStrings(const SettingsEntry* entries, size_t count, const char* file) override;
  // Not needed of the reference.
  uint64_t Stamp(const char*) override { return 0; }
};

}  // namespace zevra
