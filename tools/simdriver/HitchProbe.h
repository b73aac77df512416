// Measures what a change costs the program under measurement while it feeds a virtual joystick:
// the longest gap between the records the virtual joystick receives around each change, and the
// slowest answer of the program's window meanwhile. The changes: a controller that no row uses
// plugged in and out, or a settings file dropped on the window.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct HitchSamples {
  std::vector<double> longestGapMs;     // one per change
  std::vector<double> slowestAnswerMs;  // the window's, one per change
  std::vector<double> usualGapMs;       // the median gap around each, for scale
  std::vector<double> changeMs;         // how long each change took to make
  int axisStill = 0;  // changes after which the watched axis of the last record did not move
};

// Makes `change(turn)` `times` times on a thread of its own (false: it could not be made, and
// the measurement ends), while a thread asks `window` for an answer (WM_NULL) every 5 ms. Around
// each, from 200 ms before it until `settleMs` after it was made, the unit's records must come
// steadily (the program feeds it); they are read every second, so no gap escapes the unit's
// limited history. With `axis` 0 to 7, that axis of the unit's last record is compared as the
// change was made and `settleMs` later: the program must feed it from a moving stick.
HitchSamples MeasureAroundChanges(SimulatorClient& simulator, uint32_t unit, HWND window, int times,
                                  uint32_t settleMs, int axis,
                                  const std::function<bool(int)>& change);

// Plugs the controller in as `name` and unplugs it again, `times` times each, waiting `settleMs`
// after each for the program to have dealt with it.
HitchSamples MeasureHitches(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                            const std::string& name, HWND window, int times, uint32_t settleMs);

// Drops the settings file on the window, as the shell does, `times` times, each when the window
// has answered the one before (it loads a dropped file before answering again) and `settleMs`
// after it; `axis` as above.
HitchSamples MeasureLoadHitches(SimulatorClient& simulator, uint32_t unit, int axis, HWND window,
                                const std::string& file, int times, uint32_t settleMs);

}  // namespace zevra::simulator
