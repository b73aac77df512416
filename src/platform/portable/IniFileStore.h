// A reader and writer of INI text of our own with the behaviour of Windows' profile functions
// that the settings file relies on: names compared without regard to case, every other section,
// key and comment kept in its place, an existing key updated where it stands, a new key added at
// the end of its section, the file and the section created when missing. A write goes to a new
// file beside the old one, which then replaces it, so a failed write never loses the old file;
// a file keeps its encoding (8-bit, UTF-8 or UTF-16 with a byte order mark).
#pragma once

#include "platform/SettingsStorePort.h"
#include "platform/portable/FileWriteSteps.h"

namespace zevra {

// Files larger than this are not settings files; they read as unreadable and are never rewritten.
inline constexpr long kMaxIniFileSize = 4L * 1024 * 1024;

class IniFileStore final : public SettingsStorePort {
 public:
  IniFileStore() = default;
  // Writes through other steps (a test's, which fail where it says).
  explicit IniFileStore(FileWriteSteps& steps) : steps_(steps) {}
  IniFileStore(const IniFileStore&) = delete;
  IniFileStore& operator=(const IniFileStore&) = delete;

  // The file read, decoded and parsed once.
  std::unique_ptr<const SettingsView> ReadAll(const char* file) override;
  bool WriteString(const char* section, const char* key, const char* value,
                   const char* file) override;
  // Every entry into the text read once, then one whole-file write.
  bool WriteStrings(const SettingsEntry* entries, size_t count, const char* file) override;
  uint64_t Stamp(const char* file) override;

 private:
  StdioWriteSteps ownSteps_;
  FileWriteSteps& steps_ = ownSteps_;
};

}  // namespace zevra
