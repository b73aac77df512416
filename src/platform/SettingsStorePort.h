// The profile (INI) operations the settings file needs, as Windows' profile functions give them.
// Section and key names are compared without regard to case.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zevra {

struct SettingsEntry {
  const char* section;
  const char* key;
  const char* value;
};

// A settings file as one read found it, answering as the profile functions answer of that text.
class SettingsView {
 public:
  virtual ~SettingsView() = default;
  // GetPrivateProfileSectionNamesA: the names, each zero-terminated, into buffer; 0 when the
  // file could not be read or holds no section.
  virtual uint32_t SectionNames(char* buffer, uint32_t size) const = 0;
  // GetPrivateProfileIntA: the key's value as a signed integer, or fallback when it is missing.
  virtual int32_t GetInt(const char* section, const char* key, int32_t fallback) const = 0;
  // GetPrivateProfileStringA: the key's text cut to size-1 characters, or fallback when it is
  // missing; always zero-terminated. Returns the characters copied.
  virtual uint32_t GetString(const char* section, const char* key, const char* fallback,
                             char* buffer, uint32_t size) const = 0;
};

class SettingsStorePort {
 public:
  virtual ~SettingsStorePort() = default;
  // Reads and parses the file once, for as many keys as the caller wants. A file that cannot be
  // read is a view without sections, in which every key gives its fallback. Never null.
  virtual std::unique_ptr<const SettingsView> ReadAll(const char* file) = 0;
  // One key or the section names alone: a read of the whole file each.
  uint32_t SectionNames(const char* file, char* buffer, uint32_t size) {
    return ReadAll(file)->SectionNames(buffer, size);
  }
  int32_t GetInt(const char* section, const char* key, int32_t fallback, const char* file) {
    return ReadAll(file)->GetInt(section, key, fallback);
  }
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                     uint32_t size, const char* file) {
    return ReadAll(file)->GetString(section, key, fallback, buffer, size);
  }
  // WritePrivateProfileStringA: sets the key's text, creating the file and the section when they
  // are missing and keeping everything else in the file. False when it could not be written.
  virtual bool WriteString(const char* section, const char* key, const char* value,
                           const char* file) = 0;
  // Sets every entry's key as WriteString does, in order, as one write where the store can: the
  // file then holds either all of them or none. An entry without a key (key and value null)
  // removes its whole section, as WritePrivateProfileStringA does (every section of that name,
  // so the section written after it is the only one). False when they could not all be written.
  virtual bool WriteStrings(const SettingsEntry* entries, size_t count, const char* file) = 0;
  // A stamp of the file as it stands (its size and last write time), which changes when the file
  // is written; 0 when there is no such file.
  virtual uint64_t Stamp(const char* file) = 0;
};

}  // namespace zevra
