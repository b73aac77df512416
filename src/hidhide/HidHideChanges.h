// Hiding controllers with HidHide and putting its lists back: what the program added to the
// driver's global lists is first written to an undo record, so that an end of any kind (a crash
// included) can be undone by the next start. It never removes an entry no ZevraMix added, nor one
// that another ZevraMix still going needs, and it reads a list again before every change.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hidhide/HidHideSession.h"

namespace zevra {

// What one run of the program added to HidHide's global lists and settings, or needs of what
// another run added: the whole undo of that run.
struct HidHideUndo {
  std::vector<std::u16string> whitelist;  // program paths
  std::vector<std::u16string> blacklist;  // device instance IDs in the global list
  bool turnedActiveOn = false;
  bool Empty() const { return whitelist.empty() && blacklist.empty() && !turnedActiveOn; }
};

// Adds to `into` what `from` holds and it does not (entries compared without regard to case).
void AddClaims(HidHideUndo& into, const HidHideUndo& from);

// Writes the undo record; false when it could not be written (then nothing is changed).
using SaveUndo = std::function<bool(const HidHideUndo&)>;

struct HideRequest {
  std::u16string programPath;             // in the \Device\HarddiskVolumeN\... form
  std::vector<std::u16string> deviceIds;  // the controllers the set-up reads, and their parents
  bool sessionList = true;                // the driver has it (HidHideSession::AskSessionList)
};

// What turning hiding on woke: the entries of the global blacklist that no ZevraMix added, which
// HidHide hides too once it is on.
struct HideOutcome {
  bool turnedActiveOn = false;
  uint32_t othersWoken = 0;
};

inline constexpr uint32_t kErrorUndoNotSaved = 0x20000001;  // the program's own: no change made

// Lets the program see (its path on the whitelist, unless the whitelist is inverted), hides the
// requested devices (in the session list where the driver has one, else in the global list) and
// turns hiding on. `others` is what the other runs still going added: an entry or the flag they
// added is there already, and this run records that it needs it too. 0 or the first error; what
// was done before an error stays recorded in `undo`.
uint32_t HideDevices(HidHideSession& session, const HideRequest& request, const HidHideUndo& others,
                     HidHideUndo& undo, const SaveUndo& save, HideOutcome* outcome = nullptr);

// Shows again what the program hid and no longer needs hidden: clears the session list where
// the driver has one, and takes out of the global list the recorded devices not in `kept` and
// not needed by `others` (they leave the record, which is saved). 0 or the first error.
uint32_t ShowDevicesAgain(HidHideSession& session, bool sessionList,
                          const std::vector<std::u16string>& kept, const HidHideUndo& others,
                          HidHideUndo& undo, const SaveUndo& save);

// Takes out of the global lists what `undo` says the program added, and turns hiding off again if
// the program turned it on, unless `others` still need them (the last run out puts them back);
// `undo` keeps what could not be undone. 0 or the first error.
uint32_t UndoHiding(HidHideSession& session, HidHideUndo& undo, const HidHideUndo& others);

}  // namespace zevra
