// "Check set-up...": each thing ZevraMix relies on, tested in the running program and said in
// plain words with its mark; the same text for the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/SetupCheck.h"
#include "app/window/StatusLine.h"
#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::TestGuid;

class SetupCheckTest : public test::AppFixture {
 protected:
  // One worker tick runs before the menu command, so the check speaks of the state after a fresh
  // update. Each line is returned with its mark in front: "ok " for good, "!! " for a problem and
  // "-- " for any other mark, which lets a test compare mark and words together.
  std::vector<std::string> Check(MainWindow& mixer) {
    RunUpdateTick(mixer.Parts().workerContext);
    Events().MenuChosen(MenuCommand::CheckSetup);
    std::vector<std::string> said;
    for (const SetupCheckLine& line : fakes.setupCheck.lines) {
      const char* mark = line.mark == CheckMark::Good      ? "ok "
                         : line.mark == CheckMark::Problem ? "!! "
                                                           : "-- ";
      said.push_back(mark + line.text);
    }
    return said;
  }
};

TEST_F(SetupCheckTest, TheSystemMenuOffersIt) {
  // Logging has to be on before the program runs, because the menu item is looked for in the log
  // once the run is over.
  LogEverything();
  RunProgram("");
  EXPECT_NE(std::find(log.begin(), log.end(), "menu item Check set-&up... check"), log.end());
}

TEST_F(SetupCheckTest, AllInOrderSaysSoLineByLine) {
  RunProgram("", [&](MainWindow& mixer) {
    // The third argument picks the controller: 0 is "Stick" here, and 1 is "Throttle" in the next
    // test.
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    RunUpdateTick(mixer.Parts().workerContext);
    const std::string hidHide =
        "-- HidHide is installed; \"Hide controllers from games\" is off in the system menu.";
    // The list is compared whole, so the order counts: bus, virtual joystick, controllers,
    // HidHide, timer. Other tests pick lines by their place in this order.
    EXPECT_EQ(Check(mixer), (std::vector<std::string>{
                                "ok The driver's bus is found and lists 2 virtual joysticks: 1, 2.",
                                "ok Virtual joystick 1 opens and takes every record.",
                                "ok Controller \"Stick\" is connected.", hidHide,
                                "-- The system timer's resolution cannot be told here."}));
    // The clipboard text has its own marks, "[ok]" instead of "ok", and ends its lines with
    // "\r\n". Only its first two lines are compared.
    EXPECT_EQ(fakes.setupCheck.copyText.rfind(
                  "[ok] The driver's bus is found and lists 2 virtual joysticks: 1, 2.\r\n"
                  "[ok] Virtual joystick 1 opens and takes every record.\r\n",
                  0),
              0u);
    EXPECT_TRUE(window.MessageBoxes().empty());
  });
}

// What needs the user: a virtual joystick whose sends fail, with its last error, and a controller
// the set-up names that is gone, by its name.
TEST_F(SetupCheckTest, WhatFailsIsSaidWithItsErrorAndTheMissingControllerByName) {
  RunProgram("", [&](MainWindow& mixer) {
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 1), 1, 0);
    RunUpdateTick(mixer.Parts().workerContext);
    // Several failures are queued because the worker ticks once below and again inside Check, and
    // the error must still stand when the check is made.
    driver.FailNextRequests("\\\\.\\ZevraIOCTL1", {31, 31, 31});
    RunUpdateTick(mixer.Parts().workerContext);
    input.RemoveJoystick(TestGuid(2));
    Events().DevicesChanged();
    LookAtListing();
    const std::vector<std::string> said = Check(mixer);
    // Six lines: the bus, the virtual joystick, two controllers, HidHide and the timer. The test
    // stops here on another number, since the places used below would then be wrong.
    ASSERT_EQ(said.size(), 6u);
    EXPECT_EQ(said[1],
              "!! Virtual joystick 1: Error 31 updating joystick. ZevraMix opens it again once a "
              "second; check it in the driver's control panel.");
    EXPECT_EQ(said[2], "ok Controller \"Stick\" is connected.");
    EXPECT_EQ(said[3],
              "!! Controller \"Throttle\" is missing: plug it in; ZevraMix finds it again by its "
              "product and name.");
  });
}

// A controller that came back under a new instance GUID is said to be found by its identity.
TEST_F(SetupCheckTest, AControllerFoundAgainByItsIdentityIsSaidSo) {
  RunProgram("", [&](MainWindow& mixer) {
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    RunUpdateTick(mixer.Parts().workerContext);
    // The removal is listed before the stick comes back, so the program first sees it gone and
    // then sees the same name under GUID 11. The row was bound under GUID 1.
    input.RemoveJoystick(TestGuid(1));
    Events().DevicesChanged();
    LookAtListing();
    input.AddJoystick(TestGuid(11), "Stick");
    Events().DevicesChanged();
    LookAtListing();
    const std::vector<std::string> said = Check(mixer);
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[2],
              "ok Controller \"Stick\" is connected, found again by its product and name under a "
              "new instance GUID.");
  });
}

TEST_F(SetupCheckTest, WithoutTheBusOrRowsTheFirstStepsAreSaid) {
  RunProgram("", [&](MainWindow& mixer) {
    driver.SetBusInterfaces({});
    const std::vector<std::string> said = Check(mixer);
    ASSERT_GE(said.size(), 3u);
    EXPECT_EQ(said[0],
              "!! The virtual joystick driver's bus is not found: install the driver package, "
              "then start ZevraMix again.");
    // Counted from the end: HidHide and the timer are the last two lines, so the one about
    // controllers is third from last. The size is asserted first because the subtraction is
    // unsigned and would wrap on a shorter list.
    EXPECT_EQ(said[said.size() - 3], "-- The set-up reads no controller yet: choose one in a row.");
  });
}

