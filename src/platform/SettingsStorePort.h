// Settings files as documents: a file read whole into one, a document written whole to a file,
// and a stamp that tells whether a file changed since.
#pragma once

#include <cstdint>

#include "platform/portable/IniDocument.h"

namespace zevra {

enum class SettingsRead {
  Read,        // the document holds the file
  Missing,     // there is no such file: the document is empty
  Unreadable,  // the file is there but cannot be read as settings: the document is empty
};

class SettingsStorePort {
 public:
  virtual ~SettingsStorePort() = default;
  // Reads and parses the whole file once, in whatever encoding it was saved.
  [[nodiscard]] virtual SettingsRead Read(const char* file, IniDocument& document) = 0;
  // Puts the document in the file's place in its encoding, in one step, so that the file then
  // holds either the whole document or what it held before. False when it could not be written.
  [[nodiscard]] virtual bool Write(const char* file, const IniDocument& document) = 0;
  // A stamp of the file as it stands (its size and last write time), which changes when the file
  // is written; 0 when there is no such file.
  virtual uint64_t Stamp(const char* file) = 0;
};

// Reads the file (or starts an empty document when there is none), lets `change` set what it
// owns, and writes the document back whole. A file that is there but cannot be read is left
// alone: false, and `change` is not called.
template <typename Change>
[[nodiscard]] bool ChangeSettingsFile(SettingsStorePort& store, const char* file, Change&& change) {
  IniDocument document;
  if (store.Read(file, document) == SettingsRead::Unreadable) return false;
  change(document);
  return store.Write(file, document);
}

}  // namespace zevra
