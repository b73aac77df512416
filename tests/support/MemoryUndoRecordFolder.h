// The undo records' folder in memory: its files by name, writes that can be made to fail, files
// that cannot be read, and a lock that must be held while a record is written (when one is
// given).
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/UndoRecordFolderPort.h"
#include "support/FakeCrossProcessLock.h"

namespace zevra::test {

class MemoryUndoRecordFolder final : public UndoRecordFolderPort {
 public:
  std::string Folder() const override { return folder; }
  std::string PathOf(const std::string& name) const override { return folder + "\\" + name; }
  bool List(std::vector<std::string>& names) override {
    names.clear();
    for (const auto& file : files) names.push_back(file.first);
    return !folder.empty();
  }
  RecordRead Read(const std::string& name, std::vector<uint8_t>& read) override {
    read.clear();
    const auto found = files.find(name);
    if (found == files.end()) return RecordRead::Missing;
    if (unreadable.count(name) != 0) return RecordRead::Failed;
    read = found->second;
    return RecordRead::Read;
  }
  bool Write(const std::string& name, const std::vector<uint8_t>& written) override {
    ++writes;
    Guarded();
    if (failWrites || folder.empty()) return false;
    files[name] = written;
    return true;
  }
  bool Remove(const std::string& name) override {
    Guarded();
    files.erase(name);
    return !folder.empty();
  }
  std::string MoveAside(const std::string& name) override {
    Guarded();
    const auto found = files.find(name);
    if (found == files.end()) return {};
    for (int n = 1;; ++n) {
      const std::string aside = name + (n == 1 ? "" : "." + std::to_string(n)) + ".bad";
      if (files.count(aside) != 0) continue;
      files[aside] = found->second;
      if (unreadable.erase(name) != 0) unreadable.insert(aside);
      files.erase(found);
      return PathOf(aside);
    }
  }

  // The records, by name: files not set aside, not named ".bad".
  std::vector<std::string> Records() const {
    std::vector<std::string> names;
    for (const auto& file : files) {
      if (file.first.size() < 4 || file.first.compare(file.first.size() - 4, 4, ".bad") != 0) {
        names.push_back(file.first);
      }
    }
    return names;
  }

  std::string folder = "C:\\Users\\Pilot\\AppData\\Local\\ZevraMix";
  std::map<std::string, std::vector<uint8_t>> files;
  std::set<std::string> unreadable;  // names whose read fails
  bool failWrites = false;
  int writes = 0;
  const FakeCrossProcessLock* guard = nullptr;  // the lock a change must be made under
  int unguardedChanges = 0;

 private:
  void Guarded() {
    if (guard != nullptr && !guard->held) ++unguardedChanges;
  }
};

}  // namespace zevra::test
