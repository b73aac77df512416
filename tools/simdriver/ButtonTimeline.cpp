/*
 * Drives a controller's buttons to a schedule and turns the driver's record history into press
 * spans on the same time axis. PlayButtons stamps each step just before sending it, and
 * ButtonPresses measures the driver's timestamps from the first of those stamps.
 */
#include "ButtonTimeline.h"

#include <windows.h>

namespace zevra::simulator {

double PlayedSteps::MsFromStart(int64_t at) const {
  const int64_t start = ticks.empty() ? 0 : ticks.front();
  return 1000.0 * static_cast<double>(at - start) / static_cast<double>(frequency);
}

PlayedSteps PlayButtons(SimulatorClient& simulator, uint32_t controller,
                        const std::vector<ButtonStep>& steps) {
  PlayedSteps played;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  played.frequency = frequency.QuadPart > 0 ? frequency.QuadPart : 1;
  int32_t axes[8];
  for (int32_t& axis : axes) axis = 16384;
  for (const ButtonStep& step : steps) {
    LARGE_INTEGER at;
    QueryPerformanceCounter(&at);
    if (!simulator.SetController(controller, axes, step.buttons)) return {};
    played.ticks.push_back(at.QuadPart);
    // Sleep to just short of the step's end, then wait the rest out, for steps timed to the ms.
    const int64_t end = at.QuadPart + played.frequency * step.holdMs / 1000;
    // `holdMs` is unsigned, so without the test a 1 ms step would wrap to a huge sleep. A 10 ms
    // step sleeps 8 ms and spins for the rest.
    if (step.holdMs > 2) Sleep(step.holdMs - 2);
    LARGE_INTEGER now;
    do {
      QueryPerformanceCounter(&now);
    } while (now.QuadPart < end);
  }
  return played;
}

std::vector<PressSpan> ButtonPresses(const ZevraSimUnitReport& report, int button,
                                     const PlayedSteps& played) {
  std::vector<PressSpan> presses;
  if (played.ticks.empty() || button < 0 || button >= 16) return presses;
  const uint32_t count =
      report.historyCount < ZEVRA_SIM_HISTORY ? report.historyCount : ZEVRA_SIM_HISTORY;
  bool was = false;
  for (uint32_t i = 0; i < count; ++i) {
    // Earlier records are skipped without updating `was`, so a button already down before the play
    // counts as pressed at the first record after its start.
    if (report.timestamps[i] < played.ticks.front()) continue;
    const bool on = (report.buttons[i] >> button & 1u) != 0;
    const double ms = 1000.0 * static_cast<double>(report.timestamps[i] - played.ticks.front()) /
                      static_cast<double>(report.frequency > 0 ? report.frequency : 1);
    if (on && !was) presses.push_back({ms, -1});
    if (!on && was) presses.back().toMs = ms;
    was = on;
  }
  return presses;
}

}  // namespace zevra::simulator
