// A settings store in memory: sections and keys in the order written, names compared without
// regard to case, every write logged, and any key's write made to fail.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/SettingsStorePort.h"

namespace zevra::test {

// Holds settings files as nested lists, so tests can write keys, read them back and count the
// traffic. WriteString changes files_, and WriteStrings passes it the entries of a batch until one
// fails. Reads take another path: ReadAll has Sections copy a file's lists and hands them to a
// View, which answers from that copy without going back to the store. The log, the stamps and the
// counters stand apart from files_, so undoing a batch leaves them as they are.
class MemorySettingsStore final : public SettingsStorePort {
 public:
  using Keys = std::vector<std::pair<std::string, std::string>>;

  // A copy of the file's sections: later writes do not change what it answers.
  std::unique_ptr<const SettingsView> ReadAll(const char* file) override {
    ++reads;
    return std::make_unique<View>(Sections(file));
  }
  bool WriteString(const char* section, const char* key, const char* value,
                   const char* file) override {
    auto& sections = files_[file];
    // Counted before the outcome is known, so a write that failingKeys refuses and the removal of
    // a section raise the stamp too.
    ++stamps_[file];
    // A null key removes the whole section. It succeeds even when no section has that name, and
    // failingKeys is not consulted.
    if (key == nullptr) {
      writes.push_back(std::string(section) + " removed");
      sections.erase(std::remove_if(sections.begin(), sections.end(),
                                    [&](const auto& s) { return Same(s.first, section); }),
                     sections.end());
      return true;
    }
    writes.push_back(std::string(section) + "/" + key + "=" + value);
    if (failingKeys.count(key) != 0) return false;
    auto at = std::find_if(sections.begin(), sections.end(),
                           [&](const auto& s) { return Same(s.first, section); });
    if (at == sections.end()) at = sections.insert(sections.end(), {section, {}});
    // A key already there keeps its place and the spelling it was first written with; only its
    // value changes.
    for (auto& entry : at->second) {
      if (Same(entry.first, key)) {
        entry.second = value;
        return true;
      }
    }
    at->second.emplace_back(key, value);
    return true;
  }

  // All or nothing: when a key fails, nothing of the batch stays.
  bool WriteStrings(const SettingsEntry* entries, size_t count, const char* file) override {
    const auto before = files_;
    ++batches;
    for (size_t i = 0; i < count; ++i) {
      if (!WriteString(entries[i].section, entries[i].key, entries[i].value, file)) {
        // Puts the contents back, but not the log or the stamp: with three entries whose second
        // fails, writes gains two lines and the stamp rises by two, while files_ is as before.
        files_ = before;
        return false;
      }
    }
    return true;
  }

  uint64_t Stamp(const char* file) override {
    const auto at = stamps_.find(file);
    return at == stamps_.end() ? 0 : at->second;
  }

  // The keys of a section in the order first written.
  Keys SectionKeys(const std::string& file, const std::string& section) {
    for (const auto& s : Sections(file.c_str())) {
      if (Same(s.first, section)) return s.second;
    }
    return {};
  }

  std::vector<std::string> writes;    // "section/key=value", failed ones too
  int batches = 0;                    // calls of WriteStrings
  int reads = 0;                      // calls of ReadAll, each key read alone too
  std::set<std::string> failingKeys;  // writes of these keys fail

 private:
  using FileSections = std::vector<std::pair<std::string, Keys>>;
  std::map<std::string, uint64_t> stamps_;  // each write of a file counts

  static bool Same(const std::string& a, const std::string& b) {
    // Sizes come first, since std::equal here reads as many characters of b as a has. The casts
    // keep negative chars away from tolower, which does not accept them.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  }

  class View final : public SettingsView {
   public:
    explicit View(FileSections sections) : sections_(std::move(sections)) {}
    uint32_t SectionNames(char* buffer, uint32_t size) const override {
      std::string names;
      for (const auto& section : sections_) names += section.first + '\0';
      if (names.empty() || size < 2) return 0;
      // One byte is kept for the closing zero: sections "A" and "BC" make five characters, so size
      // 4 copies three ("A", a zero, "B") and returns 3.
      const size_t copied = std::min<size_t>(names.size(), size - 1);
      std::copy_n(names.data(), copied, buffer);
      buffer[copied] = '\0';
      return static_cast<uint32_t>(copied);
    }
    int32_t GetInt(const char* section, const char* key, int32_t fallback) const override {
      const std::string* value = Find(section, key);
      if (value == nullptr || value->empty()) return fallback;
      // strtol stops at the first character that is not part of the number: "12abc" gives 12, and
      // "abc" gives 0, not the fallback.
      return static_cast<int32_t>(std::strtol(value->c_str(), nullptr, 10));
    }
    uint32_t GetString(const char* section, const char* key, const char* fallback, char* buffer,
                       uint32_t size) const override {
      const std::string* value = Find(section, key);
      const std::string text = value != nullptr ? *value : fallback;
      if (size == 0) return 0;
      const size_t copied = std::min<size_t>(text.size(), size - 1);
      std::copy_n(text.data(), copied, buffer);
      buffer[copied] = '\0';
      return static_cast<uint32_t>(copied);
    }

   private:
    const std::string* Find(const char* section, const char* key) const {
      for (const auto& s : sections_) {
        if (!Same(s.first, section)) continue;
        for (const auto& entry : s.second) {
          if (Same(entry.first, key)) return &entry.second;
        }
      }
      return nullptr;
    }
    FileSections sections_;
  };

  FileSections Sections(const char* file) {
    // Looking up with find, not [], keeps a read from adding an entry for an unknown file.
    const auto at = files_.find(file);
    return at == files_.end() ? FileSections{} : at->second;
  }

  std::map<std::string, std::vector<std::pair<std::string, Keys>>> files_;
};

}  // namespace zevra::test
