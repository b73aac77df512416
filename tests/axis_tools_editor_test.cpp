// "Axis tools..." from an axis row's menu on the in-memory platform: what the dialog offers and
// starts from, Detect for a source, what OK changes in the feed, the element box and the file,
// and what a bad value is told (with the box that mends it).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/AxisToolsEditor.h"
#include "app/dialogs/SlotMenu.h"
#include "mapping/GuidText.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// Drives the axis tools dialog from a row's menu through to the value sent, with fake devices, a
// fake dialog and a clock the tests move. Run puts a callback in the user's place, picks the menu
// command and reports whether the choice was taken; the tests then read what the dialog showed,
// the row's text, the stored slot, the saved file or the sent axis. The X row starts on the
// stick's first axis, and the button box serves as the source for the tools. SentAxis moves the
// clock by 25 ms and takes one tick, so movement at a rate is worked out by counting its calls.
class AxisToolsEditorTest : public ::testing::Test {
 protected:
  AxisToolsEditorTest() {
    stick = &m.input.AddJoystick(TestGuid(1), "Flight Stick");
    box = &m.input.AddJoystick(TestGuid(2), "Button Box");
    // The rescan comes after both devices are added and before the row chooses the stick by its
    // name, since the choice needs the device to be listed.
    Rescan(m.rescan);
    m.ChooseAxisJoystick(1, "Flight Stick");
    m.ChooseAxisElement(1, 0);
    stick->SetAxis(0, kAxisCentre);
    // 0xFFFFFFFF is a hat at rest. A hat left at 0 would read as pushed up, which is the very
    // input the Detect test waits for.
    for (int hat = 0; hat < 4; ++hat) box->SetPov(hat, 0xFFFFFFFF);
    m.Tick();
  }
  // The callback edits the request in place, as a user would before OK. The result is true when
  // the dialog told no problem, so a refused choice comes back as false.
  bool Run(std::function<void(AxisToolsRequest&)> choose, SlotId row = kX) {
    dialogs.chooseAxisTools = std::move(choose);
    m.fakes.slotMenu.choice = kAxisToolsCommand;
    RunSlotMenu(m.parts.slotMenu, row, MenuPlace{-1});
    return dialogs.problemShown.empty();
  }
  // The box's button (0 to 31) or hat direction, by its position in the lists.
  static ToolSourceEntry OnBox(int32_t element) { return {1, element, "50"}; }
  int32_t SentAxis(int axis) {
    // The clock counts in microseconds: 25000 is 25 ms, or 40 ticks a second. Each call therefore
    // changes the state of trims, button axes and filters, even when its result is not used.
    m.fakes.stopEvent.clock.now += 25000;
    return test::SentAxis(m.Tick(), axis);
  }

  static constexpr SlotId kX = SlotIdOf(SlotKind::Axis, 0);
  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  test::FakeSourceDevice* stick = nullptr;
  test::FakeSourceDevice* box = nullptr;
  test::FakeSourceDialogs& dialogs = m.fakes.sourceDialogs;
};

