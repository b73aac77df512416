// The folder of the program's own small files that outlive it: one undo record for each run that
// changed HidHide, holding what must be put back if that run cannot do it itself. A record is
// written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

enum class RecordRead { Missing, Read, Failed };

class UndoRecordFolderPort {
 public:
  virtual ~UndoRecordFolderPort() = default;
  // The folder, as the user would look for it; empty when the program has none.
  virtual std::string Folder() const = 0;
  // The path of a file of the folder, as the user would look for it.
  virtual std::string PathOf(const std::string& name) const = 0;
  // The names of the files in the folder; false when it cannot be listed.
  virtual bool List(std::vector<std::string>& names) = 0;
  // Failed also for a file too large to be a record.
  virtual RecordRead Read(const std::string& name, std::vector<uint8_t>& bytes) = 0;
  // False when the file could not be written whole; it then holds what it held before.
  virtual bool Write(const std::string& name, const std::vector<uint8_t>& bytes) = 0;
  // True when the file is gone, or never was.
  virtual bool Remove(const std::string& name) = 0;
  // Moves the file aside to a name that replaces nothing: name + ".bad", or while that is taken
  // name + ".2.bad", ".3.bad"... Its new path, as the user would look for it; empty when it could
  // not be moved.
  virtual std::string MoveAside(const std::string& name) = 0;
};

}  // namespace zevra
