// The profile (INI) operations of Windows, one key at a time, as tests ask them of a settings
// file: of Windows' own profile functions (under Wine) and of our document on disk, so that a file
// written by either reads the same with the other, and tests can write a key or read one back in
// a line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "platform/portable/IniDocument.h"
#include "platform/portable/IniFileStore.h"

namespace zevra::test {

// A key to set, or (key and value null) a section to remove.
struct ProfileEntry {
  const char* section;
  const char* key;
  const char* value;
};

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // GetPrivateProfileSectionNamesA: the names, each zero-terminated, into buffer; 0 when the
  // file could not be read or holds no section.
  virtual uint32_t SectionNames(const char* file, char* buffer, uint32_t size) = 0;
  // GetPrivateProfileIntA: the key's value as a signed integer, or fallback when it is missing.
  virtual int32_t GetInt(const char* section, const char* key, int32_t fallback,
                         const char* file) = 0;
  // GetPrivateProfileStringA: the key's text cut to size-1 characters, or fallback when it is
  // missing; always zero-terminated. Returns the characters copied.
  virtual uint32_t GetString(const char* section, const char* key, const char* fallback,
                             char* buffer, uint32_t size, const char* file) = 0;
  // WritePrivateProfileStringA, each entry in order; false when one could not be written.
  virtual bool WriteStrings(const ProfileEntry* entries, size_t count, const char* file) = 0;
  bool WriteString(const char* section, const char* key, const char* value, const char* file) {
    const ProfileEntry entry{section, key, value};
    return WriteStrings(&entry, 1, file);
  }
};

// Our document on disk, asked as the profile functions are: each call reads the file anew, and
// a write of several entries is one whole-file write.
class DocumentProfile final : public ProfileFile {
 public:
  uint32_t SectionNames(const char* file, char* buffer, uint32_t size) override {
    if (size < 2) return 0;
    std::memset(buffer, 0, size);
    uint32_t used = 0;
    for (const std::string& name : Read(file).Sections()) {
      const std::string cut = name.c_str();
      if (used + cut.size() + 2 > size) return size - 2;  // truncated, as the profile functions do
      std::memcpy(buffer + used, cut.data(), cut.size());
      used += static_cast<uint32_t>(cut.size()) + 1;
    }
    return used;
  }
  int32_t GetInt(const char* section, const char* key, int32_t fallback,
                 const char* file) override {
    const std::optional<std::string> value = Read(file).Get(section, key);
    return value && !value->empty() ? ProfileInt(*value) : fallback;
  }
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                     uint32_t size, const char* file) override {
    if (size == 0) return 0;
    const std::string text = Read(file).Get(section, key).value_or(fallback);
    const size_t copied = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<uint32_t>(copied);
  }
  bool WriteStrings(const ProfileEntry* entries, size_t count, const char* file) override {
    return ChangeSettingsFile(store_, file, [&](IniDocument& document) {
      for (size_t i = 0; i < count; ++i) {
        if (entries[i].key == nullptr) {
          document.RemoveSection(entries[i].section);
        } else {
          document.Set(entries[i].section, entries[i].key, entries[i].value);
        }
      }
    });
  }

  // The text of a key, or "(none)", in one call.
  std::string Text(const char* file, const char* section, const char* key) {
    return Read(file).Get(section, key).value_or("(none)");
  }

 private:
  IniDocument Read(const char* file) {
    IniDocument document;
    (void)store_.Read(file, document);
    return document;
  }
  IniFileStore store_;
};

}  // namespace zevra::test
