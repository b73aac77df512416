// Windows' profile functions, the reference that our own INI document is checked against. A
// file name without a folder is taken from the working folder, as a user expects, not from the
// Windows folder where the profile functions would look for it.
#pragma once

#include "support/ProfileFile.h"

namespace zevra {

class Win32ProfileSettings final : public test::ProfileFile {
 public:
  uint32_t SectionNames(const char* file, char* buffer, uint32_t size) override;
  int32_t GetInt(const char* section, const char* key, int32_t fallback, const char* file) override;
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                     uint32_t size, const char* file) override;
  // One WritePrivateProfileStringA per entry: the profile functions have no single write.
  bool WriteStrings(const test::ProfileEntry* entries, size_t count, const char* file) override;
};

}  // namespace zevra
