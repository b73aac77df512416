// The mode fed, stepped by the mode changes' sources: a pure function of the state before and
// which sources are pressed now, so that holds, switches, cycles and back are tested as a table.
#pragma once

#include <array>
#include <cstdint>

#include "input/MixPlan.h"

namespace zevra {

struct ModeState {
  int32_t mode = kDefaultMode;
  int32_t modeBefore = kDefaultMode;  // where back goes: the mode before the last change
  uint32_t pressed = 0;               // bit i: change i's source as last read
  // Unprimed after a new set-up, the sources' first reading is taken as it is, so that a press
  // held across it changes nothing.
  bool primed = false;
  std::array<int32_t, kMaxModeChangeCount> holdFrom{};  // the mode each hold returns to
};

// The changes of a plan, and its modes' count.
struct ModeChanges {
  const ModeChangeFeed* changes = nullptr;
  int32_t count = 0;
  int32_t modeCount = 1;
};

// The state after the changes' sources read `pressed` (bit i: change i's source pressed now): a
// change acts on a press or a release of its source, in the changes' order.
ModeState StepModes(ModeState state, const ModeChanges& changes, uint32_t pressed);

}  // namespace zevra
