// The rules that pick the control a user moves to bind a row, against recorded source states:
// a table of what two controllers do over time and what detection makes of it.
#include <gtest/gtest.h>

#include <vector>

#include "app/dialogs/Detector.h"

namespace zevra {
namespace {

// From `atMs` on, element `element` of controller `joystick` holds `value` (an axis value, 1/0
// for a button pressed/released, a hat's POV value).
enum class Element { Axis, Button, Hat };
// A change lasts until a later entry for the same element replaces it, so a press with no release
// after it is held to the end of the run.
struct Change {
  uint32_t atMs;
  int32_t joystick;
  Element kind;
  int element;
  int32_t value;
};

// The pick is compared just for cases that end in Picked; the others leave it empty.
struct DetectCase {
  const char* what;
  SlotKind kind;
  std::vector<Change> changes;
  DetectOutcome outcome;
  DetectPick pick;
  uint32_t decidedByMs;  // the outcome is reached no later than this
};

// Builds the state at one moment from nothing, by applying in list order each change due by then.
// Entries for the same element must therefore be in order of time, or an older value would
// overwrite a newer one.
InputSnapshot At(uint32_t ms, const std::vector<Change>& changes) {
  InputSnapshot snapshot;
  snapshot.sourceCount = 2;
  // Fills the states beyond sourceCount too, so a test that raises the count gets a controller
  // with centred axes and hats and not one full of zeros, which for a hat would mean up.
  for (JoystickState& state : snapshot.states) {
    for (int32_t& axis : state.axes) axis = 16384;
    for (uint32_t& pov : state.pov) pov = 0xFFFFFFFF;  // centred, as DirectInput reports it
  }
  for (const Change& change : changes) {
    if (change.atMs > ms) continue;
    JoystickState& state = snapshot.states[change.joystick];
    switch (change.kind) {
      case Element::Axis:
        state.axes[change.element] = change.value;
        break;
      case Element::Button:
        // DirectInput marks a pressed button with the high bit of its byte.
        state.buttons[change.element] = change.value != 0 ? 0x80 : 0;
        break;
      case Element::Hat:
        // The -1 of kCentred becomes 0xFFFFFFFF here, the same value the states start with.
        state.pov[change.element] = static_cast<uint32_t>(change.value);
        break;
    }
  }
  return snapshot;
}

class DetectRules : public ::testing::TestWithParam<DetectCase> {};

// Feeds the detector the snapshots until it decides. The loop runs on past the 10000 ms at which
// the cases expect it to give up, so a detector that does not decide ends as Waiting and fails the
// comparison with the outcome.
TEST_P(DetectRules, PicksAsTheRulesSay) {
  const DetectCase& c = GetParam();
  Detector detector(c.kind);
  DetectOutcome outcome = DetectOutcome::Waiting;
  uint32_t ms = 0;
  // A snapshot every 10 ms, as the window's refresh reads them.
  for (; ms <= 11000 && outcome == DetectOutcome::Waiting; ms += 10) {
    outcome = detector.Feed(At(ms, c.changes), ms);
  }
  EXPECT_EQ(outcome, c.outcome) << c.what;
  // The loop adds 10 to ms once more after the snapshot that decided: a pick at 400 leaves ms at
  // 410. This is an upper limit, so a decision that comes too early is caught by the outcome or
  // the pick, not here.
  EXPECT_LE(ms, c.decidedByMs + 10) << c.what;
  if (c.outcome == DetectOutcome::Picked) {
    EXPECT_EQ(detector.Pick().joyIndex, c.pick.joyIndex) << c.what;
    EXPECT_EQ(detector.Pick().element, c.pick.element) << c.what;
  }
}

// These three shorten the table below. Their arguments are the time in ms, the controller, the
// element and its value, with controllers and elements counted from 0.
const auto Button = [](uint32_t at, int32_t joystick, int element, int32_t pressed) {
  return Change{at, joystick, Element::Button, element, pressed};
};
const auto Axis = [](uint32_t at, int32_t joystick, int element, int32_t value) {
  return Change{at, joystick, Element::Axis, element, value};
};
const auto Hat = [](uint32_t at, int32_t joystick, int hat, int32_t pov) {
  return Change{at, joystick, Element::Hat, hat, pov};
};
// Signed, because Change holds a signed value; At casts it to the POV value of a centred hat.
constexpr int32_t kCentred = -1;

// Changes up to 200 ms fall in the baseline, and those from 400 ms on count as moves. Axes rest at
// 16384 and a quarter of their range is about 8192, so a move to 1 (16383 away) is picked and one
// to 20000 (3616 away) is not. Of two axes moving at once, 32000 is 15616 away and beats 26000,
// which is 9616 away. The axis that swung from 5000 to 25000 in the baseline stays out even at
// 32767.
INSTANTIATE_TEST_SUITE_P(
    Cases, DetectRules,
    ::testing::Values(DetectCase{"a fresh press",
                                 SlotKind::Button,
                                 {Button(400, 1, 4, 1)},
                                 DetectOutcome::Picked,
                                 {1, 4},
                                 400},
                      DetectCase{"a press during the baseline is not a pick",
                                 SlotKind::Button,
                                 {Button(100, 0, 2, 1), Button(200, 0, 2, 0)},
                                 DetectOutcome::NothingMoved,
                                 {},
                                 10000},
                      DetectCase{"a button held since the start is ignored, another is picked",
                                 SlotKind::Button,
                                 {Button(0, 0, 2, 1), Button(500, 1, 6, 1)},
                                 DetectOutcome::Picked,
                                 {1, 6},
                                 500},
                      DetectCase{"a held button counts once released and pressed again",
                                 SlotKind::Button,
                                 {Button(0, 0, 2, 1), Button(400, 0, 2, 0), Button(600, 0, 2, 1)},
                                 DetectOutcome::Picked,
                                 {0, 2},
                                 600},
                      DetectCase{"a hat moved from centre",
                                 SlotKind::Button,
                                 {Hat(400, 1, 2, 9000)},
                                 DetectOutcome::Picked,
                                 {1, HatChoice(2, HatDirection::Right)},
                                 400},
                      DetectCase{
                          "a hat held since the start counts once centred and moved again",
                          SlotKind::Button,
                          {Hat(0, 0, 0, 18000), Hat(400, 0, 0, kCentred), Hat(600, 0, 0, 18000)},
                          DetectOutcome::Picked,
                          {0, HatChoice(0, HatDirection::Down)},
                          600},
                      DetectCase{"an axis row ignores hats",
                                 SlotKind::Axis,
                                 {Hat(400, 0, 0, 0)},
                                 DetectOutcome::NothingMoved,
                                 {},
                                 10000},
                      DetectCase{"a button row ignores axes",
                                 SlotKind::Button,
                                 {Axis(400, 0, 0, 32767)},
                                 DetectOutcome::NothingMoved,
                                 {},
                                 10000},
                      DetectCase{"an axis moved past a quarter",
                                 SlotKind::Axis,
                                 {Axis(400, 1, 3, 1)},
                                 DetectOutcome::Picked,
                                 {1, 3},
                                 400},
                      DetectCase{"an axis moved less than a quarter",
                                 SlotKind::Axis,
                                 {Axis(400, 0, 0, 20000)},
                                 DetectOutcome::NothingMoved,
                                 {},
                                 10000},
                      DetectCase{"an axis that jittered in the baseline is ignored",
                                 SlotKind::Axis,
                                 {Axis(50, 0, 0, 5000), Axis(150, 0, 0, 25000),
                                  Axis(400, 0, 0, 32767), Axis(700, 0, 1, 30000)},
                                 DetectOutcome::Picked,
                                 {0, 1},
                                 700},
                      DetectCase{"of two axes moving, the one that moved further",
                                 SlotKind::Axis,
                                 {Axis(400, 0, 2, 26000), Axis(400, 1, 6, 32000)},
                                 DetectOutcome::Picked,
                                 {1, 6},
                                 400},
                      DetectCase{"an axis row ignores buttons",
                                 SlotKind::Axis,
                                 {Button(400, 0, 0, 1)},
                                 DetectOutcome::NothingMoved,
                                 {},
                                 10000}));

// A controller that appears at 300 ms has an axis already at 1. Measured against the old baseline
// that could pass for a large move, so the change in sourceCount has to start a new baseline, in
// which 1 is where the axis rests.
TEST(DetectRulesTest, ControllersThatComeOrGoStartTheBaselineAgain) {
  Detector detector(SlotKind::Axis);
  InputSnapshot snapshot = At(0, {});
  EXPECT_EQ(detector.Feed(snapshot, 0), DetectOutcome::Waiting);
  snapshot.sourceCount = 3;
  snapshot.states[2].axes[0] = 1;  // a new controller, far from the centre
  EXPECT_EQ(detector.Feed(snapshot, 300), DetectOutcome::Waiting) << "its baseline, not a move";
  // The axis has not moved since its own baseline, so there is still nothing to pick, however far
  // from the centre it is.
  EXPECT_EQ(detector.Feed(snapshot, 600), DetectOutcome::Waiting);
  // From 1 to 32767 is a real move against the new baseline, and by 700 ms that baseline is over.
  snapshot.states[2].axes[0] = 32767;
  EXPECT_EQ(detector.Feed(snapshot, 700), DetectOutcome::Picked);
  EXPECT_EQ(detector.Pick().joyIndex, 2);
}

}  // namespace
}  // namespace zevra
