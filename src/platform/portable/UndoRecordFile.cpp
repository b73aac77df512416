/*
 * Reads, replaces and deletes one record file at a fixed path; with an empty path each of these
 * fails before touching the disk.
 */
#include "platform/portable/UndoRecordFile.h"

#include <cerrno>
#include <cstdio>

#include "platform/portable/FileWriteSteps.h"

namespace zevra {

RecordRead UndoRecordFile::Read(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (path_.empty()) return RecordRead::Failed;
  errno = 0;
  std::FILE* file = std::fopen(path_.c_str(), "rb");
  if (file == nullptr) return errno == ENOENT ? RecordRead::Missing : RecordRead::Failed;
  // One byte beyond the limit is asked for, so an oversized file shows itself by filling it,
  // without a separate size query.
  bytes.resize(kMaxUndoRecordBytes + 1);
  const size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed || read > kMaxUndoRecordBytes) {
    bytes.clear();
    return RecordRead::Failed;
  }
  bytes.resize(read);
  return RecordRead::Read;
}

bool UndoRecordFile::Write(const std::vector<uint8_t>& bytes) {
  if (path_.empty()) return false;
  StdioWriteSteps steps;
  return WriteFileWhole(steps, path_, std::string(bytes.begin(), bytes.end()));
}

bool UndoRecordFile::Remove() {
  if (path_.empty()) return false;
  errno = 0;
  // A file already gone counts as removed, so removing twice succeeds.
  return std::remove(path_.c_str()) == 0 || errno == ENOENT;
}

}  // namespace zevra
