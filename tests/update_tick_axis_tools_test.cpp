// Axis tools in the worker's tick, stepped by the clock: a trim on another controller's buttons,
// kept for the run across plans and modes that feed the row alike and a switch of set-ups and
// back, let go by a rest; an axis on a hat from its low end; one pedal split over two axes; a
// smoothed axis the same at 5 and 25 ms.
#include <gtest/gtest.h>

#include <cmath>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;
constexpr int64_t kMs = 1000;
constexpr uint8_t kDown = 0x80;

class AxisToolTickTest : public ::testing::Test {
 protected:
  AxisToolTickTest() : stick(r.AddSource("stick")), box(r.AddSource("box")) {
    stick.SetAxis(0, kAxisCentre);
  }

  // A button of the box (0 to 31, or a hat direction), bound as the program binds it.
  static ToolButton BoxButton(int32_t element) {
    ToolButton button;
    button.joyGuid = test::TestGuid(2);
    button.joyIndex = 1;
    button.element = element;
    return button;
  }
  // X from the stick's X, trimmed by the box's buttons 1 and 2 (2 % a press, 20 % a second),
  // button 3 its centre.
  void TrimX(MappingTable& table) {
    SlotRecord& x = table.Slot(SlotKind::Axis, 0);
    x.joyGuid = test::TestGuid(1);
    x.joyIndex = 0;
    x.element = 0;
    x.trim = {BoxButton(0), BoxButton(1), BoxButton(2), 2, 20};
  }
  void Publish() { PublishMixPlan(r.mapping, r.sources, r.records.plans); }
  // Ticks every `interval` ms for `ms`; virtual axis `axis` after the last.
  int32_t Run(int64_t ms, int64_t interval = 25, int axis = 0) {
    for (int64_t at = 0; at < ms; at += interval) Tick(interval);
    return r.state.Axis(axis);
  }
  int32_t Tick(int64_t ms = 25, int axis = 0) {
    r.stopEvent.clock.now += ms * kMs;
    RunUpdateTick(r.context);
    return r.state.Axis(axis);
  }
  static int32_t Percent(double percent) {  // the centre moved by that much of the full range
    return kAxisCentre + static_cast<int32_t>(std::lround(percent / 100 * 32766));
  }

  Records r;
  test::FakeSourceDevice& stick;
  test::FakeSourceDevice& box;
};

TEST_F(AxisToolTickTest, TwoButtonsTrimTheAxisAndAThirdPutsItBack) {
  TrimX(r.mapping);
  Publish();
  EXPECT_EQ(Tick(), kAxisCentre);
  box.SetButton(0, kDown);
  EXPECT_EQ(Tick(), Percent(2)) << "a press steps at once";
  box.SetButton(0, 0);
  EXPECT_EQ(Tick(), Percent(2));
  box.SetButton(0, kDown);
  EXPECT_EQ(Tick(), Percent(4));
  EXPECT_EQ(Run(1000), Percent(24)) << "held 1 s more: 20 % a second";
  box.SetButton(0, 0);
  stick.SetAxis(0, 32000);
  EXPECT_EQ(Tick(), 32767) << "added after the source, within the range";
  stick.SetAxis(0, kAxisCentre);
  box.SetButton(1, kDown);
  EXPECT_EQ(Tick(), Percent(22));
  box.SetButton(1, 0);
  box.SetButton(2, kDown);
  EXPECT_EQ(Tick(), kAxisCentre) << "the centre button";
}

TEST_F(AxisToolTickTest, ATrimIsKeptByAPlanAModeAndASwitchThatFeedTheRowAlike) {
  SetupRows& rows = r.records.rows;
  TrimX(rows.Of(1));
  rows.modes.modes = {{"Landing", kDefaultMode}};
  const auto publish = [&] {
    rows.ResolveModes(kNoEditedMode);
    PublishMixPlan(rows, 1, r.sources, r.records.plans);
  };
  publish();
  Tick();
  box.SetButton(0, kDown);
  Tick();
  box.SetButton(0, 0);
  ASSERT_EQ(Tick(), Percent(2));

  rows.Of(1).Slot(SlotKind::Axis, 1) = rows.Of(1).Slot(SlotKind::Axis, 0);  // another row
  publish();
  EXPECT_EQ(Tick(), Percent(2)) << "a plan that feeds X alike";

  // Landing's X reads the stick's Y with the same trim; a change on the stick's button 1.
  ModeRows& landing = rows.ModeRowsOf(1)[1];
  landing.table = rows.Of(1);
  landing.table.Slot(SlotKind::Axis, 0).element = 1;
  landing.own[0] = true;
  rows.modes.changes.push_back({ModeChangeKind::Hold, 1, {}});
  SlotRecord& source = rows.modes.sources.Slot(SlotKind::Button, 0);
  source.joyGuid = test::TestGuid(1);
  source.joyIndex = 0;
  source.element = 0;
  stick.SetAxis(1, kAxisCentre);
  publish();
  stick.SetButton(0, kDown);
  EXPECT_EQ(Tick(), Percent(2)) << "Landing: its X trimmed alike";
  stick.SetButton(0, 0);
  EXPECT_EQ(Tick(), Percent(2)) << "back in Default";

  // Another set-up without the trim, then this one again, as a game switch does.
  const MappingTable kept = rows.Of(1);
  rows.Of(1).Slot(SlotKind::Axis, 0).trim = {};
  r.records.plans.KeepHeldButtonsWithNextPlan();
  publish();
  EXPECT_EQ(Tick(), kAxisCentre);
  rows.Of(1) = kept;
  r.records.plans.KeepHeldButtonsWithNextPlan();
  publish();
  EXPECT_EQ(Tick(), Percent(2)) << "the trim of the run";

  rows.Of(1).Slot(SlotKind::Axis, 0).trim.stepPercent = 5;  // other tools: anew
  publish();
  EXPECT_EQ(Tick(), kAxisCentre);
  box.SetButton(0, kDown);
  EXPECT_EQ(Tick(), Percent(5));
  box.SetButton(0, 0);
  r.records.plans.RestRecordWithNextPlan();  // a new set-up loaded
  publish();
  EXPECT_EQ(Tick(), kAxisCentre);
}

