// "&Hide controllers from games": while the option is on, the controllers that some slot reads
// are hidden with HidHide from every program but this one, so that a game does not get each move
// twice (from the controller and from the virtual joystick). What the program adds to HidHide's
// global lists is recorded first, and put back at exit or, after a crash, at the next start
// (HidingRun). Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/hiding/HidingRun.h"
#include "input/SourceJoystickTable.h"
#include "mapping/RowTables.h"
#include "platform/CrossProcessLockPort.h"
#include "platform/DeviceInstancePort.h"
#include "platform/DevicePort.h"
#include "platform/ProcessPort.h"
#include "platform/UndoRecordFolderPort.h"

namespace zevra {

inline constexpr char kHideMenuText[] = "&Hide controllers from games";
inline constexpr char kHideUnavailableMenuText[] =
    "&Hide controllers from games (HidHide is not installed)";
inline constexpr char kHiddenPrefix[] = "Hidden from games: ";
inline constexpr char kHiddenNoneText[] = "none";
// After the names when the last change could not be made: what is hidden may differ.
inline constexpr char kHidingFailedNoteFormat[] = " (not brought up to date: error %u)";
inline constexpr char kCannotHideFormat[] =
    "Cannot hide the controllers from games.\n\nHidHide answered with error %u.";
inline constexpr char kHidHideBusyText[] =
    "Cannot hide the controllers from games.\n\nHidHide is in use by another program, such as "
    "its configuration program. Close it and try again.";
inline constexpr char kUndoNotSavedText[] =
    "Cannot hide the controllers from games.\n\nZevraMix cannot write the record it needs to put "
    "HidHide's lists back, so nothing was changed.";
inline constexpr char kNoProgramPathText[] =
    "Cannot hide the controllers from games.\n\nZevraMix cannot name its own file to HidHide, so "
    "it would hide them from itself.";
inline constexpr char kHidHideLockedText[] =
    "Cannot hide the controllers from games.\n\nAnother ZevraMix is changing HidHide's lists and "
    "did not finish in time. Try again.";
// After the names when turning HidHide on woke entries of its own list: the user's own hidden
// devices are hidden from games again as well.
inline constexpr char kOthersWokenOneText[] =
    "; HidHide was off: 1 device of its own list is hidden too";
inline constexpr char kOthersWokenFormat[] =
    "; HidHide was off: %u devices of its own list are hidden too";
inline constexpr char kProgramNameUnusableText[] =
    "Cannot hide the controllers from games.\n\nWindows does not give ZevraMix's own file a name "
    "HidHide can use, so it would hide them from itself.";
// The program's own: its path as HidHide needs it could not be had.
inline constexpr uint32_t kErrorNoProgramPath = 0x20000002;
// The program's own: the kernel's name of its file is not a \Device\ path, so HidHide would never
// match it.
inline constexpr uint32_t kErrorProgramNameUnusable = 0x20000004;

struct HidingPorts {
  DevicePort& hidHide;
  DeviceInstancePort& instances;
  UndoRecordFolderPort& records;
  ProcessPort& processes;
  CrossProcessLockPort& lock;  // the one every ZevraMix shares
};

class ControllerHiding {
 public:
  explicit ControllerHiding(HidingPorts ports)
      : ports_(ports),
        run_(HidingRunPorts{ports.hidHide, ports.lock, ports.records, ports.processes}) {}

  // At start: looks whether HidHide is installed and puts back what the records left by runs
  // that ended name (each record goes once it is undone). 0 or the error of the undo.
  uint32_t Start() { return run_.Start(); }
  bool Installed() const { return run_.Installed(); }
  bool HasRecordFolder() const { return run_.HasRecordFolder(); }
  HidingRun::SessionList Sessions() const { return run_.Sessions(); }
  // Records left by runs that ended that could not be read, moved aside: where they are now.
  const std::vector<std::string>& SetAside() const { return run_.SetAside(); }

  // With the option on, hides exactly the table's controllers that some slot reads, and their
  // parents; with it off, shows them again. HidHide is spoken to only when that set changed.
  // 0 or the first error, which stays until the set changes again.
  uint32_t Follow(bool on, const SourceJoystickTable& table, const ConstRowTables& tables);
  // Shows everything again and puts the global lists back: at exit. 0 or the first error.
  uint32_t Stop();

  // "Flight Stick, Throttle" (a controller the system gives no ID for is named "(not hidden)"),
  // or "none"; with a note when the last change could not be made, and one when turning HidHide
  // on hid devices of its own list too.
  std::string HiddenText() const;

 private:
  struct KnownDevice {
    std::u16string interfacePath;
    std::u16string instanceId;
    std::u16string parentId;
  };
  // The IDs of the device with this interface path, looked up only when it is new; false when
  // it has none.
  bool IdsOf(const std::u16string& path, KnownDevice& device) const;
  uint32_t Hide(const std::vector<std::u16string>& ids);

  HidingPorts ports_;
  HidingRun run_;
  std::u16string programPath_;
  std::vector<KnownDevice> known_;  // of the devices read at the last change
  // What the hidden set was last made from: the option, the table's listing and its entries read.
  bool followedOn_ = false;
  uint32_t followedListing_ = 0;
  uint32_t followedEntries_ = 0;
  bool followedOnce_ = false;
  uint32_t lastError_ = 0;
  std::vector<std::string> hiddenNames_;
};

// The table's entries that some slot (or a merge) reads, one bit an entry.
uint32_t EntriesReadBySlots(const SourceJoystickTable& table, const ConstRowTables& tables);

// The message for an error of hiding; null for none.
const char* HidingErrorText(uint32_t error, char* buffer, size_t size);

}  // namespace zevra
