// Modes in the worker: a change's source, read before the rows, moves every joystick to the new
// mode's rows in the same record; a button pressed in one mode keeps its source until released;
// hold, switch, cycle and back; inherited rows follow their parent and an empty one rests; the
// window is told each mode fed.
#include <gtest/gtest.h>

#include <vector>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;

class ModeTickTest : public ::testing::Test {
 protected:
  ModeTickTest() : stick(r.AddSource("stick")), box(r.AddSource("box")) {
    rows.modes.modes = {{"Combat", kDefaultMode}, {"Landing", kDefaultMode}, {"Taxi", 1}};
    // Default: X from the stick's axis 1, button 1 from its button 1.
    Bind(rows.Of(1), SlotKind::Axis, 0, 0, 0);
    Bind(rows.Of(1), SlotKind::Button, 0, 0, 0);
    // Combat: X from the box's axis 2, button 1 from the box's button 6.
    Own(1, SlotKind::Axis, 0, 1, 1);
    Own(1, SlotKind::Button, 0, 1, 5);
    stick.SetAxis(0, 100);
    box.SetAxis(1, 900);
  }

  static void Bind(MappingTable& table, SlotKind kind, int at, int32_t joy, int32_t element) {
    SlotRecord& slot = table.Slot(kind, at);
    slot.joyIndex = joy;
    slot.joyGuid = test::TestGuid(joy + 1);
    slot.element = element;
  }
  // A row of its own in a mode.
  void Own(int32_t mode, SlotKind kind, int at, int32_t joy, int32_t element) {
    rows.ResolveModes(kNoEditedMode);
    ModeRows& modeRows = rows.ModeRowsOf(1)[mode];
    if (joy == kNone) {
      modeRows.table.Slot(kind, at) = MappingTable{}.Slot(kind, at);
    } else {
      Bind(modeRows.table, kind, at, joy, element);
    }
    modeRows.own[SlotIdOf(kind, at)] = true;
  }
  // A change from the stick's button (0 to 31).
  void Change(ModeChangeKind kind, int32_t mode, int32_t button, std::vector<int32_t> cycle = {}) {
    const int at = static_cast<int>(rows.modes.changes.size());
    rows.modes.changes.push_back({kind, mode, std::move(cycle)});
    Bind(rows.modes.sources, SlotKind::Button, at, 0, button);
  }
  void Publish() {
    rows.ResolveModes(kNoEditedMode);
    PublishMixPlan(rows, 1, r.sources, r.records.plans);
  }
  void Tick() { RunUpdateTick(r.context); }
  // The modes the window was told, in order.
  std::vector<intptr_t> ModesTold() {
    std::vector<intptr_t> modes;
    for (const auto& posted : r.window.TakeOtherNotices()) {
      if (posted.notice == WindowNotice::ModeChanged) modes.push_back(posted.value);
    }
    return modes;
  }

  Records r;
  test::FakeSourceDevice& stick;
  test::FakeSourceDevice& box;
  SetupRows& rows = r.records.rows;
};

TEST_F(ModeTickTest, AHoldMovesTheAxisInTheSameRecordAndItsReleaseComesBack) {
  Change(ModeChangeKind::Hold, 1, 3);
  Publish();
  Tick();
  EXPECT_EQ(r.state.Axis(0), 100);
  stick.SetButton(3, 0x80);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 900) << "the press that changed the mode moves X in its own record";
  stick.SetButton(3, 0);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 100);
  EXPECT_EQ(ModesTold(), (std::vector<intptr_t>{1, 0}));
}

TEST_F(ModeTickTest, AButtonPressedBeforeTheShiftIsReleasedOnlyByItsOwnSource) {
  Change(ModeChangeKind::Hold, 1, 3);
  Publish();
  stick.SetButton(0, 0x80);
  Tick();
  ASSERT_EQ(r.state.Button(0), 1);
  stick.SetButton(3, 0x80);  // shift while button 1 is held
  Tick();
  EXPECT_EQ(r.state.Button(0), 1) << "Combat's box button reads released, but it was pressed so";
  stick.SetButton(3, 0);  // the shift let go first
  Tick();
  EXPECT_EQ(r.state.Button(0), 1) << "still held by the stick's button 1";
  stick.SetButton(0, 0);
  Tick();
  EXPECT_EQ(r.state.Button(0), 0) << "released with its own source: nothing sticks";
}

TEST_F(ModeTickTest, AButtonPressedInAModeIsHeldAfterTheModeEndsUntilReleased) {
  Change(ModeChangeKind::Hold, 1, 3);
  Publish();
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  box.SetButton(5, 0x80);
  Tick();
  ASSERT_EQ(r.state.Button(0), 1);
  stick.SetButton(3, 0);  // back to Default, whose button 1 is the stick's, released
  Tick();
  EXPECT_EQ(r.state.Button(0), 1) << "its release action is not lost in the new mode";
  box.SetButton(5, 0);
  Tick();
  EXPECT_EQ(r.state.Button(0), 0);
}

