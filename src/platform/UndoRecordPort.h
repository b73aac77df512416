// A small file of the program's own that outlives it: what must be undone at the next start if
// this run cannot undo it itself. Written whole or not at all.
#pragma once

#include <cstdint>
#include <vector>

namespace zevra {

enum class RecordRead { Missing, Read, Failed };

class UndoRecordPort {
 public:
  virtual ~UndoRecordPort() = default;
  virtual RecordRead Read(std::vector<uint8_t>& bytes) = 0;
  // False when the file could not be written whole; it then holds what it held before.
  virtual bool Write(const std::vector<uint8_t>& bytes) = 0;
  // True when the file is gone, or never was.
  virtual bool Remove() = 0;
};

}  // namespace zevra
