// Rebuilds the source joysticks and the joystick boxes while the update worker is stopped, and
// binds every slot again by its joystick's GUID.
#pragma once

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
};

// Stop the worker, release and list the source joysticks, refill the boxes, restore the slots,
// start the worker. A Rescan asked for while one is under way (a WM_MIXER_RESCAN delivered by the
// message loop of a set-up failure's message box) is dropped: the worker is stopped for the whole
// rescan, so whatever loss that message reported happened before the listing now under way.
void Rescan(RescanParts& rescan);

}  // namespace zevra