TEST_F(AxisToolsEditorTest, ATrimOnTwoButtonsMovesTheAxisAndTheRowAndTheFileShowIt) {
  ASSERT_TRUE(Run([](AxisToolsRequest& request) {
    request.use = static_cast<int32_t>(ToolButtonsUse::Trim);
    request.sources[0] = OnBox(4);
    request.sources[1] = OnBox(5);
    request.step = "2";
    request.rate = "20";
  }));
  EXPECT_EQ(dialogs.title, "Axis tools: X Axis");
  EXPECT_EQ(dialogs.shownAxisTools.controllers,
            (std::vector<std::string>{"Flight Stick", "Button Box"}));
  EXPECT_EQ(dialogs.shownAxisTools.elements.size(), size_t{kButtonChoiceCount + 16});
  // The zones follow the buttons and hat directions, two to an axis with the lower one second: Z
  // is axis 2, so its lower zone stands at 2 * 2 + 1 = 5.
  EXPECT_EQ(dialogs.shownAxisTools.elements[kButtonChoiceCount + 5], "Z Axis below");
  EXPECT_EQ(dialogs.shownAxisTools.use, 0) << "a row starts without tools";
  EXPECT_EQ(m.ShownElement(kX), "X Axis [trim]");
  MonitorPresenter& monitor = m.parts.monitor;
  monitor.Opened();
  // This tick reads the button as released, so that the next one sees a fresh press.
  EXPECT_EQ(SentAxis(0), kAxisCentre);
  box->SetButton(4, 0x80);
  // 2 % of the span of 32766 is 655.32, sent as 655. The tick of the press adds the step alone; 25
  // ms at 20 % a second would bring about 164 more.
  EXPECT_EQ(SentAxis(0), kAxisCentre + 655) << "2 % a press";
  box->SetButton(4, 0);
  MonitorFrame frame;
  monitor.Frame(0, -1, frame);
  EXPECT_EQ(frame.axisSources[0], "Flight Stick: X Axis, trim +2.0 %") << "the monitor shows it";
  monitor.Closed();

  const std::string path = test::TestFilePath("axis-tools-editor");
  ASSERT_TRUE(SaveSettings(m.settings, path.c_str()));
  char guid[kGuidTextSize];
  GuidToText(TestGuid(2), guid);
  // The file counts buttons from 1, so elements 4 and 5 are written as 5 and 6. The line ends
  // straight after the rate because no centre source was chosen.
  EXPECT_NE(test::ReadWholeFile(path).find(std::string("Axis1Trim=") + guid + " button 5, " + guid +
                                           " button 6, 2, 20\r\n"),
            std::string::npos);
  std::remove(path.c_str());

  // The dialog opens on what the row has; None takes the trim away.
  ASSERT_TRUE(Run([](AxisToolsRequest& request) { request.use = 0; }));
  // shownAxisTools holds the request as the dialog opened on it, so it still says Trim although
  // the callback has chosen none since.
  EXPECT_EQ(dialogs.shownAxisTools.use, static_cast<int32_t>(ToolButtonsUse::Trim));
  EXPECT_EQ(dialogs.shownAxisTools.sources[0].controller, 1);
  EXPECT_EQ(dialogs.shownAxisTools.sources[0].element, 4);
  EXPECT_EQ(dialogs.shownAxisTools.step, "2");
  EXPECT_EQ(m.ShownElement(kX), "X Axis");
}

TEST_F(AxisToolsEditorTest, ButtonsThatAreTheAxisReplaceItsOwnAndDetectFindsThem) {
  // Detect for Up: the box's hat pushed up.
  m.fakes.detect.steps = 200;
  // Each step of Detect moves the clock 10 ms and takes a tick. The hat moves only at step 40,
  // about 400 ms in, so Detect first sees it at rest and still has most of its 200 steps left.
  m.fakes.detect.beforeStep = [&](int step) {
    m.fakes.stopEvent.clock.now += 10000;
    if (step == 40) box->SetPov(0, 0);
    m.Tick();
  };
  // Makes the fake dialog use Detect for Up, which is why the callback below fills in Down but
  // leaves sources[0] alone.
  dialogs.detectRole = static_cast<int>(ToolSourceRole::Up);
  EXPECT_TRUE(Run(
      [](AxisToolsRequest& request) {
        request.use = static_cast<int32_t>(ToolButtonsUse::Axis);
        request.sources[1] = OnBox(HatChoice(0, HatDirection::Down));
        request.rate = "50";
        request.start = static_cast<int32_t>(ButtonAxisStart::Low);
      },
      SlotIdOf(SlotKind::Axis, 2)));
  EXPECT_EQ(m.fakes.detect.title, "Detect Up of Z Axis") << dialogs.problemShown;
  EXPECT_EQ(m.fakes.detect.last, DetectStep::Picked);
  const SlotRecord& z = m.records.rows.Of(1).Slot(SlotKind::Axis, 2);
  EXPECT_EQ(z.buttons.up.joyGuid, TestGuid(2));
  EXPECT_EQ(z.buttons.up.element, HatChoice(0, HatDirection::Up));
  EXPECT_TRUE(z.joyGuid.IsZero()) << "no axis of its own";
  box->SetPov(0, 0xFFFFFFFF);
  EXPECT_EQ(SentAxis(2), 1) << "from its low end";
  box->SetPov(0, 0);
  // The tick of the press moves nothing, so it is not part of the count. The 40 ticks after it
  // make 1 s, or half the span, and the call inside the check is one more tick, worth 0.5 * 32766
  // / 40, about 410.
  SentAxis(2);
  for (int tick = 0; tick < 40; ++tick) SentAxis(2);  // a second at 50 % a second
  EXPECT_NEAR(SentAxis(2), 1 + 0.5 * 32766 + 0.5 * 32766 / 40, 2);
}

