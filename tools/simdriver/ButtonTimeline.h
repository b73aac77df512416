// A controller's buttons played on a timeline, and the presses of a virtual button read back from
// the driver's own record history: when each press began and ended, in milliseconds from the
// start of the play, by the driver's timestamps and this process's clock (the same counter).
#pragma once

#include <cstdint>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct PressSpan {
  double fromMs = 0;
  double toMs = -1;  // still pressed at the last record: -1
};

// One step of a play: the controller's buttons (bit b: button b + 1) held for `holdMs`.
struct ButtonStep {
  uint32_t buttons = 0;
  uint32_t holdMs = 0;
};

// When each step began, in counter ticks; the first is the play's start.
struct PlayedSteps {
  int64_t frequency = 1;
  std::vector<int64_t> ticks;
  double MsFromStart(int64_t at) const;
};

// Plays the steps on the controller, its axes centred; empty ticks when the simulator refused.
PlayedSteps PlayButtons(SimulatorClient& simulator, uint32_t controller,
                        const std::vector<ButtonStep>& steps);

// The presses of virtual `button` (0 to 15) in the unit's records since the play began.
std::vector<PressSpan> ButtonPresses(const ZevraSimUnitReport& report, int button,
                                     const PlayedSteps& played);

}  // namespace zevra::simulator
