// Which source joystick and element feeds each virtual axis and button: the worker's slot
// bindings, and for each slot the instance GUID of its joystick (all zero = none), by which the
// slot is bound again whenever the source joysticks are listed anew.
#pragma once

#include <array>

#include "input/SlotBindings.h"
#include "platform/Guid.h"

namespace zevra {

struct MappingTable : SlotBindings {
  std::array<Guid, kAxisSlotCount> AxisJoyGUID{};
  std::array<Guid, kButtonSlotCount> ButtonJoyGUID{};

  Guid& JoyGuid(SlotKind kind, int at) {
    return kind == SlotKind::Axis ? AxisJoyGUID[at] : ButtonJoyGUID[at];
  }
  const Guid& JoyGuid(SlotKind kind, int at) const {
    return kind == SlotKind::Axis ? AxisJoyGUID[at] : ButtonJoyGUID[at];
  }
};

}  // namespace zevra
