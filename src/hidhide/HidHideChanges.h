// Hiding controllers with HidHide and putting its lists back: what the program added to the
// driver's global lists is first written to an undo record, so that an end of any kind (a crash
// included) can be undone by the next start. It never removes an entry it did not add, and it
// reads a list again before every change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hidhide/HidHideSession.h"

namespace zevra {

// What the program added to HidHide's global lists and settings: the whole undo.
struct HidHideUndo {
  std::vector<std::u16string> whitelist;  // program paths it added
  std::vector<std::u16string> blacklist;  // device instance IDs it added to the global list
  bool turnedActiveOn = false;
  bool Empty() const { return whitelist.empty() && blacklist.empty() && !turnedActiveOn; }
};

// Writes the undo record; false when it could not be written (then nothing is changed).
using SaveUndo = std::function<bool(const HidHideUndo&)>;

struct HideRequest {
  std::u16string programPath;             // in the \Device\HarddiskVolumeN\... form
  std::vector<std::u16string> deviceIds;  // the controllers the set-up reads, and their parents
  bool sessionList = true;                // the driver has it (HidHideSession::AskSessionList)
};

inline constexpr uint32_t kErrorUndoNotSaved = 0x20000001;  // the program's own: no change made

// Lets the program see (its path on the whitelist, unless the whitelist is inverted), hides the
// requested devices (in the session list where the driver has one, else in the global list) and
// turns hiding on. 0 or the first error; what was done before
// an error stays recorded in `undo`.
uint32_t HideDevices(HidHideSession& session, const HideRequest& request, HidHideUndo& undo,
                     const SaveUndo& save);

// Shows again what the program hid and no longer needs hidden: clears the session list where
// the driver has one, and takes out of the global list the recorded devices not in `kept` (they
// leave the record, which is saved). 0 or the first error.
uint32_t ShowDevicesAgain(HidHideSession& session, bool sessionList,
                          const std::vector<std::u16string>& kept, HidHideUndo& undo,
                          const SaveUndo& save);

// Takes out of the global lists what `undo` says the program added, and turns hiding off again
// if the program turned it on; `undo` keeps what could not be undone. 0 or the first error.
uint32_t UndoHiding(HidHideSession& session, HidHideUndo& undo);

}  // namespace zevra
