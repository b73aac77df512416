// The four profile (INI) operations the settings file needs, as Windows' profile functions give
// them. Section and key names are compared without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevra {

struct SettingsEntry {
  const char* section;
  const char* key;
  const char* value;
};

class SettingsStorePort {
 public:
  virtual ~SettingsStorePort() = default;
  // GetPrivateProfileSectionNamesA: the names, each zero-terminated, into buffer; 0 when the
  // file cannot be read or holds no section.
  virtual uint32_t SectionNames(const char* file, char* buffer, uint32_t size) = 0;
  // GetPrivateProfileIntA: the key's value as a signed integer, or fallback when it is missing.
  virtual int32_t GetInt(const char* section, const char* key, int32_t fallback,
                         const char* file) = 0;
  // GetPrivateProfileStringA: the key's text cut to size-1 characters, or fallback when it is
  // missing; always zero-terminated. Returns the characters copied.
  virtual uint32_t GetString(const char* section, const char* key, const char* fallback,
                             char* buffer, uint32_t size, const char* file) = 0;
  // WritePrivateProfileStringA: sets the key's text, creating the file and the section when they
  // are missing and keeping everything else in the file. False when it could not be written.
  virtual bool WriteString(const char* section, const char* key, const char* value,
                           const char* file) = 0;
  // Sets every entry's key as WriteString does, in order, as one write where the store can: the
  // file then holds either all of them or none. An entry without a key (key and value null)
  // removes its whole section, as WritePrivateProfileStringA does (every section of that name,
  // so the section written after it is the only one). False when they could not all be written.
  virtual bool WriteStrings(const SettingsEntry* entries, size_t count, const char* file) = 0;
};

}  // namespace zevra
