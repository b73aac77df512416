// Measures, with the driver's own timestamps, how the program under measurement heals: from a
// restart of the unit's driver to the first record that reaches it again, and from an unplug of
// the controller that feeds its X and button 1 to the first record with both at rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct HealSamples {
  std::vector<double> milliseconds;  // one per round that healed
  int unseen = 0;                    // rounds that did not within the limit
};

// The unit's driver restarts `times` times, a second apart once fed: each time from the restart
// to the first record accepted after it, within 5 s.
HealSamples MeasureRestartHeal(SimulatorClient& simulator, uint32_t unit, int times);

// The controller, its X off centre and button 1 held, is unplugged `times` times: each time
// from the unplug to the first record of `unit` with button 1 released, within 5 s (X centred
// then is checked too); plugged back as `name` and fed again before the next round. The program
// must feed the virtual X and button 1 from this controller's X and button 1.
HealSamples MeasureUnplugRest(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                              const std::string& name, int times);

}  // namespace zevra::simulator
