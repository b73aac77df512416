// Controllers that go while the worker feeds: every row a gone controller feeds goes to rest in
// the next record, and one lost while still listed keeps its last values only while it is
// prepared anew.
#include <gtest/gtest.h>

#include "input/CombinedSources.h"
#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;
constexpr int64_t kMs = 1000;

// The stick feeds the rudder's first half; the pedals feed X, button 1, a toggle on button 2 and
// the rudder's second half. Axis 3 is a row cleared by the user, which keeps its last value.
class RestTickTest : public ::testing::Test {
 protected:
  RestTickTest() : stick(r.AddSource("stick")), pedals(r.AddSource("pedals")) {
    Bind(SlotKind::Axis, 0, 1, 0);
    Bind(SlotKind::Button, 0, 1, 0);
    Bind(SlotKind::Button, 1, 1, 1);
    r.mapping.Slot(SlotKind::Button, 1).behaviour = {BehaviourKind::Toggle, 0};
    Bind(SlotKind::Axis, 1, 0, 0);
    r.mapping.Slot(SlotKind::Axis, 1).merge = {MergeMode::Average, test::TestGuid(2), 1, 1};
    Bind(SlotKind::Axis, 2, 0, 2);
    PublishMixPlan(r.mapping, r.sources, r.records.plans);
    stick.SetAxis(0, 30000);
    stick.SetAxis(2, 5000);
    pedals.SetAxis(0, 30000);
    pedals.SetAxis(1, 20000);
    pedals.SetButton(0, 0x80);
    pedals.SetButton(1, 0x80);
    Tick();
    pedals.SetButton(1, 0);  // the toggle stays latched
    Tick();
    r.mapping.Slot(SlotKind::Axis, 2).joyIndex = kNone;  // cleared by the user
    r.mapping.Slot(SlotKind::Axis, 2).joyGuid = Guid{};
    PublishMixPlan(r.mapping, r.sources, r.records.plans);
    Tick();
  }
  void Bind(SlotKind kind, int at, int32_t joyIndex, int32_t element) {
    SlotRecord& slot = r.mapping.Slot(kind, at);
    slot.joyIndex = joyIndex;
    slot.joyGuid = test::TestGuid(1 + joyIndex);
    slot.element = element;
  }
  void Tick(int64_t ms = 10) {
    r.stopEvent.clock.now += ms * kMs;
    RunUpdateTick(r.context);
  }
  void ExpectFedByPedals() {
    EXPECT_EQ(r.state.Axis(0), 30000);
    EXPECT_EQ(r.state.Button(0), 1);
    EXPECT_EQ(r.state.Button(1), 1);
    EXPECT_EQ(r.state.Axis(1), MergeAxes(30000, 20000, MergeMode::Average));
  }
  void ExpectPedalsRowsAtRest() {
    EXPECT_EQ(r.state.Axis(0), kAxisCentre);
    EXPECT_EQ(r.state.Button(0), 0);
    EXPECT_EQ(r.state.Button(1), 0) << "the toggle lets go";
    EXPECT_EQ(r.state.Axis(1), MergeAxes(30000, kAxisCentre, MergeMode::Average))
        << "the rudder takes its other half";
    EXPECT_EQ(r.state.Axis(2), 5000) << "a cleared row keeps its last value";
    EXPECT_EQ(RecordAxis(r.Received().back().data(), 0), kAxisCentre) << "and so it is sent";
  }

  Records r;
  test::FakeSourceDevice& stick;
  test::FakeSourceDevice& pedals;
};

TEST_F(RestTickTest, AControllerGoneFromTheTableRestsEveryRowItFeedsInTheNextRecord) {
  ExpectFedByPedals();
  // The look after the unplug: the pedals are no longer listed, their rows keep their GUID.
  static_cast<void>(r.sources.entries[1].device.release());  // the fixture owns it
  r.sources.count = 1;
  ++r.sources.listing;
  for (SlotRecord& slot : r.mapping.slots) {
    if (slot.joyIndex == 1) slot.joyIndex = kNone;
    if (slot.merge.joyIndex == 1) slot.merge.joyIndex = kNone;
  }
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  Tick();
  ExpectPedalsRowsAtRest();

  // The stick goes too: the rudder has no half left.
  static_cast<void>(r.sources.entries[0].device.release());
  r.sources.count = 0;
  ++r.sources.listing;
  r.mapping.Slot(SlotKind::Axis, 1).joyIndex = kNone;
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  Tick();
  EXPECT_EQ(r.state.Axis(1), kAxisCentre);
}

// Lost while still listed (a read failing with any code): the last values stay while the window
// prepares it anew, at most 500 ms, and the worker wakes to rest it then.
class LostRestTest : public RestTickTest, public ::testing::WithParamInterface<HResult> {};

TEST_P(LostRestTest, ALostControllerKeepsItsLastValuesFor500MsThenRests) {
  pedals.SetReadResult(GetParam());
  pedals.SetAxis(0, 1);
  EXPECT_EQ(RunUpdateTick(r.context), TickOutcome::SourceLost);
  const int64_t lostAt = r.stopEvent.clock.now;
  ExpectFedByPedals();
  EXPECT_EQ(r.context.state.joysticks.due, lostAt + 500 * kMs) << "the worker wakes to rest it";
  Tick(499);
  ExpectFedByPedals();
  Tick(1);
  ExpectPedalsRowsAtRest();
  EXPECT_EQ(r.context.state.joysticks.due, kNoDeadline);
  pedals.SetReadResult(kDiOk);
  Tick();
  ExpectPedalsRowsAtRest();  // not read again until the devices change
}

INSTANTIATE_TEST_SUITE_P(Failures, LostRestTest,
                         ::testing::Values(kDiErrInputLost, kDiErrNotAcquired, kEFail,
                                           HResult{-2147024866}));  // 0x8007001E, a read fault

}  // namespace
}  // namespace zevra
