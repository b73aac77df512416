// The monitor's content and the slot rows' menu on the in-memory platform: what the monitor
// shows from the ticks' snapshots, and Clear and Detect choosing a row's boxes as a user would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/MonitorPresenter.h"
#include "app/dialogs/SlotMenu.h"
#include "support/FakeDetectDialog.h"
#include "support/FakeSlotMenu.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"

namespace zevra {
namespace {

using test::TestGuid;

class MonitorAndDetectTest : public ::testing::Test {
 protected:
  // The rescan has to follow both additions, since the tests choose controllers by name from the
  // list it fills. The order of adding gives Stick index 0 and Pedals index 1.
  MonitorAndDetectTest() {
    stick = &m.input.AddJoystick(TestGuid(1), "Stick");
    m.input.AddJoystick(TestGuid(2), "Pedals");
    Rescan(m.rescan);
  }

  // The fixture must stay the first member: the references below bind to its parts, and members
  // are initialised in the order they are declared.
  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  test::FakeSourceDevice* stick = nullptr;
  MonitorPresenter& presenter = m.parts.monitor;
  test::ScriptedClock& clock = m.fakes.stopEvent.clock;
  test::FakeSlotMenu& menu = m.fakes.slotMenu;
  test::FakeDetectDialog& detect = m.fakes.detect;
  SlotMenuParts& parts = m.parts.slotMenu;
};

TEST_F(MonitorAndDetectTest, TheMonitorShowsWhatWasSentWhereItComesFromAndWhatMovedLast) {
  // The Choose helpers take the row number from 1 but the element from 0. Row 3 is therefore
  // sentAxes[2] and element 1 is the Y axis; button row 2 is sentButtons[1], fed by element 4.
  m.ChooseAxisJoystick(3, "Stick");
  m.ChooseAxisElement(3, 1);
  m.ChooseButtonJoystick(2, "Stick");
  m.ChooseButtonElement(2, 4);
  // The monitor must be open before the tick, because the worker publishes snapshots only while
  // somebody wants them.
  presenter.Opened();
  stick->SetAxis(1, 700);
  stick->SetButton(4, 0x80);
  m.Tick();
  MonitorFrame frame;
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.sentAxes[2], 700);
  EXPECT_EQ(frame.axisSources[2], "Stick: Y Axis");
  EXPECT_EQ(frame.sentAxes[0], 16384) << "an unbound axis shows the centre";
  EXPECT_EQ(frame.axisSources[0], "");
  EXPECT_TRUE(frame.sentButtons[1]);
  EXPECT_FALSE(frame.sentButtons[0]);
  EXPECT_EQ(frame.sourceNames, (std::vector<std::string>{"Stick", "Pedals"}));
  EXPECT_EQ(frame.shownSource, 0);
  EXPECT_EQ(frame.sourceAxes[1], 700);
  EXPECT_TRUE(frame.sourceButtons[4]);
  // The axis and the button were set before the first snapshot, so there was no earlier one to
  // compare them with and nothing counts as moved yet.
  EXPECT_EQ(frame.lastMoved, "Last moved: ");

  stick->SetAxis(6, 30000);
  m.Tick();
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.lastMoved, "Last moved: Slider 1");
  stick->SetButton(9, 0x80);
  m.Tick();
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.lastMoved, "Last moved: Button 10");

  // Closed and stopped: the worker publishes no more, and an open monitor keeps the last values.
  presenter.Closed();
  EXPECT_FALSE(m.snapshot.Wanted());
  stick->SetAxis(1, 9000);
  m.Tick();
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.sentAxes[2], 700);
  presenter.Frame(5, -1, frame);
  EXPECT_EQ(frame.shownSource, -1) << "no such controller";
}

