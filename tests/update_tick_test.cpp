#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SetupRows.h"
#include "support/FakeDirectInput.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;

class UpdateTickTest : public ::testing::Test {
 protected:
  TickOutcome Tick() { return RunUpdateTick(r.context); }
  VirtualJoystickState LastSent() {
    VirtualJoystickState sent;
    const auto records = r.Received();
    EXPECT_FALSE(records.empty());
    for (int a = 0; a < 8; ++a) {
      int32_t value = 0;
      std::memcpy(&value, records.back().data() + 5 + 4 * static_cast<size_t>(a),
                  4);  // host is little-endian
      sent.SetAxis(a, value);
    }
    for (int b = 0; b < 16; ++b) sent.SetButton(b, records.back()[38 + b]);
    return sent;
  }
  Records r;
};

TEST_F(UpdateTickTest, AxesAreCopiedUnchangedFromTheChosenStateValue) {
  auto& a = r.AddSource();
  auto& b = r.AddSource();
  for (int i = 0; i < 8; ++i) {
    a.SetAxis(i, 100 + i);
    b.SetAxis(i, 200 + i);
  }
  r.BindAxis(0, 1, 1);  // virtual X from B's Y
  r.BindAxis(3, 0, 7);  // virtual axis 4 from A's second slider
  r.BindAxis(7, 1, 3);  // virtual axis 8 from B's X rotation
  ASSERT_EQ(Tick(), TickOutcome::Sent);
  const VirtualJoystickState sent = LastSent();
  EXPECT_EQ(sent.Axis(0), 201);
  EXPECT_EQ(sent.Axis(3), 107);
  EXPECT_EQ(sent.Axis(7), 203);
  EXPECT_EQ(sent.Axis(1), kAxisCentre) << "an unmapped axis stays centred";
}

struct SlotCase {
  int32_t joyIndex;
  int32_t element;
  bool feeds;
};

