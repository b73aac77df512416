// Measures what a controller coming or going costs the program under measurement: the longest
// gap between the records a virtual joystick receives around each plug and unplug of a
// controller that no row uses, and the slowest answer of the program's window meanwhile.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct HitchSamples {
  std::vector<double> longestGapMs;     // one per plug or unplug
  std::vector<double> slowestAnswerMs;  // the window's, one per plug or unplug
  std::vector<double> usualGapMs;       // the median gap around each, for scale
};

// Plugs the controller in as `name` and unplugs it again, `times` times each, waiting `settleMs`
// after each for the program to have dealt with it, while a thread asks `window` for an answer
// (WM_NULL) every 5 ms. The unit's records must come steadily (the program feeds it); they are
// read every second, so no gap escapes the unit's limited history.
HitchSamples MeasureHitches(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                            const std::string& name, HWND window, int times, uint32_t settleMs);

}  // namespace zevra::simulator
