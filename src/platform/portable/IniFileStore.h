// Settings files on disk through our own INI document: a file read whole, decoded from the
// encoding it was saved in (8-bit, UTF-8 or UTF-16 with a byte order mark), and written whole to
// a new file beside the old one, which then replaces it, so a failed write never loses the old
// file.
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

  SettingsRead Read(const char* file, IniDocument& document) override;
  bool Write(const char* file, const IniDocument& document) override;
  uint64_t Stamp(const char* file) override;

 private:
  StdioWriteSteps ownSteps_;
  FileWriteSteps& steps_ = ownSteps_;
};

}  // namespace zevra
