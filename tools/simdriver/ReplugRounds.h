// Rounds of a controller unplugged and plugged back while its twin (same name, same product) stays,
// each row bound to one of them: whether the replugged one's row feeds again, and how soon, timed
// with the driver's own timestamps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SimulatorClient.h"

namespace zevra::simulator {

struct ReplugTwins {
  uint32_t replugged = 0;  // the simulated joystick unplugged and plugged back
  uint32_t twin = 1;       // the one that stays
  uint32_t unit = 0;       // the virtual joystick whose X and Y the two feed, one each
  std::string name;
  uint16_t product = 0;
  uint32_t awayMs = 1000;  // from the unplug to the plug
};

struct ReplugRoundResults {
  int rounds = 0;
  // Rounds whose row did not carry the moved value within a second of Wine listing the controller
  // again (its arrival announced to every program: a miss), and of them those it never carried
  // within 10 s.
  int misses = 0;
  int neverFed = 0;
  // Rounds in which the twin's row did not follow the twin's own move.
  int twinLost = 0;
  std::vector<double> plugToRecordMs;    // from the plug to the first record carrying the move
  std::vector<double> listedToRecordMs;  // from the arrival to that record (0 when before)
  std::string failure;                   // why the rounds could not begin or stopped
};

// The program under measurement runs with the virtual X and Y fed from the twins' X axes, one
// each, and both attached. First finds which row each feeds; then, `rounds` times: unplugs the
// replugged one, plugs it back `awayMs` later with its X at a new value while the twin moves too,
// and times the first record carrying the new value. The listing in this process is only checked,
// never timed: each listing makes Wine busy for a while, and would slow the program's own.
ReplugRoundResults RunReplugRounds(SimulatorClient& simulator, const ReplugTwins& twins,
                                   int rounds);

}  // namespace zevra::simulator
