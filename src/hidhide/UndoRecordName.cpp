/*
 * Builds a record's file name from a process stamp and reads the stamp back out of a name. Both
 * directions share the prefix and suffix, so they have to change together.
 */
#include "hidhide/UndoRecordName.h"

#include <cstdint>

namespace zevra {
namespace {

const std::string kPrefix = "hidhide-undo-";
const std::string kSuffix = ".dat";

// The decimal number that is the whole text, no larger than `limit`, without a leading zero.
bool ReadNumber(const std::string& text, uint64_t limit, uint64_t& value) {
  // Refusing leading zeros gives each number one spelling, so two different names cannot stand for
  // the same owner.
  if (text.empty() || (text[0] == '0' && text.size() > 1)) return false;
  value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    const auto digit = static_cast<uint64_t>(c - '0');
    if (value > (limit - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

std::string UndoRecordNameOf(const ProcessStamp& owner) {
  return kPrefix + std::to_string(owner.id) + "-" + std::to_string(owner.started) + kSuffix;
}

RecordName ParseUndoRecordName(const std::string& name, ProcessStamp& owner) {
  owner = ProcessStamp{};
  if (name == kEarlierUndoRecordName) return RecordName::Earlier;
  // The length test comes first: it keeps the subtraction below from wrapping, and prefix and
  // suffix from overlapping.
  if (name.size() <= kPrefix.size() + kSuffix.size() ||
      name.compare(0, kPrefix.size(), kPrefix) != 0 ||
      name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) {
    return RecordName::NotARecord;
  }
  const std::string middle =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // "hidhide-undo-42-1000.dat" leaves "42-1000": ID 42, start time 1000. A second dash fails as a
  // non-digit.
  const size_t dash = middle.find('-');
  uint64_t id = 0;
  uint64_t started = 0;
  if (dash == std::string::npos || !ReadNumber(middle.substr(0, dash), UINT32_MAX, id) ||
      !ReadNumber(middle.substr(dash + 1), UINT64_MAX, started)) {
    return RecordName::NotARecord;
  }
  owner = ProcessStamp{static_cast<uint32_t>(id), started};
  return RecordName::Owned;
}

}  // namespace zevra
