// Measures, with the driver's own timestamps, how long a simulated stick move takes to reach the
// virtual joystick: from the move to the first record that carries it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct LatencySamples {
  std::vector<double> milliseconds;        // one per move whose first carrying record was seen
  int unseen = 0;                          // moves whose value never arrived within 2 s
  int ambiguous = 0;                       // moves seen only after more than one new record
  std::vector<double> listedMilliseconds;  // plugs: until DirectInput here listed the controller
};

// Moves the controller's X axis `moves` times, to a new value each time and at a random moment
// within `spreadMs`, and times the first record of `unit` whose X carries it. The program under
// measurement must feed the virtual X axis from this controller's X.
LatencySamples MeasureLatency(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                              int moves, uint32_t spreadMs);

// The same for several virtual joysticks fed from that X at once: every move is timed at each of
// `units`, so that their figures come from the same moves. One sample list a unit, in order.
std::vector<LatencySamples> MeasureLatencies(SimulatorClient& simulator, uint32_t controller,
                                             const std::vector<uint32_t>& units, int moves,
                                             uint32_t spreadMs);

// Unplugs the controller and waits until DirectInput no longer lists it and the program had time
// to notice, then plugs it in again as `name` with its X at a new value, and times the first
// record of `unit` carrying that value, and when this process's DirectInput first listed the
// controller (Wine's share of the time); `times` times. The program under measurement must bind
// the virtual X to this controller's X by a settings file with its device entry.
LatencySamples MeasurePlugLatency(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                                  const std::string& name, int times);

}  // namespace zevra::simulator
