// The rules of the Modes dialog's edits, on the request it edits: what a new mode is named, and
// what a removal does to the other modes and to the changes. The dialog calls them through its
// rules (ModesDialogRules) and shows the request as they leave it.
#pragma once

#include <cstdint>

#include "platform/ModesDialogPort.h"

namespace zevra {

// A new mode, named after its number or the next number no mode's name has, falling back to
// Default; its number, or 0 when the set-up has all its modes.
int32_t AddMode(ModesRequest& request);
// Removes mode `removed` (1 to the modes' count): its children fall back to its own parent, so
// that what they inherit stays as it was; a change to it goes to Default; a cycle leaves it out;
// the modes after it move down one number, everywhere they are named. The mode that is then
// selected: the one in its place, or the last.
int32_t RemoveMode(ModesRequest& request, int32_t removed);

}  // namespace zevra
