// Rebuilds the source joysticks and the controller boxes while the update worker is stopped, and
// binds every slot again by its joystick's GUID; or brings them up to date while it runs, when a
// controller came or went. What failed is noted for the user, shown once the work is done.
#pragma once

#include <vector>

#include "app/devices/SourceLooker.h"
#include "app/window/SlotChoices.h"
#include "app/window/UserMessages.h"
#include "input/SourceJoystickSet.h"
#include "input/SourceLook.h"
#include "input/UpdateWorker.h"

namespace zevra {

struct RescanParts {
  UpdateWorker& worker;
  SourceJoystickSet& sources;
  SlotChoices& choices;
  SourceLooker& looker;
  UserMessages& messages;
  const char* applicationName;  // captions the worker's message
  // Devices of controllers that went, kept until the worker no longer reads them.
  std::vector<Released<SourceDevice>> retired;
};

// Drops a look under way, stops the worker, releases and lists the source joysticks, refills the
// boxes, restores the slots and starts the worker; then notes each joystick that could not be
// prepared, and a worker that could not start.
void Rescan(RescanParts& rescan);

// A controller may have come or gone: looks at the listing off the window thread (SourceLooker);
// false while a look is under way.
bool BeginLook(RescanParts& rescan);

// The look is done: the table is brought up to date from it while the worker goes on feeding
// (ApplySourceLook); when it changed, the boxes are filled again and the slots bound again, and
// the worker follows from its next tick. Then each joystick the look could not prepare is noted.
SourceUpdate UpdateSources(RescanParts& rescan, SourceLook& look);

// Releases the devices of gone controllers once no worker reads them; true when none is left.
bool ReleaseRetiredDevices(RescanParts& rescan);

}  // namespace zevra