TEST_F(AxisToolsEditorTest, ASplitAndASmoothingShowTheirWordsAndTheirSign) {
  ASSERT_TRUE(Run([](AxisToolsRequest& request) {
    request.split = static_cast<int32_t>(AxisSplit::Lower);
    request.smooth = "30";
  }));
  EXPECT_EQ(m.ShownElement(kX), "X Axis [lower half, smooth 30 ms]");
  EXPECT_EQ(dialogs.splitNote,
            "The source from its centre down to its minimum gives this axis from its low end to "
            "its high end; the upper half leaves it at its low end.");
  // A move is 1 - 1/e = 63 % done after one time constant and 1 - 1/e^3 = 95 % after three, hence
  // 90 ms for a setting of 30.
  EXPECT_EQ(dialogs.smoothNote,
            "Adds a delay of about 30 ms: a move is 63 % there after 30 ms, 95 % after 90 ms.");
  stick->SetAxis(0, 1);
  // The full value arrives at once in spite of the 30 ms smoothing, because the filter starts at
  // the first value it gets. Had it started with the stick at its centre, which the split turns
  // into 1, this tick would give only about 18527.
  EXPECT_EQ(SentAxis(0), 32767) << "the minimum is this axis's high end";
}

TEST_F(AxisToolsEditorTest, WhatCannotBeTakenIsToldWithTheBoxThatMendsItAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(AxisToolsRequest&)> choose;
    const char* told;
    AxisToolsField field;
  };
  // A choice that is complete as far as its sources go. Each case that starts from it then spoils
  // one thing, so the problem told can come only from that.
  const auto trim = [](AxisToolsRequest& request) {
    request.use = static_cast<int32_t>(ToolButtonsUse::Trim);
    request.sources[0] = OnBox(0);
    request.sources[1] = OnBox(1);
  };
  const std::vector<Case> cases{
      {"no Down",
       [&](AxisToolsRequest& r) {
         trim(r);
         r.sources[1] = {};
       },
       kToolSourcesText, AxisToolsField::Down},
      {"Up and Down alike",
       [&](AxisToolsRequest& r) {
         trim(r);
         r.sources[1] = OnBox(0);
       },
       kToolSourcesText, AxisToolsField::Down},
      {"a zone's level",
       [&](AxisToolsRequest& r) {
         trim(r);
         r.sources[0] = {1, kButtonChoiceCount, "101"};
       },
       kToolLevelText, AxisToolsField::Up},
      {"a centre without its source",
       [&](AxisToolsRequest& r) {
         trim(r);
         // A controller without an element is a source half given, which is refused. Leaving the
         // centre out altogether is accepted, as the trim test shows.
         r.sources[2] = {1, -1};
       },
       kToolCentreText, AxisToolsField::Centre},
      {"a step too large",
       [&](AxisToolsRequest& r) {
         trim(r);
         r.step = "150";
       },
       kTrimAmountsText, AxisToolsField::Step},
      {"neither step nor rate",
       [&](AxisToolsRequest& r) {
         trim(r);
         r.step = "0";
         r.rate = "0";
       },
       kTrimAmountsText, AxisToolsField::Rate},
      {"an axis without a rate",
       [&](AxisToolsRequest& r) {
         trim(r);
         // A trim may have a rate of 0 as long as it has a step, but a button axis moves by its
         // rate alone.
         r.use = static_cast<int32_t>(ToolButtonsUse::Axis);
         r.rate = "0";
       },
       kButtonAxisRateText, AxisToolsField::Rate},
      {"smoothing too short", [](AxisToolsRequest& r) { r.smooth = "4"; }, kSmoothText,
       AxisToolsField::Smooth},
      {"smoothing in words", [](AxisToolsRequest& r) { r.smooth = "fast"; }, kSmoothText,
       AxisToolsField::Smooth},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(Run(c.choose)) << c.what;
    EXPECT_EQ(dialogs.problemShown, c.told) << c.what;
    // The dialog keeps only the text it was told, so the field is found by building the same
    // request again and checking it directly. This works for each case in turn because a refused
    // choice leaves the row as it was.
    AxisToolsRequest request = AxisToolsRequestOf(m.choices, kX);
    c.choose(request);
    EXPECT_EQ(AxisToolsProblemOf(request).field, c.field) << c.what;
    EXPECT_FALSE(m.records.rows.Of(1).Slot(SlotKind::Axis, 0).HasAxisTools()) << c.what;
    EXPECT_EQ(m.ShownElement(kX), "X Axis") << c.what;
  }
}

}  // namespace
}  // namespace zevra