struct ChangeCase {
  const char* name;
  ModeChangeKind kind;
  int32_t mode;
  std::vector<int32_t> cycle;
  std::vector<int32_t> modesAfterPresses;  // the mode fed after each press and release
};

class ModeChangeKindTest : public ModeTickTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ModeChangeKindTest, EachPressChangesTheModeAsItsKindSays) {
  const ChangeCase& c = GetParam();
  Change(ModeChangeKind::Switch, 2, 6);  // a way to Landing first, for back
  Change(c.kind, c.mode, 3, c.cycle);
  Publish();
  Tick();
  stick.SetButton(6, 0x80);
  Tick();
  stick.SetButton(6, 0);
  Tick();
  ModesTold();
  std::vector<int32_t> fed;
  for (size_t press = 0; press < c.modesAfterPresses.size(); ++press) {
    stick.SetButton(3, 0x80);
    Tick();
    stick.SetButton(3, 0);
    Tick();
    fed.push_back(r.context.state.modes.mode);
  }
  EXPECT_EQ(fed, c.modesAfterPresses) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ModeChangeKindTest,
    ::testing::Values(ChangeCase{"switch", ModeChangeKind::Switch, 1, {}, {1, 1}},
                      ChangeCase{"hold", ModeChangeKind::Hold, 1, {}, {2, 2}},
                      ChangeCase{"cycle", ModeChangeKind::Cycle, 0, {0, 1, 2}, {0, 1, 2, 0}},
                      ChangeCase{"back", ModeChangeKind::Back, 0, {}, {0, 2, 0}}));

TEST_F(ModeTickTest, InheritedRowsFollowTheParentAndAnEmptyRowRests) {
  // Taxi falls back to Combat: its X is Combat's; its button 1 is empty in Taxi.
  Own(3, SlotKind::Button, 0, kNone, kNone);
  Change(ModeChangeKind::Switch, 3, 3);
  Publish();
  stick.SetButton(0, 0x80);
  Tick();
  stick.SetButton(0, 0);
  stick.SetButton(3, 0x80);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 900) << "Combat's X, inherited";
  EXPECT_EQ(r.state.Button(0), 0);
  // Combat's X changes: Taxi's follows.
  Own(1, SlotKind::Axis, 0, 0, 2);
  stick.SetAxis(2, 555);
  Publish();
  Tick();
  EXPECT_EQ(r.state.Axis(0), 555);
}

TEST_F(ModeTickTest, ANewSetUpStartsInDefaultAndAPressHeldAcrossItChangesNothing) {
  Change(ModeChangeKind::Switch, 1, 3);
  Publish();
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  ASSERT_EQ(r.context.state.modes.mode, 1);
  r.records.plans.RestRecordWithNextPlan();  // a load
  Publish();
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 0) << "still pressed, but pressed before the set-up came";
  stick.SetButton(3, 0);
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 1);
  EXPECT_EQ(ModesTold(), (std::vector<intptr_t>{1, 0, 1}));
}

TEST_F(ModeTickTest, HoldsLetGoInTheOrderTheyWerePressedEndWhereTheFirstBegan) {
  Change(ModeChangeKind::Hold, 1, 3);
  Change(ModeChangeKind::Hold, 2, 4);
  Publish();
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  stick.SetButton(4, 0x80);
  Tick();
  ASSERT_EQ(r.context.state.modes.mode, 2);
  stick.SetButton(3, 0);  // the first hold let go under the second
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 2);
  stick.SetButton(4, 0);
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 0) << "nothing pressed: Default, not the first hold's mode";
}

TEST_F(ModeTickTest, NewModesOrNoChangeLeftTakeTheWorkerBackToDefaultWithNothingLeftOn) {
  Own(1, SlotKind::Axis, 1, 1, 2);  // Combat feeds Y, Default does not
  box.SetAxis(2, 777);
  Change(ModeChangeKind::Switch, 1, 3);
  Publish();
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  ASSERT_EQ(r.state.Axis(1), 777);
  rows.modes.changes.clear();  // the changes removed while Combat is fed
  Publish();
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 0) << "no change could leave Combat";
  EXPECT_EQ(r.state.Axis(1), kAxisCentre) << "Combat's Y is not left where it was";
  Change(ModeChangeKind::Switch, 1, 3);
  Publish();
  stick.SetButton(3, 0);
  Tick();
  stick.SetButton(3, 0x80);
  Tick();
  ASSERT_EQ(r.context.state.modes.mode, 1);
  r.records.plans.KeepHeldButtonsWithNextPlan();  // the modes renumbered in the dialog
  Publish();
  Publish();  // an edit right after it does not undo it
  Tick();
  EXPECT_EQ(r.context.state.modes.mode, 0);
  EXPECT_EQ(r.state.Axis(1), kAxisCentre);
}

}  // namespace
}  // namespace zevra
