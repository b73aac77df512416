/*
 * Keeps records as separate files in one folder, each reached by a name that PathOf joins to the
 * folder. Reading, writing and removing report failure when the folder is empty, so no path is
 * built from the root by accident. MoveAside renames a record out of the way and returns its new
 * path, or an empty string when it could not.
 */
#include "platform/portable/UndoRecordFolder.h"

#include <cerrno>
#include <cstdio>

#include "platform/portable/FileWriteSteps.h"
#include "platform/portable/FolderFiles.h"

namespace zevra {
namespace {

// Enough free names for anything a user leaves lying about.
constexpr int kMaxSetAsideNames = 100;

}  // namespace

std::string UndoRecordFolder::PathOf(const std::string& name) const {
#ifdef _WIN32
  return folder_ + "\\" + name;
#else
  return folder_ + "/" + name;
#endif
}

bool UndoRecordFolder::List(std::vector<std::string>& names) {
  names.clear();
  return !folder_.empty() && ListFolderFiles(folder_, names);
}

RecordRead UndoRecordFolder::Read(const std::string& name, std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (folder_.empty()) return RecordRead::Failed;
  errno = 0;
  std::FILE* file = std::fopen(PathOf(name).c_str(), "rb");
  if (file == nullptr) return errno == ENOENT ? RecordRead::Missing : RecordRead::Failed;
  // The extra byte tells a record of exactly the limit, which is accepted, from a larger one,
  // which is refused.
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

bool UndoRecordFolder::Write(const std::string& name, const std::vector<uint8_t>& bytes) {
  if (folder_.empty()) return false;
  StdioWriteSteps steps;
  return WriteFileWhole(steps, PathOf(name), std::string(bytes.begin(), bytes.end()));
}

bool UndoRecordFolder::Remove(const std::string& name) {
  if (folder_.empty()) return false;
  errno = 0;
  return std::remove(PathOf(name).c_str()) == 0 || errno == ENOENT;
}

std::string UndoRecordFolder::MoveAside(const std::string& name) {
  if (folder_.empty()) return {};
  for (int n = 1; n <= kMaxSetAsideNames; ++n) {
    // For "a" the names tried are "a.bad", "a.2.bad", "a.3.bad" and so on up to "a.100.bad".
    std::string aside = PathOf(name + (n == 1 ? std::string() : "." + std::to_string(n)) + ".bad");
    switch (MoveWithoutReplacing(PathOf(name), aside)) {
      case MoveResult::Moved:
        return aside;
      case MoveResult::NameTaken:
        // Goes on to the next number in the loop; any other failure ends the search at once, since
        // another name would not cure it.
        continue;
      case MoveResult::Failed:
        return {};
    }
  }
  return {};
}

}  // namespace zevra