class SlotSignTest : public UpdateTickTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotSignTest, ASlotFeedsOnlyWhenBothIndexesAreZeroOrMore) {
  const SlotCase& c = GetParam();
  auto& source = r.AddSource();
  source.SetAxis(0, 1234);
  source.SetButton(0, 0x80);
  r.BindAxis(2, c.joyIndex, c.element);
  r.BindButton(4, c.joyIndex, c.element);
  Tick();
  EXPECT_EQ(r.state.Axis(2), c.feeds ? 1234 : kAxisCentre);
  EXPECT_EQ(r.state.Button(4), c.feeds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Signs, SlotSignTest,
                         ::testing::Values(SlotCase{0, 0, true}, SlotCase{-1, 0, false},
                                           SlotCase{0, -1, false}, SlotCase{-1, -1, false},
                                           SlotCase{-5, 0, false}));

TEST_F(UpdateTickTest, ButtonBytesWithTheTopBitSetArePressed) {
  auto& source = r.AddSource();
  const uint8_t bytes[] = {0x00, 0x01, 0x7F, 0x80, 0x81, 0xFF, 0xC0, 0x40};
  for (int b = 0; b < 8; ++b) {
    source.SetButton(24 + b, bytes[b]);
    r.BindButton(8 + b, 0, 24 + b);
  }
  Tick();
  const uint8_t expected[] = {0, 0, 0, 1, 1, 1, 1, 0};
  for (int b = 0; b < 8; ++b) EXPECT_EQ(r.state.Button(8 + b), expected[b]) << "byte " << +bytes[b];
}

// Each send waits for the driver: the joysticks fed take the first send in turn.
TEST_F(UpdateTickTest, EveryJoystickFedGetsItsRecordAndEachTakesTheFirstSendInTurn) {
  r.driver.AddDevice("\\\\.\\ZevraIOCTL2");
  r.driver.AddDevice("\\\\.\\ZevraIOCTL5");
  auto& stick = r.AddSource();
  stick.SetAxis(0, 1234);
  SetupRows rows;
  for (const int32_t number : {1, 2, 5}) {
    SlotRecord& x = rows.Of(number).Slot(SlotKind::Axis, 0);
    x.joyGuid = test::TestGuid(1);
    x.joyIndex = 0;
    x.element = 0;
  }
  PublishMixPlan(rows, 1, r.sources, r.records.plans);
  Tick();  // the opens
  std::vector<std::string> sends;
  r.driver.sends = &sends;
  for (int tick = 0; tick < 3; ++tick) Tick();
  r.driver.sends = nullptr;
  const std::string one = "\\\\.\\ZevraIOCTL1";
  const std::string two = "\\\\.\\ZevraIOCTL2";
  const std::string five = "\\\\.\\ZevraIOCTL5";
  EXPECT_EQ(sends, (std::vector<std::string>{two, five, one, five, one, two, one, two, five}));
  for (const std::string& path : {one, two, five}) {
    EXPECT_EQ(RecordAxis(r.driver.Received(path).back().data(), 0), 1234) << path;
  }
  for (const int32_t number : {1, 2, 5}) {
    r.window.DeliverStatusTexts(r.records.outputs.Link(number).Number);
  }
}

TEST_F(UpdateTickTest, WithoutSourcesTheRecordIsStillSent) {
  ASSERT_EQ(Tick(), TickOutcome::Sent);
  ASSERT_EQ(Tick(), TickOutcome::Sent);
  EXPECT_EQ(r.Received().size(), 2u);
}

// A cleared slot keeps its last value, unless the plan comes with the record put back to rest (a
// new set-up): then the whole record starts from rest, once.
struct ClearedCase {
  bool rest;
  int32_t axis;
  uint8_t button;
};

class ClearedSlotTest : public UpdateTickTest, public ::testing::WithParamInterface<ClearedCase> {};

TEST_P(ClearedSlotTest, KeepsItsLastValueUnlessThePlanRestsTheRecord) {
  auto& source = r.AddSource();
  source.SetAxis(5, 777);
  source.SetButton(3, 0x80);
  r.BindAxis(1, 0, 5);
  r.BindButton(2, 0, 3);
  Tick();
  if (GetParam().rest) r.records.plans.RestRecordWithNextPlan();
  r.BindAxis(1, -1, 5);
  r.BindButton(2, -1, 3);
  source.SetAxis(5, 1);
  source.SetButton(3, 0);
  Tick();
  EXPECT_EQ(r.state.Axis(1), GetParam().axis);
  EXPECT_EQ(r.state.Button(2), GetParam().button);

  source.SetButton(3, 0x80);
  r.BindButton(2, 0, 3);
  Tick();
  r.BindButton(2, -1, 3);  // a later plan of the same set-up
  Tick();
  EXPECT_EQ(r.state.Button(2), 1) << "put back to rest once only";
}

INSTANTIATE_TEST_SUITE_P(Plans, ClearedSlotTest,
                         ::testing::Values(ClearedCase{false, 777, 1},
                                           ClearedCase{true, kAxisCentre, 0}));

// A lost source (unplugged, taken by another program, or a read failing with any code) is left
// alone from then on and its slot keeps its last value while it is prepared anew; the others are
// read and sent as before, and the window is told once, with the code when it is not the usual
// loss.
struct LostCase {
  HResult result;
  intptr_t told;
};

class LostSourceTest : public UpdateTickTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostSourceTest, TheOthersGoOnAndTheWindowIsToldOnce) {
  std::vector<std::string> log;
  r.AddSource("A", &log).SetAxis(0, 1000);
  auto& b = r.AddSource("B", &log);
  r.AddSource("C", &log).SetAxis(0, 3000);
  b.SetAxis(0, 2000);
  r.BindAxis(0, 0, 0);
  r.BindAxis(1, 1, 0);
  r.BindAxis(2, 2, 0);
  Tick();
  log.clear();
  b.SetAxis(0, 2222);
  b.SetReadResult(GetParam().result);
  EXPECT_EQ(Tick(), TickOutcome::SourceLost);
  EXPECT_EQ(log,
            (std::vector<std::string>{"poll A", "poll B", "poll C", "read A", "read B", "read C"}));
  EXPECT_EQ(LastSent().Axis(1), 2000) << "its last value stays";
  EXPECT_EQ(LastSent().Axis(2), 3000);
  const auto posted = r.window.TakeOtherNotices();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].notice, WindowNotice::SourceLost);
  EXPECT_EQ(posted[0].value, GetParam().told);

  log.clear();
  EXPECT_EQ(Tick(), TickOutcome::Sent);
  EXPECT_EQ(log, (std::vector<std::string>{"poll A", "poll C", "read A", "read C"}));
  EXPECT_TRUE(r.window.TakeOtherNotices().empty()) << "told once";
  b.SetReadResult(kDiOk);
  r.BindAxis(3, 1, 0);  // a new plan with the same devices: B stays left alone
  Tick();
  EXPECT_EQ(LastSent().Axis(1), 2000);
}

