// The undo records' folder on a disk, through the C library: a record is written beside itself
// and then put in its own place, so that a crash leaves the old record or the new one, never half
// of one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/UndoRecordFolderPort.h"

namespace zevra {

// A record is a few lines; a larger file is not one of this program's.
inline constexpr size_t kMaxUndoRecordBytes = size_t{64} * 1024;

class UndoRecordFolder final : public UndoRecordFolderPort {
 public:
  // An empty folder is one in which nothing can be listed, read or written.
  explicit UndoRecordFolder(std::string folder) : folder_(std::move(folder)) {}
  std::string Folder() const override { return folder_; }
  std::string PathOf(const std::string& name) const override;
  bool List(std::vector<std::string>& names) override;
  RecordRead Read(const std::string& name, std::vector<uint8_t>& bytes) override;
  bool Write(const std::string& name, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& name) override;
  std::string MoveAside(const std::string& name) override;

 private:
  std::string folder_;
};

}  // namespace zevra
