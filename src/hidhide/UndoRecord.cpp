#include "hidhide/UndoRecord.h"

#include <string>

#include "hidhide/MultiString.h"

namespace zevra {
namespace {

const std::u16string kFirstLine = u"ZevraMix HidHide undo 1";
const std::u16string kWhitelistKey = u"whitelist=";
const std::u16string kBlacklistKey = u"blacklist=";
const std::u16string kActiveOn = u"active=on";

bool Takes(const std::u16string& line, const std::u16string& key, std::u16string& value) {
  if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0) return false;
  value = line.substr(key.size());
  return true;
}

}  // namespace

bool EncodeUndoRecord(const HidHideUndo& undo, std::vector<uint8_t>& bytes) {
  std::vector<std::u16string> lines{kFirstLine};
  for (const std::u16string& path : undo.whitelist) lines.push_back(kWhitelistKey + path);
  for (const std::u16string& id : undo.blacklist) lines.push_back(kBlacklistKey + id);
  if (undo.turnedActiveOn) lines.push_back(kActiveOn);
  return EncodeMultiString(lines, bytes);
}

bool ParseUndoRecord(const uint8_t* bytes, size_t size, HidHideUndo& undo) {
  undo = HidHideUndo{};
  std::vector<std::u16string> lines;
  if (!ParseMultiString(bytes, size, lines) || lines.empty() || lines.front() != kFirstLine) {
    return false;
  }
  HidHideUndo read;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::u16string value;
    if (Takes(lines[i], kWhitelistKey, value)) {
      read.whitelist.push_back(value);
    } else if (Takes(lines[i], kBlacklistKey, value)) {
      read.blacklist.push_back(value);
    } else if (lines[i] == kActiveOn) {
      read.turnedActiveOn = true;
    } else {
      return false;
    }
  }
  undo = read;
  return true;
}

}  // namespace zevra
