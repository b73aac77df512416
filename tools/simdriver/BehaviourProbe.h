// Measures how close a virtual button's presses come to what its behaviour asks: a controller's
// buttons are played, the presses read back from the driver's record history, and each press's
// start and end compared with the ideal ones, which the program's own behaviour step gives for
// the same source presses at the times they were made.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ButtonTimeline.h"
#include "SimulatorClient.h"
#include "input/ButtonBehaviour.h"

namespace zevra::simulator {

struct BehaviourRow {
  std::string name;   // as printed
  int virtualButton;  // 0 to 15
  int sourceButton;   // 0 to 31
  ButtonBehaviour behaviour;
  std::vector<ButtonStep> play;  // what the source's button does
};

struct EdgeErrors {
  int rounds = 0;
  int countMismatches = 0;       // rounds whose number of presses differed from the ideal
  std::vector<double> errorsMs;  // |recorded - ideal| of every edge of the rounds that matched
  std::string lastMismatch;      // the presses seen and the ideal ones of the last that did not
};

// The ideal presses of a behaviour for the source held over these spans (ms), up to `endMs`.
std::vector<PressSpan> IdealPresses(const ButtonBehaviour& behaviour,
                                    const std::vector<PressSpan>& held, double endMs);

// Plays each row's steps `rounds` times on the controller and compares its button's presses.
std::vector<EdgeErrors> MeasureBehaviours(SimulatorClient& simulator, uint32_t controller,
                                          uint32_t unit, const std::vector<BehaviourRow>& rows,
                                          int rounds);

}  // namespace zevra::simulator
