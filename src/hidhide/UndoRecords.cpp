/*
 * Sorts the record files by their names and by whether the named process still runs: running
 * owners' records are merged as claims, ended ones are handed over to be undone. Begin must come
 * first, because Save writes under the name it sets and both scans use own_ to pass over this
 * run's record.
 */
#include "hidhide/UndoRecords.h"

#include "hidhide/UndoRecord.h"
#include "hidhide/UndoRecordName.h"

namespace zevra {

void UndoRecords::Begin() {
  own_ = processes_.Current();
  ownName_ = UndoRecordNameOf(own_);
}

bool UndoRecords::Save(const HidHideUndo& undo) {
  if (!HasFolder()) return false;
  // A run with nothing to undo leaves no file behind for a later start to find.
  if (undo.Empty()) return folder_.Remove(ownName_);
  std::vector<uint8_t> bytes;
  return EncodeUndoRecord(own_, undo, bytes) && folder_.Write(ownName_, bytes);
}

// For the earlier releases' name `owner` is {}, which matches the {} parsed from a version 1
// record. `read` lets the caller tell a missing file from an unreadable one.
bool UndoRecords::ReadRecord(const std::string& name, const ProcessStamp& owner, HidHideUndo& undo,
                             RecordRead& read) {
  std::vector<uint8_t> bytes;
  read = folder_.Read(name, bytes);
  ProcessStamp named;
  // A record must name the owner its file is named for: a file renamed by hand is not one.
  return read == RecordRead::Read && ParseUndoRecord(bytes.data(), bytes.size(), undo, named) &&
         named == owner;
}

HidHideUndo UndoRecords::OthersClaims() {
  HidHideUndo claims;
  std::vector<std::string> names;
  if (!folder_.List(names)) return claims;
  for (const std::string& name : names) {
    ProcessStamp owner;
    // The earlier releases' record names no process to ask about, so it adds no claims here;
    // FindLeft takes it up.
    if (ParseUndoRecordName(name, owner) != RecordName::Owned || owner == own_ ||
        !processes_.Runs(owner)) {
      continue;
    }
    HidHideUndo undo;
    RecordRead read = RecordRead::Missing;
    // A running owner's record that cannot be read is its own business: it stays as it is.
    if (ReadRecord(name, owner, undo, read)) AddClaims(claims, undo);
  }
  return claims;
}

void UndoRecords::FindLeft(std::vector<LeftRecord>& left, std::vector<std::string>& setAside) {
  std::vector<std::string> names;
  if (!folder_.List(names)) return;
  for (const std::string& name : names) {
    ProcessStamp owner;
    const RecordName kind = ParseUndoRecordName(name, owner);
    if (kind == RecordName::NotARecord) continue;
    if (kind == RecordName::Owned && (owner == own_ || processes_.Runs(owner))) continue;
    LeftRecord record{name, {}};
    RecordRead read = RecordRead::Missing;
    if (ReadRecord(name, owner, record.undo, read)) {
      left.push_back(std::move(record));
    } else if (read != RecordRead::Missing) {
      // Reached for a file that could not be read or whose contents were refused; one that was
      // gone by the time of the read is passed over.
      const std::string moved = folder_.MoveAside(name);
      setAside.push_back(moved.empty() ? folder_.PathOf(name) : moved);
    }
  }
}

}  // namespace zevra
