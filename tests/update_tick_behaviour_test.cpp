// Button behaviours in the worker's tick: their state lives in the worker, carries over a plan
// that feeds the row alike and starts anew for one that does not, and a record put back to rest
// lets go of them.
#include <gtest/gtest.h>

#include <utility>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;
constexpr int64_t kMs = 1000;

class BehaviourTickTest : public ::testing::Test {
 protected:
  BehaviourTickTest() : stick(r.AddSource("stick")) {}
  // A tick `ms` after the last one; the virtual button 1 it sends.
  int Tick(int64_t ms = 10) {
    r.stopEvent.clock.now += ms * kMs;
    RunUpdateTick(r.context);
    return r.state.Button(0);
  }
  void Behave(ButtonBehaviour behaviour) {
    r.mapping.Slot(SlotKind::Button, 0).behaviour = behaviour;
    PublishMixPlan(r.mapping, r.sources, r.records.plans);
  }
  int Press(uint8_t value) {
    stick.SetButton(0, value);
    return Tick();
  }

  Records r;
  test::FakeSourceDevice& stick;
};

TEST_F(BehaviourTickTest, AToggleKeepsItsLatchOverAPlanThatFeedsTheRowAlike) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Toggle, 0});
  EXPECT_EQ(Press(0x80), 1);
  EXPECT_EQ(Press(0), 1) << "latched";
  PublishMixPlan(r.mapping, r.sources, r.records.plans);  // another row changed, say
  EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(Press(0x80), 0) << "the next press unlatches";
  EXPECT_EQ(Press(0), 0);
}

TEST_F(BehaviourTickTest, ALatchStaysWhenItsControllerMovesInTheTable) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Toggle, 0});
  EXPECT_EQ(Press(0x80), 1);
  EXPECT_EQ(Press(0), 1);
  // Another controller takes the stick's place in the table, the stick the next one.
  test::FakeSourceDevice& other = r.AddSource("other");
  std::swap(r.sources.entries[0].device, r.sources.entries[1].device);
  ++r.sources.listing;
  r.BindButton(0, 1, 0);
  EXPECT_EQ(Tick(), 1) << "the same stick's button: still latched";
  other.SetButton(0, 0x80);
  EXPECT_EQ(Tick(), 1) << "and the other controller's button is not its source";
  std::swap(r.sources.entries[0].device, r.sources.entries[1].device);  // as the fixture made them
}

TEST_F(BehaviourTickTest, ARowFedAnotherWayStartsAnew) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Toggle, 0});
  EXPECT_EQ(Press(0x80), 1);
  EXPECT_EQ(Press(0), 1);
  r.BindButton(0, 0, 1);  // another source button
  EXPECT_EQ(Tick(), 0) << "a latch of the old source is not carried to the new one";
}

TEST_F(BehaviourTickTest, ARecordPutBackToRestLetsGoOfALatch) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Toggle, 0});
  EXPECT_EQ(Press(0x80), 1);
  EXPECT_EQ(Press(0), 1);
  r.records.plans.RestRecordWithNextPlan();
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(), 0) << "and it stays let go";
}

TEST_F(BehaviourTickTest, APulseRunsItsTimeAndTheNextDeadlineIsItsEnd) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Pulse, 100});
  EXPECT_EQ(Press(0x80), 1);
  const int64_t pressedAt = r.stopEvent.clock.now;
  EXPECT_EQ(r.context.state.joysticks.due, pressedAt + 100 * kMs);
  EXPECT_EQ(Tick(99), 1);
  EXPECT_EQ(Tick(1), 0) << "100 ms after the press";
  EXPECT_EQ(r.context.state.joysticks.due, kNoDeadline) << "nothing left to time";
}

TEST_F(BehaviourTickTest, AZoneWithAPulseReadsItsHysteresisFromTheSourceNotTheButton) {
  SlotRecord& row = r.mapping.Slot(SlotKind::Button, 0);
  row.zone = {2, true, 90};
  r.BindButton(0, 0, kZoneChoice);
  Behave({BehaviourKind::Pulse, 50});
  const int32_t high = ZoneThreshold(90);
  stick.SetAxis(2, high);
  EXPECT_EQ(Tick(), 1);
  EXPECT_EQ(Tick(60), 0) << "the pulse is over while the axis stays up";
  stick.SetAxis(2, high - 1);  // within the hysteresis: still past the level
  EXPECT_EQ(Tick(), 0);
  stick.SetAxis(2, high);
  EXPECT_EQ(Tick(), 0) << "no second pulse without the axis going back first";
}

TEST_F(BehaviourTickTest, ATimedPressLetsGoWhenItsSourceReadsNothing) {
  r.BindButton(0, 0, 0);
  Behave({BehaviourKind::Turbo, 10});
  EXPECT_EQ(Press(0x80), 1);
  // The controller leaves the table: the row's source reads nothing from now on.
  r.sources.count = 0;
  ++r.sources.listing;
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  EXPECT_EQ(Tick(), 0);
  EXPECT_EQ(Tick(100), 0) << "no auto-fire left running";
}

}  // namespace
}  // namespace zevra