TEST_F(AxisToolTickTest, AHatDrivesAThrottleFromItsLowEndAtTheSameRateAt5And25Ms) {
  box.SetPov(0, 0xFFFFFFFF);
  for (const int64_t interval : {5, 25}) {
    SlotRecord& z = r.mapping.Slot(SlotKind::Axis, 2);
    z = MappingTable{}.Slot(SlotKind::Axis, 2);
    z.buttons = {BoxButton(HatChoice(0, HatDirection::Up)),
                 BoxButton(HatChoice(0, HatDirection::Down)), 50, ButtonAxisStart::Low};
    z.buttons.ratePercent = 50 + static_cast<int32_t>(interval);  // a new row for each run
    Publish();
    EXPECT_EQ(Tick(interval, 2), 1) << "from the low end";
    box.SetPov(0, 0);  // up
    Tick(interval, 2);
    const double rate = (50.0 + static_cast<double>(interval)) / 100;
    EXPECT_NEAR(Run(1000, interval, 2), 1 + rate * 32766, 2) << interval;
    box.SetPov(0, 0xFFFFFFFF);
    const int32_t held = Tick(interval, 2);
    EXPECT_EQ(Run(500, interval, 2), held) << "let go, it stays";
    box.SetPov(0, 18000);  // down
    Tick(interval, 2);
    EXPECT_EQ(Run(3000, interval, 2), 1) << "down to the low end, no further";
    box.SetPov(0, 0xFFFFFFFF);
  }
}

TEST_F(AxisToolTickTest, OneSplitPedalFeedsTwoAxes) {
  for (const auto& [slot, split] : {std::pair{1, AxisSplit::Lower}, {2, AxisSplit::Upper}}) {
    SlotRecord& row = r.mapping.Slot(SlotKind::Axis, slot);
    row.joyGuid = test::TestGuid(1);
    row.joyIndex = 0;
    row.element = 3;
    row.split = split;
  }
  Publish();
  struct Case {
    int32_t pedal;
    int32_t brake;
    int32_t throttle;
  };
  for (const Case& c :
       {Case{kAxisCentre, 1, 1}, Case{1, 32767, 1}, Case{32767, 1, 32767}, Case{24576, 1, 16385}}) {
    stick.SetAxis(3, c.pedal);
    Tick();
    EXPECT_EQ(r.state.Axis(1), c.brake) << c.pedal;
    EXPECT_EQ(r.state.Axis(2), c.throttle) << c.pedal;
  }
}

TEST_F(AxisToolTickTest, ASmoothedAxisTakesOneTimeConstantTo63PercentAtEitherInterval) {
  SlotRecord& x = r.mapping.Slot(SlotKind::Axis, 0);
  x.joyGuid = test::TestGuid(1);
  x.joyIndex = 0;
  x.element = 0;
  for (const int64_t interval : {5, 25}) {
    x.smoothMs = 100 + static_cast<int32_t>(interval);  // a new row for each run
    Publish();
    stick.SetAxis(0, 1);
    EXPECT_EQ(Tick(interval), 1) << "starts at its source";
    stick.SetAxis(0, 32767);
    const int64_t time = 100 + interval;
    const int32_t value = Run(time, interval);
    EXPECT_NEAR((value - 1) / 32766.0, 1 - std::exp(-1.0), 0.002) << interval;
  }
  // Its controller gone: centred at once, and the filter starts again from the source.
  r.sources.count = 1;
  ++r.sources.listing;
  x.joyIndex = kNone;
  Publish();
  EXPECT_EQ(Tick(), kAxisCentre);
}

TEST_F(AxisToolTickTest, ATrimButtonWhoseControllerIsGoneReadsReleased) {
  TrimX(r.mapping);
  Publish();
  box.SetButton(0, kDown);
  ASSERT_EQ(Tick(), Percent(2));
  r.mapping.Slot(SlotKind::Axis, 0).trim.up.joyIndex = kNone;  // the box unplugged
  r.mapping.Slot(SlotKind::Axis, 0).trim.down.joyIndex = kNone;
  r.mapping.Slot(SlotKind::Axis, 0).trim.centre.joyIndex = kNone;
  Publish();
  EXPECT_EQ(Run(1000), Percent(2)) << "the trim stays, not moved by a button no longer read";
}

}  // namespace
}  // namespace zevra
