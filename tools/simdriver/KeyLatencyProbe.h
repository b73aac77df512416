// Measures how long a simulated stick's button press takes to reach the keyboard of this desktop
// as a key: from the press to the key's down seen by a low-level keyboard hook of this process,
// and from the release to its up. The program under measurement sends the key from that button.
#pragma once

#include <cstdint>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct KeyLatencySamples {
  std::vector<double> downMs;  // one per press whose key went down within 2 s
  std::vector<double> upMs;    // one per release whose key went up within 2 s
  int unseen = 0;
};

// Presses and lets go the controller's button (0 to 31) `presses` times, each at a random moment
// within `spreadMs` of the last, timing the virtual key `vk`'s down and up.
KeyLatencySamples MeasureKeyLatency(SimulatorClient& simulator, uint32_t controller, int button,
                                    uint32_t vk, int presses, uint32_t spreadMs);

}  // namespace zevra::simulator
