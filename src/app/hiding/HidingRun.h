// This run's changes to HidHide, as one of the ZevraMix that may run at once (one per virtual
// joystick, or for other users): every exchange with HidHide and the records happens under the
// lock they all share; this run records what it adds, or needs of what another added, in a record
// of its own, and takes out only what no other run still going needs. At start it puts back what
// runs that ended left. Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hidhide/HidHideChanges.h"
#include "hidhide/UndoRecords.h"
#include "platform/CrossProcessLockPort.h"
#include "platform/DevicePort.h"
#include "platform/ProcessPort.h"
#include "platform/UndoRecordFolderPort.h"

namespace zevra {

// The program's own: the lock was not had in time, and nothing was changed.
inline constexpr uint32_t kErrorHidHideLocked = 0x20000003;

struct HidingRunPorts {
  DevicePort& hidHide;
  CrossProcessLockPort& lock;
  UndoRecordFolderPort& records;
  ProcessPort& processes;
};

class HidingRun {
 public:
  explicit HidingRun(HidingRunPorts ports)
      : hidHide_(ports.hidHide), lock_(ports.lock), records_(ports.records, ports.processes) {}

  // Looks whether HidHide is installed and puts back what runs that ended left (their records go
  // once undone; what cannot be undone now becomes this run's to put back). 0 or the first error.
  uint32_t Start();
  bool Installed() const { return installed_; }
  bool HasRecordFolder() const { return records_.HasFolder(); }
  // Records of runs that ended that could not be read: where they are now.
  const std::vector<std::string>& SetAside() const { return setAside_; }

  // Whether hiding exactly `ids` asks anything of HidHide.
  bool Changes(const std::vector<std::u16string>& ids) const;
  // Makes `ids` what this run hides, with `programPath` let through. 0 or the first error.
  uint32_t Hide(const std::u16string& programPath, const std::vector<std::u16string>& ids);
  // Shows everything again and puts back what this run added that no other run needs.
  uint32_t ShowAll();

  // The entries of HidHide's own list that this run woke when it turned HidHide on; 0 while it
  // has not, or once it has turned it off again.
  uint32_t OthersWoken() const { return othersWoken_; }

  // Whether the driver keeps a list of the programs let through for each program's own session (a
  // newer release), learnt at the first change; Unknown before.
  enum class SessionList { Unknown, Present, Absent };
  SessionList Sessions() const { return sessionList_; }

 private:
  uint32_t PutBackLeft();
  bool Save(const HidHideUndo& undo) { return records_.Save(undo); }

  DevicePort& hidHide_;
  CrossProcessLockPort& lock_;
  UndoRecords records_;
  bool installed_ = false;
  // Whether the driver keeps this process's own list, learnt once a run.
  SessionList sessionList_ = SessionList::Unknown;
  HidHideUndo undo_;
  bool hiding_ = false;                 // something may be hidden or recorded
  std::vector<std::u16string> hidden_;  // the IDs last hidden, as asked
  uint32_t othersWoken_ = 0;
  std::vector<std::string> setAside_;
};

}  // namespace zevra
