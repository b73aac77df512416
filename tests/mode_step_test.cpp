// The mode fed as the changes' sources are pressed and let go: holds (also one over another),
// switches, cycles and back, on one source and on several, as a table of presses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/worker/ModeStep.h"

namespace zevra {
namespace {

// Builds one change with its cycle copied into the feed's own storage. cycleCount tells StepModes
// how many entries count; the copy loop has no bound of its own, so a case's list must fit
// change.cycle.
ModeChangeFeed Change(ModeChangeKind kind, int32_t mode, std::vector<int32_t> cycle = {}) {
  ModeChangeFeed change;
  change.kind = kind;
  change.mode = mode;
  change.cycleCount = static_cast<int32_t>(cycle.size());
  for (size_t i = 0; i < cycle.size(); ++i) change.cycle[i] = cycle[i];
  return change;
}

struct StepCase {
  const char* what;
  std::vector<ModeChangeFeed> changes;
  // Each value is a bit mask in which bit i stands for the source of changes[i]: 1 is the first
  // change, 2 the second, 3 both together and 4 the third.
  std::vector<uint32_t> presses;  // which sources are pressed at each read, the first priming
  std::vector<int32_t> modes;     // the mode after each read
};

class ModeSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(ModeSteps, FollowThePressesOfTheirSources) {
  const StepCase& c = GetParam();
  ModeState state;
  std::vector<int32_t> modes;
  for (const uint32_t pressed : c.presses) {
    // The returned state goes back in at the next read, because a press is judged against the read
    // before. The first read only primes: presses 1, 1, 0, 1 on a hold of mode 2 give 0, 0, 0, 2,
    // since the source was already down at the start.
    state =
        StepModes(state, {c.changes.data(), static_cast<int32_t>(c.changes.size()), 4}, pressed);
    modes.push_back(state.mode);
  }
  EXPECT_EQ(modes, c.modes) << c.what;
}

// In the case of two holds, presses 0, 1, 3, 2, 0 give modes 0, 1, 2, 2, 0. Letting go of the
// first while the second is down leaves mode 2, and letting go of the second then returns to 0,
// not to mode 1, whose source is no longer pressed.
INSTANTIATE_TEST_SUITE_P(
    Presses, ModeSteps,
    ::testing::Values(
        StepCase{
            "a hold while pressed", {Change(ModeChangeKind::Hold, 2)}, {0, 1, 1, 0}, {0, 2, 2, 0}},
        StepCase{"a press held across a new set-up changes nothing",
                 {Change(ModeChangeKind::Hold, 2)},
                 {1, 1, 0, 1},
                 {0, 0, 0, 2}},
        StepCase{"a switch on each press",
                 {Change(ModeChangeKind::Switch, 3)},
                 {0, 1, 0, 1},
                 {0, 3, 3, 3}},
        StepCase{"a cycle through its modes",
                 {Change(ModeChangeKind::Cycle, 0, {0, 1, 3})},
                 {0, 1, 0, 1, 0, 1},
                 {0, 1, 1, 3, 3, 0}},
        StepCase{"a cycle from a mode it lacks starts at its first",
                 {Change(ModeChangeKind::Switch, 2), Change(ModeChangeKind::Cycle, 0, {1, 3})},
                 {0, 1, 0, 2},
                 {0, 2, 2, 1}},
        StepCase{"back to the mode before the last change",
                 {Change(ModeChangeKind::Switch, 1), Change(ModeChangeKind::Switch, 2),
                  Change(ModeChangeKind::Back, 0)},
                 {0, 1, 0, 2, 0, 4},
                 {0, 1, 1, 2, 2, 1}},
        StepCase{"a hold pressed over another returns where the first would have",
                 {Change(ModeChangeKind::Hold, 1), Change(ModeChangeKind::Hold, 2)},
                 {0, 1, 3, 2, 0},
                 {0, 1, 2, 2, 0}},
        StepCase{"a hold let go after a switch keeps the switch's mode",
                 {Change(ModeChangeKind::Hold, 1), Change(ModeChangeKind::Switch, 3)},
                 {0, 1, 3, 2, 0},
                 {0, 1, 3, 3, 3}},
        StepCase{"a mode the set-up lacks is not taken",
                 {Change(ModeChangeKind::Switch, 5)},
                 {0, 1},
                 {0, 0}}));

}  // namespace
}  // namespace zevra
