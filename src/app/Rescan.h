// Rebuilds the source joysticks and the joystick boxes while the update worker is stopped, and
// binds every slot again by its joystick's GUID; or brings them up to date while it runs, when a
// controller came or went.
#pragma once

#include <vector>

#include "app/SlotChoices.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"

namespace zevra {

struct RescanParts {
  UpdateWorker& worker;
  SourceJoystickSet& sources;
  SlotChoices& choices;
  bool underWay = false;
  int dropped = 0;  // rescans asked for while one was under way
  // Devices of controllers that went, kept until the worker no longer reads them.
  std::vector<Released<SourceDevice>> retired;
};

// Stop the worker, release and list the source joysticks, refill the boxes, restore the slots,
// start the worker. A Rescan asked for while one is under way (a WM_MIXER_RESCAN delivered by the
// message loop of a set-up failure's message box) is dropped: the worker is stopped for the whole
// rescan, so whatever loss that message reported happened before the listing now under way.
void Rescan(RescanParts& rescan);

// A controller came or went: the table is brought up to date while the worker goes on feeding
// (UpdateSourceJoysticks); when it changed, the boxes are filled again and the slots bound again,
// and the worker follows from its next tick. Nothing happens while a rescan is under way.
SourceUpdate UpdateSources(RescanParts& rescan);

// Releases the devices of gone controllers once no worker reads them; true when none is left.
bool ReleaseRetiredDevices(RescanParts& rescan);

}  // namespace zevra
