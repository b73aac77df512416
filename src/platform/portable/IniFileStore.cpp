#include "platform/portable/IniFileStore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/portable/IniEncoding.h"
#include "platform/portable/IniText.h"

namespace zevra {
namespace {

// Reads a whole file as text; false when it cannot be read or is too large to be a settings
// file. The file's encoding comes back in encoding, for a write that keeps it.
bool ReadFile(const char* path, std::string& content, IniEncoding* encoding = nullptr) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxIniFileSize && std::fseek(file, 0, SEEK_SET) == 0;
  std::string bytes;
  if (ok) {
    bytes.assign(static_cast<size_t>(size), '\0');
    ok = size == 0 || std::fread(&bytes[0], 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  if (!ok) return false;
  DecodedIni decoded = DecodeIni(bytes);
  content = std::move(decoded.text);
  if (encoding != nullptr) *encoding = decoded.encoding;
  return true;
}

bool FileExists(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

// Copies text into buffer, cut to size-1 characters and zero-terminated; the count copied.
uint32_t CopyOut(const std::string& text, char* buffer, uint32_t size) {
  if (size == 0) return 0;
  const size_t length = std::strlen(text.c_str());  // a NUL inside the file ends the text
  const size_t copied = length < size - 1 ? length : size - 1;
  std::memcpy(buffer, text.data(), copied);
  buffer[copied] = '\0';
  return static_cast<uint32_t>(copied);
}

// The integer reading of the profile functions: white space, a sign, then decimal digits, or
// hexadecimal ones after "0x"; wraps around in 32 bits.
int32_t ParseProfileInt(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint32_t base = 10;
  if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  uint32_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      break;
    }
    value = value * base + digit;
  }
  return static_cast<int32_t>(negative ? 0u - value : value);
}

// The text of a file as read once, answering as the profile functions do.
class IniFileView final : public SettingsView {
 public:
  explicit IniFileView(const std::string& content) : text_(content) {}

  uint32_t SectionNames(char* buffer, uint32_t size) const override {
    if (size < 2) return 0;
    std::memset(buffer, 0, size);
    uint32_t used = 0;
    for (const std::string& name : text_.Sections()) {
      const std::string cut = name.c_str();
      if (used + cut.size() + 2 > size) return size - 2;  // truncated, as the profile functions do
      // The buffer was zeroed above, so each name stays terminated.
      std::copy(cut.begin(), cut.end(), buffer + used);
      used += static_cast<uint32_t>(cut.size()) + 1;
    }
    return used;
  }
  int32_t GetInt(const char* section, const char* key, int32_t fallback) const override {
    std::string value;
    if (!text_.Find(section, key, value) || value.empty()) return fallback;
    return ParseProfileInt(value);
  }
  uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                     uint32_t size) const override {
    std::string value;
    if (!text_.Find(section, key, value)) {
      return CopyOut(fallback != nullptr ? fallback : "", buffer, size);
    }
    return CopyOut(value, buffer, size);
  }

 private:
  IniText text_;
};

}  // namespace

std::unique_ptr<const SettingsView> IniFileStore::ReadAll(const char* file) {
  // A file that cannot be read leaves the text empty: no sections, every key its fallback.
  std::string content;
  ReadFile(file, content);
  return std::make_unique<IniFileView>(content);
}

bool IniFileStore::WriteString(const char* section, const char* key, const char* value,
                               const char* file) {
  const SettingsEntry entry{section, key, value};
  return WriteStrings(&entry, 1, file);
}

bool IniFileStore::WriteStrings(const SettingsEntry* entries, size_t count, const char* file) {
  std::string content;
  IniEncoding encoding = IniEncoding::Plain;
  // An existing file that cannot be read is left alone rather than replaced.
  if (!ReadFile(file, content, &encoding) && FileExists(file)) return false;
  IniText text(content);
  for (size_t i = 0; i < count; ++i) {
    if (entries[i].key == nullptr) {
      text.RemoveSection(entries[i].section);
    } else {
      text.Set(entries[i].section, entries[i].key, entries[i].value);
    }
  }
  return WriteFileWhole(steps_, file, EncodeIni(encoding, text.Content()));
}

}  // namespace zevra

namespace zevra {

uint64_t IniFileStore::Stamp(const char* file) {
  std::error_code error;
  const std::filesystem::path path(file);
  const auto size = std::filesystem::file_size(path, error);
  if (error) return 0;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return 0;
  const auto ticks = static_cast<uint64_t>(written.time_since_epoch().count());
  return (ticks ^ (static_cast<uint64_t>(size) << 40U)) | 1U;
}

}  // namespace zevra
