// Rebuilds the source joysticks and the joystick boxes while the update worker is stopped, and
// binds every slot again by its joystick's GUID; or brings them up to date while it runs, when a
// controller came or went.
#pragma once

#include <vector>

#include "app/SlotChoices.h"
#include "app/SourceLooker.h"
#include "input/SourceJoystickSet.h"
#include "input/SourceLook.h"
#include "input/UpdateWorker.h"

namespace zevra {

struct RescanParts {
  UpdateWorker& worker;
  SourceJoystickSet& sources;
  SlotChoices& choices;
  SourceLooker& looker;
  bool underWay = false;     // a rescan, or a look's switch and its messages
  bool listingAnew = false;  // a rescan: the worker stopped, every joystick listed anew
  int dropped = 0;           // rescans asked for while one was under way
  // Devices of controllers that went, kept until the worker no longer reads them.
  std::vector<Released<SourceDevice>> retired;
};

// Drop a look under way, stop the worker, release and list the source joysticks, refill the boxes,
// restore the slots, start the worker. A Rescan asked for while one is under way (a WM_MIXER_RESCAN
// delivered by the message loop of a set-up failure's message box) is dropped: the worker is
// stopped for the whole rescan, so whatever loss that message reported happened before the listing
// now under way.
void Rescan(RescanParts& rescan);

// A controller may have come or gone: looks at the listing off the window thread (SourceLooker);
// false while a look is under way, or a rescan.
bool BeginLook(RescanParts& rescan);

// The look is done: the table is brought up to date from it while the worker goes on feeding
// (ApplySourceLook); when it changed, the boxes are filled again and the slots bound again, and
// the worker follows from its next tick. Then the set-up failures the look met are shown, one
// message each. While a rescan is under way nothing changes (Stale: look again).
SourceUpdate UpdateSources(RescanParts& rescan, SourceLook& look);

// Releases the devices of gone controllers once no worker reads them; true when none is left.
bool ReleaseRetiredDevices(RescanParts& rescan);

}  // namespace zevra
