// The undo records of every run of the program for this user, one file a run in one folder: this
// run's own, which only it writes; what the runs still going need, which this one leaves in
// place; and the records of runs that ended without putting back what they changed. Used only
// with the lock that every run shares held, so that no record changes while it is read.
#pragma once

#include <string>
#include <vector>

#include "hidhide/HidHideChanges.h"
#include "platform/ProcessPort.h"
#include "platform/UndoRecordFolderPort.h"

namespace zevra {

// A record whose run has ended: its file's name and what it says that run added.
struct LeftRecord {
  std::string name;
  HidHideUndo undo;
};

class UndoRecords {
 public:
  UndoRecords(UndoRecordFolderPort& folder, ProcessPort& processes)
      : folder_(folder), processes_(processes) {}

  // Names this run's record after its process; once, at start.
  void Begin();
  // False when the program has no folder for its records: nothing can be recorded, nor can
  // anything have been.
  bool HasFolder() const { return !folder_.Folder().empty(); }
  // Writes this run's record, or removes it when it has nothing to undo. False when it failed.
  bool Save(const HidHideUndo& undo);
  // What the other runs still going added or need, together.
  HidHideUndo OthersClaims();
  // The records of runs that ended, read, in `left`. One that cannot be read (damaged, too
  // large, of a newer version) is moved aside, so that it is said once: its new path (or its
  // own, when it could not be moved) in `setAside`.
  void FindLeft(std::vector<LeftRecord>& left, std::vector<std::string>& setAside);
  // Removes a record of a run that ended, once it is undone or taken over by this run.
  bool Forget(const std::string& name) { return folder_.Remove(name); }

 private:
  // Reads a record whose file names this owner (or none, for the earlier releases' record).
  bool ReadRecord(const std::string& name, const ProcessStamp& owner, HidHideUndo& undo,
                  RecordRead& read);

  UndoRecordFolderPort& folder_;
  ProcessPort& processes_;
  ProcessStamp own_;
  std::string ownName_;
};

}  // namespace zevra