TEST_F(MonitorAndDetectTest, TheMonitorNamesMergesZonesAndHatDirectionsAndShowsTheHats) {
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 2);
  SlotRecord& rudder = m.mapping.Slot(SlotKind::Axis, 0);
  // The merge partner is named by GUID with no index. After RestoreMapping further down, the
  // monitor can show it by its name, Pedals.
  rudder.merge = {MergeMode::Difference, TestGuid(2), kNone, 2};
  rudder.response.invert = true;
  m.ChooseButtonJoystick(3, "Pedals");
  m.ChooseButtonElement(3, HatChoice(1, HatDirection::Left));
  // Axis 6 below 10 % is the zone, shown as "Slider 1 < 10%". It takes effect only when the row's
  // element is kZoneChoice, which is chosen last.
  m.mapping.Slot(SlotKind::Button, 5).zone = {6, false, 10};
  m.ChooseButtonJoystick(6, "Stick");
  m.ChooseButtonJoystick(7, "Stick");
  m.ChooseButtonElement(7, 3);  // a plain button, not listed
  RestoreMapping(m.choices);
  m.ChooseButtonElement(6, kZoneChoice);
  presenter.Opened();
  // DirectInput gives a hat's angle in hundredths of a degree clockwise from up, so 13500 is 135
  // degrees, right and down. All bits set means centred.
  stick->SetPov(0, 13500);
  for (int hat = 1; hat < 4; ++hat) stick->SetPov(hat, 0xFFFFFFFF);
  m.Tick();
  MonitorFrame frame;
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.axisSources[0], "Stick: Z Axis - Pedals: Z Axis, inverted");
  EXPECT_EQ(frame.buttonSources, "Button 3: Pedals: Hat 2 Left\r\nButton 6: Stick: Slider 1 < 10%");
  EXPECT_EQ(frame.sourceHats, "Hats: Right Down | centred | centred | centred");

  // With Pedals gone, the merged axis still shows its other half as absent, because Stick goes on
  // feeding it, while button 3, which had no other source, drops out of the list.
  m.input.RemoveJoystick(TestGuid(2));
  Rescan(m.rescan);
  presenter.Frame(0, -1, frame);
  EXPECT_EQ(frame.axisSources[0], "Stick: Z Axis - (absent controller), inverted");
  EXPECT_EQ(frame.buttonSources, "Button 6: Stick: Slider 1 < 10%");
}

TEST_F(MonitorAndDetectTest, ClearDoesWhatChoosingClearDoes) {
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 0);
  menu.choice = kClearCommand;
  RunSlotMenu(parts, SlotIdOf(SlotKind::Axis, 0), MenuPlace{-1});
  EXPECT_EQ(menu.shown, (std::vector<std::string>{"&Detect...", "&Response...", "&Merge with...",
                                                  "Axis &tools...", "&Clear"}));
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyIndex, kNone);
  EXPECT_TRUE(m.mapping.Slot(SlotKind::Axis, 0).joyGuid.IsZero());
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 0)), "");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).element, 0) << "the element stays, as with <clear>";

  RunSlotMenu(parts, SlotIdOf(SlotKind::Button, 4), MenuPlace{-1});
  EXPECT_EQ(menu.shown, (std::vector<std::string>{"&Detect...", "&Axis as button...",
                                                  "&Behaviour...", "&Clear"}))
      << "a button row";

  // Valid slots run from 0 to kSlotCount - 1, so these two are the nearest values outside. The
  // list is cleared first because the fake still holds the entries of the menu shown before.
  for (const SlotId notARow : {-1, kSlotCount}) {
    menu.shown.clear();
    RunSlotMenu(parts, notARow, MenuPlace{-1});
    EXPECT_TRUE(menu.shown.empty()) << "about no row: no menu";
  }
}

TEST_F(MonitorAndDetectTest, DetectChoosesTheRowsBoxesAndTheSlotFeeds) {
  menu.choice = kDetectCommand;
  detect.steps = 200;
  // Each step moves the clock on before the tick, so that detection sees time pass between
  // snapshots. The stick rests for about 400 ms before it moves at step 40, which gives detection
  // a still state to compare with.
  detect.beforeStep = [&](int step) {
    clock.now += 10000;  // a step every 10 ms
    if (step == 40) stick->SetAxis(2, 32000);
    m.Tick();
  };
  RunSlotMenu(parts, SlotIdOf(SlotKind::Axis, 1), MenuPlace{-1});
  EXPECT_EQ(detect.title, "Detect Y Axis");
  EXPECT_EQ(detect.prompt, "Move the axis you want for Y Axis");
  EXPECT_EQ(detect.last, DetectStep::Picked);
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 1)), "Stick");
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Axis, 1)), "Z Axis");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 1).joyGuid, TestGuid(1));
  // The stick's Z axis still stands at 32000, so the next tick sends that value to Y and shows
  // that the detected row is in force in the worker, not just in the boxes.
  EXPECT_EQ(test::SentAxis(m.Tick(), 1), 32000);
  EXPECT_FALSE(m.snapshot.Wanted()) << "detection let go of the snapshots";
}

TEST_F(MonitorAndDetectTest, NothingMovedChangesNothing) {
  // At 10 ms a step this allows 20 seconds of scripted time, long enough for detection to give up
  // by itself.
  detect.steps = 2000;
  detect.beforeStep = [&](int) {
    clock.now += 10000;
    m.Tick();
  };
  // Slot index 2 is the third button row, hence "Button 3" in the title. The false return goes
  // with an untouched row: no index and no name shown.
  EXPECT_FALSE(DetectSlotRow(parts, SlotKind::Button, 2));
  EXPECT_EQ(detect.title, "Detect Button 3");
  EXPECT_EQ(detect.prompt, "Press the button you want for Button 3");
  EXPECT_EQ(detect.last, DetectStep::NothingMoved);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 2).joyIndex, kNone);
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Button, 2)), "");
}

}  // namespace
}  // namespace zevra
