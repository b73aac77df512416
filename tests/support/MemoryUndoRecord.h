// The undo record in memory: its bytes, whether there is one, and writes that can be made to
// fail.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/UndoRecordPort.h"

namespace zevra::test {

class MemoryUndoRecord final : public UndoRecordPort {
 public:
  RecordRead Read(std::vector<uint8_t>& read) override {
    read = bytes;
    return present ? RecordRead::Read : RecordRead::Missing;
  }
  bool Write(const std::vector<uint8_t>& written) override {
    ++writes;
    if (failWrites) return false;
    bytes = written;
    present = true;
    return true;
  }
  bool Remove() override {
    bytes.clear();
    present = false;
    return true;
  }

  bool present = false;
  std::vector<uint8_t> bytes;
  bool failWrites = false;
  int writes = 0;
};

}  // namespace zevra::test
