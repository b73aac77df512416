// The response dialog's flows on the in-memory platform: opened from an axis row's menu, every
// edit reaching the virtual joystick at once, OK keeping and Cancel putting back, presets, typed
// text that cannot be read, dragged handles and the live dot.
#include <gtest/gtest.h>

#include <string>

#include "app/dialogs/ResponseEditor.h"
#include "app/dialogs/SlotMenu.h"
#include "mapping/MixPlanBuilder.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"

namespace zevra {
namespace {

using test::TestGuid;

class ResponseEditorTest : public ::testing::Test {
 protected:
  // The X row is fed from the stick's Y axis, element 1, so a mix-up of slot and source numbers
  // would show. The rescan comes before the choices because they look the controller up by name.
  ResponseEditorTest() {
    stick = &m.input.AddJoystick(TestGuid(1), "Stick");
    stick->SetAxis(1, 20000);
    Rescan(m.rescan);
    m.ChooseAxisJoystick(1, "Stick");
    m.ChooseAxisElement(1, 1);
  }

  // Opens "&Response..." from the X axis row's menu, with the dialog doing what `edit` does.
  bool OpenResponse(const std::function<void(ResponseEditorPort&)>& edit, bool ok = true) {
    // The menu's choice and the dialog's script must be set before RunSlotMenu, which runs the
    // menu and the dialog to their end before it returns.
    m.fakes.slotMenu.choice = kResponseCommand;
    m.fakes.responseDialog.whileOpen = edit;
    m.fakes.responseDialog.ok = ok;
    const int runs = m.fakes.responseDialog.runs;
    RunSlotMenu(m.parts.slotMenu, SlotIdOf(SlotKind::Axis, 0), MenuPlace{-1});
    // Comparing the run count tells whether the dialog really opened. Otherwise a menu that did
    // nothing would skip the expectations inside edit and the test would pass without checking
    // them.
    return m.fakes.responseDialog.runs == runs + 1;
  }
  // Reading X runs a tick, so the value comes from the plan published last and shows whether an
  // edit has reached the worker.
  int32_t SentX() { return test::SentAxis(m.Tick(), 0); }
  const AxisResponse& Response() { return m.mapping.Slot(SlotKind::Axis, 0).response; }

  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  test::FakeSourceDevice* stick = nullptr;
};

TEST_F(ResponseEditorTest, EditsReachTheVirtualJoystickWhileOpenAndOkKeepsThem) {
  int32_t whileOpen = 0;
  ASSERT_TRUE(OpenResponse([&](ResponseEditorPort& editor) {
    EXPECT_EQ(SentX(), 20000);
    editor.SetInvert(true);
    whileOpen = SentX();
    EXPECT_TRUE(editor.View().invert);
  }));
  EXPECT_EQ(m.fakes.responseDialog.title, "Response X Axis");
  // Inverting mirrors the value around the centre, 16384: 20000 lies 3616 above it, and 16384 -
  // 3616 = 12768.
  EXPECT_EQ(whileOpen, 12768) << "inverted at the next tick";
  EXPECT_EQ(SentX(), 12768) << "OK keeps it";
  EXPECT_TRUE(Response().invert);
  MonitorFrame frame;
  m.parts.monitor.Frame(0, -1, frame);
  EXPECT_EQ(frame.axisSources[0], "Stick: Y Axis, inverted");
  EXPECT_FALSE(m.snapshot.Wanted()) << "the dialog let go of the snapshots";
}

TEST_F(ResponseEditorTest, CancelPutsBackWhatWas) {
  m.mapping.Slot(SlotKind::Axis, 0).response.endDeadzone = 0.3;
  // The record was changed directly, not through the dialog, so the plan has to be published by
  // hand or the worker would go on with the old one.
  PublishMixPlan(m.mapping, m.sources, m.records.plans);
  const int32_t before = SentX();
  // An end deadzone of 0.3 stretches the remaining 0.7 over the full travel: 3616 / 0.7 is about
  // 5166, and 16384 + 5166 = 21550.
  EXPECT_EQ(before, 21550);
  ASSERT_TRUE(OpenResponse(
      [&](ResponseEditorPort& editor) {
        EXPECT_STREQ(editor.View().ends, "30");
        // Curve, deadzones and invert are all changed, so that Cancel has to restore each part of
        // the response and not only the one edited last.
        editor.ChoosePreset(1);
        editor.SetDeadzones("5", "2");
        editor.SetInvert(true);
        EXPECT_NE(SentX(), before);
      },
      false));
  EXPECT_FALSE(Response().invert);
  EXPECT_FALSE(Response().HasCurve());
  EXPECT_EQ(Response().centreDeadzone, 0);
  EXPECT_EQ(Response().endDeadzone, 0.3);
  EXPECT_EQ(SentX(), before) << "the axis feeds as before the dialog";
}

TEST_F(ResponseEditorTest, APresetSetsTheCurveAndItsTextAndTypingAnotherLeavesIt) {
  ASSERT_TRUE(OpenResponse([&](ResponseEditorPort& editor) {
    EXPECT_EQ(editor.View().preset, 0) << "a straight line is the linear preset";
    // A straight line has no stored points, yet the editor offers its two ends as handles.
    EXPECT_EQ(editor.View().handleCount, 2);
    EXPECT_EQ(std::string(editor.PresetName(1)), "Softer centre");
    editor.ChoosePreset(1);
    EXPECT_STREQ(editor.View().curve, "-100:-100 -50:-25 0:0 50:25 100:100");
    EXPECT_EQ(editor.View().preset, 1);
    EXPECT_EQ(editor.View().handleCount, 5);
    EXPECT_DOUBLE_EQ(editor.View().line[kResponsePlotSamples / 2], 0) << "the centre stays";
    // The samples run from -1 to 1, so the one at a quarter stands at input -0.5, where the
    // preset's point -50:-25 puts the line at -0.25.
    EXPECT_NEAR(editor.View().line[kResponsePlotSamples / 4], -0.25, 0.001);
    editor.SetCurveText("-100:-100 0:10 100:100");
    // The typed curve matches no preset, so the choice becomes -1 while the three points become
    // three handles.
    EXPECT_EQ(editor.View().preset, -1);
    EXPECT_EQ(editor.View().handleCount, 3);
    editor.ChoosePreset(0);
    // The linear preset is stored as no curve at all, not as two points, which is why the text is
    // empty and HasCurve is false afterwards.
    EXPECT_STREQ(editor.View().curve, "");
  }));
  EXPECT_FALSE(Response().HasCurve());
}

TEST_F(ResponseEditorTest, TextThatCannotBeReadIsSaidAndTheLastGoodValuesStay) {
  ASSERT_TRUE(OpenResponse([&](ResponseEditorPort& editor) {
    editor.SetDeadzones("10", "");
    EXPECT_STREQ(editor.View().problem, "");
    editor.SetDeadzones("10 %", "");
    EXPECT_STREQ(editor.View().problem, kDeadzoneProblemText);
    EXPECT_STREQ(editor.View().centre, "10 %") << "the box keeps what was typed";
    // The percent sign makes the text unreadable, so the record keeps the 10 % from the call
    // before while the box shows the new text.
    EXPECT_DOUBLE_EQ(Response().centreDeadzone, 0.1);
    editor.SetDeadzones("60", "2.5");
    EXPECT_STREQ(editor.View().problem, "");
    EXPECT_DOUBLE_EQ(Response().centreDeadzone, 0.5) << "limited to 50 %";
    EXPECT_DOUBLE_EQ(Response().endDeadzone, 0.025);

    editor.SetCurveText("-100:-100 0:30 100:100");
    // The last point has no second number, so the whole curve is refused and the readable points
    // are not taken on their own.
    editor.SetCurveText("-100:-100 0:30 50");
    EXPECT_STREQ(editor.View().problem, kCurveProblemText);
    EXPECT_STREQ(editor.View().curve, "-100:-100 0:30 50");
    EXPECT_EQ(Response().curvePointCount, 3) << "the last good curve is in force";
    editor.SetCurveText("  ");
    EXPECT_STREQ(editor.View().problem, "");
    EXPECT_FALSE(Response().HasCurve()) << "no points: the straight line";
  }));
}

TEST_F(ResponseEditorTest, DraggedHandlesStayInOrderAndTheEndsStayAtTheEdges) {
  ASSERT_TRUE(OpenResponse([&](ResponseEditorPort& editor) {
    // The horizontal 0.5 is ignored, as a curve has to span the whole input range; only the height
    // -0.8 is taken. Moving an end also turns the straight line into a stored curve of two points.
    editor.MoveHandle(0, 0.5, -0.8);  // the left end moves only up and down
    EXPECT_STREQ(editor.View().curve, "-100:-80 100:100");
    editor.ChoosePreset(2);
    editor.MoveHandle(1, 0.4, 2);  // past its right neighbour (0, 0), above the top
    // The handle was asked to go to 40:200. It stops 1 % short of its neighbour at 0, so the
    // points keep rising from left to right, and its height is limited to 100.
    EXPECT_STREQ(editor.View().curve, "-100:-100 -1:100 0:0 50:75 100:100");
    editor.MoveHandle(7, 0, 0);  // no such handle
    EXPECT_EQ(editor.View().handleCount, 5);
  }));
  EXPECT_EQ(Response().curvePointCount, 5);
}

TEST_F(ResponseEditorTest, TheDotIsWhereTheInputAndTheSentValueStand) {
  ASSERT_TRUE(OpenResponse([&](ResponseEditorPort& editor) {
    EXPECT_FALSE(editor.Dot().shown) << "nothing read yet";
    editor.SetInvert(true);
    stick->SetAxis(1, 32767);
    m.Tick();
    const ResponseDot dot = editor.Dot();
    EXPECT_TRUE(dot.shown);
    // 32767 is the top of the axis range and reads as exactly 1. The dot's input is taken before
    // the response and its output after it, so inverting gives -1.
    EXPECT_DOUBLE_EQ(dot.input, 1);
    EXPECT_DOUBLE_EQ(dot.output, -1);
  }));
}

TEST_F(ResponseEditorTest, AButtonRowHasNoResponse) {
  // The call skips the menu, which offers no such command on a button row, to check that the
  // function itself refuses the slot and opens no dialog.
  EXPECT_FALSE(EditSlotResponse(m.parts.slotMenu, SlotIdOf(SlotKind::Button, 0)));
  EXPECT_EQ(m.fakes.responseDialog.runs, 0);
}

}  // namespace
}  // namespace zevra
