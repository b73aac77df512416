/*
 * Turns a run's claims into the lines of a multi-string and back. Encoding puts the version line
 * first, then the owner, then one line for each claim. Parsing picks the layout by the first line
 * and then takes the claims in whatever order they come. It works on local copies and hands them
 * out only when every line was understood.
 */
#include "hidhide/UndoRecord.h"

#include <cstdint>
#include <string>

#include "hidhide/MultiString.h"

namespace zevra {
namespace {

// Compared whole, so a change to either text makes the records already on disk unreadable.
const std::u16string kFirstLine = u"ZevraMix HidHide undo 2";
const std::u16string kFirstLineWithoutOwner = u"ZevraMix HidHide undo 1";
const std::u16string kOwnerKey = u"owner=";
const std::u16string kWhitelistKey = u"whitelist=";
const std::u16string kBlacklistKey = u"blacklist=";
const std::u16string kActiveOn = u"active=on";

// The line must be longer than the key: a bare "owner=" is not taken, and `value` then keeps what
// it held.
bool Takes(const std::u16string& line, const std::u16string& key, std::u16string& value) {
  if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0) return false;
  value = line.substr(key.size());
  return true;
}

std::u16string Digits(uint64_t value) {
  const std::string text = std::to_string(value);
  return std::u16string(text.begin(), text.end());
}

// A decimal number at `at` up to `end`, no larger than `limit`, without sign or leading zero.
bool ReadNumber(const std::u16string& text, size_t at, size_t end, uint64_t limit,
                uint64_t& value) {
  // "0" passes and "07" does not; an empty range fails too, as when nothing follows the space in
  // "12 ".
  if (at >= end || end > text.size() || (text[at] == u'0' && end - at > 1)) return false;
  value = 0;
  for (size_t i = at; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    const uint64_t digit = static_cast<uint64_t>(text[i] - u'0');
    // Tests before multiplying, so `value` cannot overflow. With limit 4294967295 and value
    // 429496729, digit 5 gives (limit - 5) / 10 = 429496729 and passes; digit 6 gives 429496728
    // and is refused. `limit` must be at least 9.
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

// "ID STARTED".
bool ReadOwner(const std::u16string& value, ProcessStamp& owner) {
  // Splits at the first space; a second one fails in ReadNumber as a non-digit.
  const size_t space = value.find(u' ');
  if (space == std::u16string::npos) return false;
  uint64_t id = 0;
  if (!ReadNumber(value, 0, space, UINT32_MAX, id) ||
      !ReadNumber(value, space + 1, value.size(), UINT64_MAX, owner.started)) {
    return false;
  }
  owner.id = static_cast<uint32_t>(id);
  return true;
}

}  // namespace

bool EncodeUndoRecord(const ProcessStamp& owner, const HidHideUndo& undo,
                      std::vector<uint8_t>& bytes) {
  std::vector<std::u16string> lines{kFirstLine,
                                    kOwnerKey + Digits(owner.id) + u' ' + Digits(owner.started)};
  for (const std::u16string& path : undo.whitelist) lines.push_back(kWhitelistKey + path);
  for (const std::u16string& id : undo.blacklist) lines.push_back(kBlacklistKey + id);
  if (undo.turnedActiveOn) lines.push_back(kActiveOn);
  return EncodeMultiString(lines, bytes);
}

bool ParseUndoRecord(const uint8_t* bytes, size_t size, HidHideUndo& undo, ProcessStamp& owner) {
  undo = HidHideUndo{};
  owner = ProcessStamp{};
  std::vector<std::u16string> lines;
  if (!ParseMultiString(bytes, size, lines) || lines.empty()) return false;
  size_t first = 1;
  ProcessStamp named;
  std::u16string value;
  if (lines.front() == kFirstLine) {
    if (lines.size() < 2 || !Takes(lines[1], kOwnerKey, value) || !ReadOwner(value, named)) {
      return false;
    }
    first = 2;
  } else if (lines.front() != kFirstLineWithoutOwner) {
    return false;
  }
  HidHideUndo read;
  for (size_t i = first; i < lines.size(); ++i) {
    if (Takes(lines[i], kWhitelistKey, value)) {
      read.whitelist.push_back(value);
    } else if (Takes(lines[i], kBlacklistKey, value)) {
      read.blacklist.push_back(value);
    } else if (lines[i] == kActiveOn) {
      read.turnedActiveOn = true;
    } else {
      // One unknown line refuses the whole record, since skipping it could lose something that has
      // to be undone.
      return false;
    }
  }
  undo = read;
  owner = named;
  return true;
}

}  // namespace zevra