INSTANTIATE_TEST_SUITE_P(Results, LostSourceTest,
                         ::testing::Values(LostCase{kDiErrInputLost, 0},
                                           LostCase{kDiErrNotAcquired, 0},
                                           LostCase{kEFail, kEFail}));

// The table's order changed (a controller listed anew before it): the state a device last gave
// follows the device to its new position, and a device new to the worker starts centred.
TEST_F(UpdateTickTest, AKeptStateFollowsItsDeviceToANewPosition) {
  auto& first = r.AddSource();
  auto& second = r.AddSource();
  first.SetAxis(0, 1111);
  second.SetAxis(0, 2222);
  r.BindAxis(0, 1, 0);
  Tick();
  ASSERT_EQ(r.state.Axis(0), 2222);

  test::FakeSourceDevice added;
  SourceJoystickTable& table = r.sources;
  table.entries[0].device.release();
  table.entries[1].device.release();
  table.entries[0].device.reset(&second);
  table.entries[1].device.reset(&added);
  table.entries[2].device.reset(&first);
  table.count = 3;
  ++table.listing;
  second.SetReadResult(kEFail);
  added.SetReadResult(kEFail);
  r.BindAxis(0, 0, 0);
  r.BindAxis(1, 1, 0);
  r.BindAxis(2, 2, 0);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 2222) << "the second's state, read before the change";
  EXPECT_EQ(r.state.Axis(1), kAxisCentre) << "nothing read yet from the added one";
  EXPECT_EQ(r.state.Axis(2), 1111);
  table.entries[1].device.release();
}

TEST_F(UpdateTickTest, AShapedAxisSendsItsResponseAndTheOthersTheirValueUnchanged) {
  auto& source = r.AddSource();
  source.SetAxis(0, 20000);
  source.SetAxis(1, 40000);  // beyond the range: an unshaped axis passes it on as it is
  r.mapping.Slot(SlotKind::Axis, 0).response.invert = true;
  r.BindAxis(0, 0, 0);
  r.BindAxis(1, 0, 1);
  r.BindAxis(2, 0, 0);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 12768);
  EXPECT_EQ(r.state.Axis(1), 40000);
  EXPECT_EQ(r.state.Axis(2), 20000) << "the same source element, unshaped";
}

// A button row on a hat direction: pressed while the hat points that way or on a diagonal next to
// it, released when the hat is centred; another hat of the same joystick has its own directions.
TEST_F(UpdateTickTest, AHatDirectionFeedsAButton) {
  test::FakeSourceDevice& source = r.AddSource();
  r.BindButton(0, 0, HatChoice(0, HatDirection::Up));
  r.BindButton(1, 0, HatChoice(0, HatDirection::Right));
  r.BindButton(2, 0, HatChoice(3, HatDirection::Left));
  r.BindButton(3, 0, 1);  // a plain button next to them
  struct Step {
    uint32_t hat1;
    uint32_t hat4;
    const char* pressed;  // buttons 1 to 3
  };
  for (const Step& step :
       {Step{0xFFFFFFFF, 0xFFFFFFFF, "000"}, Step{0, 0xFFFF, "100"}, Step{4500, 27000, "111"},
        Step{9000, 31500, "011"}, Step{18000, 22500, "001"}, Step{0xFFFFFFFF, 0, "000"}}) {
    source.SetPov(0, step.hat1);
    source.SetPov(3, step.hat4);
    source.SetButton(1, 0x80);
    Tick();
    const std::string pressed = {static_cast<char>('0' + r.state.Button(0)),
                                 static_cast<char>('0' + r.state.Button(1)),
                                 static_cast<char>('0' + r.state.Button(2))};
    EXPECT_EQ(pressed, step.pressed) << step.hat1 << ", " << step.hat4;
    EXPECT_EQ(r.state.Button(3), 1);
  }
}

