// A plan that keeps held buttons (a switch of set-ups): a button pressed when it comes in stays on
// the source it was pressed with until that source lets go, then follows its new feed in the same
// record; axes take their new source at once. A plan without it moves every button at once.
#include <gtest/gtest.h>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;

class HeldButtonTest : public ::testing::Test {
 protected:
  HeldButtonTest() : stick(r.AddSource("stick")), box(r.AddSource("box")) {}
  int Tick() {
    RunUpdateTick(r.context);
    return r.state.Button(0);
  }
  // Button 1 and X read these from now on, published as a switch does or as an edit does.
  void Feed(int32_t joyIndex, int32_t button, int32_t axis, bool keepHeld) {
    SlotRecord& slot = r.mapping.Slot(SlotKind::Button, 0);
    slot.joyIndex = joyIndex;
    slot.joyGuid = test::TestGuid(joyIndex + 1);
    slot.element = button;
    SlotRecord& x = r.mapping.Slot(SlotKind::Axis, 0);
    x.joyIndex = joyIndex;
    x.joyGuid = slot.joyGuid;
    x.element = axis;
    if (keepHeld) r.records.plans.KeepHeldButtonsWithNextPlan();
    PublishMixPlan(r.mapping, r.sources, r.records.plans);
  }

  Records r;
  test::FakeSourceDevice& stick;
  test::FakeSourceDevice& box;
};

TEST_F(HeldButtonTest, AButtonHeldAcrossASwitchKeepsItsSourceUntilReleasedThenFollowsTheNewOne) {
  stick.SetAxis(0, 100);
  box.SetAxis(1, 900);
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  EXPECT_EQ(Tick(), 1);
  Feed(1, 5, 1, true);  // the switch: the box's button 6 and axis 2
  EXPECT_EQ(Tick(), 1) << "still held by the stick's button 4";
  EXPECT_EQ(r.state.Axis(0), 900) << "the axis takes its new source in the same record";
  box.SetButton(5, 0x80);
  stick.SetButton(3, 0);
  EXPECT_EQ(Tick(), 1) << "released by its own source, then pressed by the new one at once";
  box.SetButton(5, 0);
  EXPECT_EQ(Tick(), 0);
  stick.SetButton(3, 0x80);
  EXPECT_EQ(Tick(), 0) << "the old source no longer feeds it";
}

TEST_F(HeldButtonTest, AButtonTheNewSetUpLeavesEmptyIsReleasedWithItsOldSource) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  SlotRecord& slot = r.mapping.Slot(SlotKind::Button, 0);
  slot = SlotRecord{};
  r.records.plans.KeepHeldButtonsWithNextPlan();
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  EXPECT_EQ(Tick(), 1);
  stick.SetButton(3, 0);
  EXPECT_EQ(Tick(), 0) << "not left pressed by a row that feeds nothing";
}

TEST_F(HeldButtonTest, ANewSourcePressedWhileTheOldOneHoldsDoesNotReleaseTheButton) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, true);
  box.SetButton(5, 0);
  EXPECT_EQ(Tick(), 1) << "the new source reads released, but the button was pressed with the old";
  stick.SetButton(3, 0);
  EXPECT_EQ(Tick(), 0);
}

TEST_F(HeldButtonTest, ASecondSwitchWhileHeldKeepsTheFirstSource) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, true);
  Tick();
  Feed(1, 6, 1, true);  // a second switch while still held
  EXPECT_EQ(Tick(), 1);
  stick.SetButton(3, 0);
  EXPECT_EQ(Tick(), 0) << "its first source let go";
}

TEST_F(HeldButtonTest, AnEditWhileAButtonIsHeldKeepsTheHold) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, true);
  Tick();
  // Another row changes (or a rescan publishes): the button is still held by the stick.
  r.BindAxis(1, 1, 2);
  EXPECT_EQ(Tick(), 1);
  stick.SetButton(3, 0);
  EXPECT_EQ(Tick(), 0);
}

TEST_F(HeldButtonTest, ASwitchRestsWhatTheNewSetUpFeedsNothing) {
  stick.SetAxis(2, 200);
  r.BindAxis(1, 0, 2);
  r.BindButton(1, 0, 4);
  stick.SetButton(4, 0x80);
  Tick();
  ASSERT_EQ(r.state.Axis(1), 200);
  // The new set-up feeds neither Y nor button 2; button 2's source is let go at the switch.
  r.mapping.Slot(SlotKind::Axis, 1) = SlotRecord{};
  r.mapping.Slot(SlotKind::Button, 1) = SlotRecord{};
  stick.SetButton(4, 0);
  r.records.plans.KeepHeldButtonsWithNextPlan();
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  Tick();
  EXPECT_EQ(r.state.Axis(1), kAxisCentre) << "no throttle left where the old set-up put it";
  EXPECT_EQ(r.state.Button(1), 0);
}

TEST_F(HeldButtonTest, AReleasedButtonFollowsTheSwitchAtOnce) {
  Feed(0, 3, 0, false);
  Tick();
  box.SetButton(5, 0x80);
  Feed(1, 5, 1, true);
  EXPECT_EQ(Tick(), 1);
  box.SetButton(5, 0);
  EXPECT_EQ(Tick(), 0);
}

TEST_F(HeldButtonTest, AnEditOfTheRowMovesAHeldButtonAtOnce) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, false);
  EXPECT_EQ(Tick(), 0) << "an edit of the row is not a switch: the button reads its new source";
}

TEST_F(HeldButtonTest, AHeldButtonWhoseControllerIsLostLetsGo) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, true);
  EXPECT_EQ(Tick(), 1);
  stick.SetReadResult(kDiErrInputLost);
  EXPECT_EQ(Tick(), 0) << "nothing is left stuck on a controller that is gone";
}

TEST_F(HeldButtonTest, ARecordPutBackToRestDropsTheHold) {
  Feed(0, 3, 0, false);
  stick.SetButton(3, 0x80);
  Tick();
  Feed(1, 5, 1, true);
  Tick();
  r.records.plans.RestRecordWithNextPlan();
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  EXPECT_EQ(Tick(), 0);
}

}  // namespace
}  // namespace zevra
