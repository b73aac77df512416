// The undo record as a file at a path, through the C library: written beside itself and then put
// in its own place, so that a crash leaves the old record or the new one, never half of one.
#pragma once

#include <cstddef>
#include <string>

#include "platform/UndoRecordPort.h"

namespace zevra {

// A record is a few lines; a larger file is not one of this program's.
inline constexpr size_t kMaxUndoRecordBytes = size_t{64} * 1024;

class UndoRecordFile final : public UndoRecordPort {
 public:
  // An empty path is a record that can be neither read nor written.
  explicit UndoRecordFile(std::string path) : path_(std::move(path)) {}
  RecordRead Read(std::vector<uint8_t>& bytes) override;
  bool Write(const std::vector<uint8_t>& bytes) override;
  bool Remove() override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zevra