// A throttle past a detent: pressed at the level, let go only 2 % (655) below it.
TEST_F(UpdateTickTest, AZoneFeedsAButtonWithHysteresis) {
  test::FakeSourceDevice& throttle = r.AddSource();
  SlotRecord& above = r.mapping.Slot(SlotKind::Button, 0);
  above.zone = {2, true, 90};
  SlotRecord& below = r.mapping.Slot(SlotKind::Button, 1);
  below.zone = {2, false, 10};
  r.BindButton(1, 0, kZoneChoice);
  r.BindButton(0, 0, kZoneChoice);
  const int32_t high = ZoneThreshold(90);
  const int32_t low = ZoneThreshold(10);
  struct Step {
    int32_t value;
    const char* pressed;  // buttons 1 and 2
  };
  for (const Step& step :
       {Step{16384, "00"}, Step{high - 1, "00"}, Step{high, "10"},
        Step{high - kZoneHysteresis, "10"}, Step{high - kZoneHysteresis - 1, "00"},
        Step{32767, "10"}, Step{low, "01"}, Step{low + kZoneHysteresis, "01"},
        Step{low + kZoneHysteresis + 1, "00"}, Step{1, "01"}}) {
    throttle.SetAxis(2, step.value);
    Tick();
    const std::string pressed = {static_cast<char>('0' + r.state.Button(0)),
                                 static_cast<char>('0' + r.state.Button(1))};
    EXPECT_EQ(pressed, step.pressed) << step.value;
  }
}

TEST_F(UpdateTickTest, AMergedAxisFeedsBothAxesMergedThenShaped) {
  test::FakeSourceDevice& left = r.AddSource();
  test::FakeSourceDevice& right = r.AddSource();
  SlotRecord& rudder = r.mapping.Slot(SlotKind::Axis, 5);
  rudder.merge = {MergeMode::Difference, {}, 1, 3};
  SlotRecord& brakes = r.mapping.Slot(SlotKind::Axis, 6);
  brakes.merge = {MergeMode::Larger, {}, 1, 3};
  brakes.response.invert = true;
  r.BindAxis(6, 0, 2);
  r.BindAxis(5, 0, 2);
  left.SetAxis(2, 30001);
  right.SetAxis(3, 1);
  Tick();
  EXPECT_EQ(r.state.Axis(5), MergeAxes(30001, 1, MergeMode::Difference));
  EXPECT_EQ(r.state.Axis(6), ShapeAxisValue(PrepareResponse(brakes.response), 30001));
  EXPECT_EQ(LastSent().Axis(5), r.state.Axis(5));
}

// Without its second controller a merged axis keeps its last value, as an unbound one does:
// half a rudder would swing it to one side.
TEST_F(UpdateTickTest, AMergedAxisWithoutItsSecondSourceKeepsItsLastValue) {
  test::FakeSourceDevice& left = r.AddSource();
  test::FakeSourceDevice& right = r.AddSource();
  SlotRecord& rudder = r.mapping.Slot(SlotKind::Axis, 0);
  rudder.merge = {MergeMode::Average, {}, 1, 0};
  r.BindAxis(0, 0, 0);
  left.SetAxis(0, 20000);
  right.SetAxis(0, 10000);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 15000);
  rudder.merge.joyIndex = kNone;  // the second controller is gone
  r.BindAxis(0, 0, 0);
  left.SetAxis(0, 32000);
  Tick();
  EXPECT_EQ(r.state.Axis(0), 15000);
}

TEST_F(UpdateTickTest, AnIndexBeyondTheTableFeedsNothing) {
  r.AddSource().SetAxis(0, 999);
  r.BindAxis(0, 1, 0);     // no entry 1
  r.BindAxis(1, 40, 0);    // beyond the table
  r.BindAxis(2, 0, 12);    // beyond the axes
  r.BindButton(0, 0, 49);  // beyond the buttons, the hat directions and the zone
  r.mapping.Slot(SlotKind::Button, 1).zone = {9, true, 50};
  r.BindButton(1, 0, kZoneChoice);  // a zone on an axis that is none
  r.mapping.Slot(SlotKind::Axis, 3).merge = {MergeMode::Sum, {}, 5, 0};
  r.BindAxis(3, 0, 0);  // merged with a joystick beyond the table
  EXPECT_EQ(Tick(), TickOutcome::Sent);
  EXPECT_EQ(r.state.Button(1), 0);
  EXPECT_EQ(r.state.Axis(3), kAxisCentre);
  EXPECT_EQ(r.state.Axis(0), kAxisCentre);
  EXPECT_EQ(r.state.Axis(1), kAxisCentre);
  EXPECT_EQ(r.state.Axis(2), kAxisCentre);
  EXPECT_EQ(r.state.Button(0), 0);
}

}  // namespace
}  // namespace zevra