// sessionList matters only for the wording of an installed HidHide that hides; it is true unless a
// case says otherwise, as the last one does.
struct HidingCase {
  bool installed;
  bool hiding;
  std::string said;
  bool sessionList = true;
};

class SetupCheckHidingTest : public SetupCheckTest,
                             public ::testing::WithParamInterface<HidingCase> {};

TEST_P(SetupCheckHidingTest, HidHidesStateIsSaid) {
  fakes.hidHide.installed = GetParam().installed;
  fakes.hidHide.hasSessionList = GetParam().sessionList;
  // The stick has a device instance, so that there is something to hide.
  const std::u16string path = u"\\\\?\\hid#vid_0001&pid_0001#1&aa&0&0000#{4d1e55b2}";
  input.Device(TestGuid(1)).interfacePath = path;
  fakes.deviceInstances.devices[path] = {u"HID\\VID_0001&PID_0001\\1&AA&0&0000",
                                         u"USB\\VID_0001&PID_0001\\5&1"};
  RunProgram("", [&](MainWindow& mixer) {
    ChooseElement(SlotIdOf(SlotKind::Axis, 0), 0);
    ChooseController(SlotIdOf(SlotKind::Axis, 0), "Stick");
    if (GetParam().hiding) Events().MenuChosen(MenuCommand::HideControllers);
    const std::vector<std::string> said = Check(mixer);
    // The HidHide line is the last but one, just before the timer's.
    EXPECT_EQ(said[said.size() - 2], GetParam().said);
  });
}

INSTANTIATE_TEST_SUITE_P(
    States, SetupCheckHidingTest,
    ::testing::Values(HidingCase{false, false,
                                 "-- HidHide is not installed: a game may read your controllers "
                                 "and the virtual joystick both."},
                      HidingCase{true, false,
                                 "-- HidHide is installed; \"Hide controllers from games\" is off "
                                 "in the system menu."},
                      HidingCase{true, true,
                                 "ok HidHide is installed (a release that keeps a list for each "
                                 "program's session) and hides the set-up's controllers from "
                                 "games; ZevraMix is let through."},
                      HidingCase{true, true,
                                 "ok HidHide is installed (an older release, without a list for "
                                 "each session: ZevraMix keeps a record to put its lists back) and "
                                 "hides the set-up's controllers from games; ZevraMix is let "
                                 "through.",
                                 false}));

struct TimerCase {
  TimerReport report;
  std::string said;
};

class SetupCheckTimerTest : public SetupCheckTest,
                            public ::testing::WithParamInterface<TimerCase> {};

TEST_P(SetupCheckTimerTest, TheTimerObtainedIsSaid) {
  stopEvent.clock.report = GetParam().report;
  RunProgram("", [&](MainWindow& mixer) { EXPECT_EQ(Check(mixer).back(), GetParam().said); });
}

// The report's first number is in microseconds and is said in milliseconds with one decimal: 1000
// gives "1.0 ms" and 15625 gives "15.6 ms". With 0 the resolution is left out of the sentence. The
// second value adds the high-resolution waits, the third that the timing is kept while the window
// is hidden.
INSTANTIATE_TEST_SUITE_P(
    Timers, SetupCheckTimerTest,
    ::testing::Values(
        TimerCase{{1000, true, true},
                  "ok The update timing: the system timer at 1.0 ms, waits on a high-resolution "
                  "timer, kept while the window is hidden."},
        TimerCase{{15625, false, false},
                  "-- The update timing: the system timer at 15.6 ms; an interval below that "
                  "comes late."},
        TimerCase{{0, true, false}, "ok The update timing: waits on a high-resolution timer."}));

// The program in front (or below ZevraMix's own window) runs with higher rights: said, with what
// to do; otherwise no line at all.
TEST_F(SetupCheckTest, AProgramInFrontWithHigherRightsIsSaid) {
  fakes.programs.above = true;
  fakes.programs.aboveName = "DCS.exe";
  RunProgram("", [&](MainWindow& mixer) {
    // This line comes after the timer's, so it is the last one, but only while such a program is
    // in front.
    EXPECT_EQ(Check(mixer).back(),
              "!! The program in front, DCS.exe, runs with higher rights than ZevraMix: Windows "
              "keeps ZevraMix's keys and clicks from it. Start ZevraMix as administrator too.");
    fakes.programs.above = false;
    // With no such program the timer's line is last again, which shows that nothing is added, not
    // even a line with a good mark.
    EXPECT_EQ(Check(mixer).back().rfind("-- The system timer", 0), 0u);
  });
}

}  // namespace
}  // namespace zevra

namespace zevra {
namespace {

// The system refused the key rows' sends: said on the status line when the worker tells it, and
// in "Check set-up" from then on.
TEST_F(SetupCheckTest, KeysTheSystemRefusedAreSaidOnTheStatusLineAndInTheCheck) {
  RunProgram("", [&](MainWindow& mixer) {
    const std::string line = std::string("!! ") + kKeysRefusedText + ".";
    std::vector<std::string> said = Check(mixer);
    // The line must be absent before the notice arrives; otherwise finding it afterwards would
    // prove nothing about the notice.
    EXPECT_EQ(std::find(said.begin(), said.end(), line), said.end());
    Events().NoticePosted(WindowNotice::KeysRefused, 0);
    // The status line shows the bare text, while the check adds its mark in front and a full stop
    // at the end.
    EXPECT_EQ(window.Status(), kKeysRefusedText);
    said = Check(mixer);
    EXPECT_NE(std::find(said.begin(), said.end(), line), said.end());
  });
}

}  // namespace
}  // namespace zevra
