// Several virtual joysticks from one set-up: the list chooses the joystick whose rows the window
// shows and edits, every joystick whose rows read a controller is fed with its own record on its
// own control device, one left with no rows goes back to rest once and is let go, the status line
// tells the shown one's status, and a load, a save, a rescan, /vj N, the notification area and
// the monitor keep to every joystick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "mapping/Setup.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

const std::string kPath1 = "\\\\.\\ZevraIOCTL1";
const std::string kPath2 = "\\\\.\\ZevraIOCTL2";
const std::string kPath3 = "\\\\.\\ZevraIOCTL3";
constexpr SlotId kXRow = SlotIdOf(SlotKind::Axis, 0);
constexpr SlotId kYRow = SlotIdOf(SlotKind::Axis, 1);
constexpr SlotId kButton1Row = SlotIdOf(SlotKind::Button, 0);

// The bus offers virtual joysticks 1, 2 and 3; the stick and the throttle are attached.
class JoysticksTest : public test::AppFixture {
 protected:
  JoysticksTest() {
    driver.AddBus(test::kBus, test::VirtualJoystickReply({0, 1, 2}));
    driver.AddDevice(kPath3);
    input.Device(TestGuid(1)).SetAxis(0, 1111);
    input.Device(TestGuid(2)).SetAxis(1, 2222);
  }

  // The user binds a row of the joystick shown to a controller's element.
  void Bind(SlotId row, const std::string& controller, int32_t element) {
    ChooseController(row, controller);
    ChooseElement(row, element);
  }
  // Virtual joystick n, as the list shows it (the bus's order: 1, 2, 3).
  void Show(int32_t number) { ChooseVirtualJoystickAt(number - 1); }

  void Tick(MainWindow& mixer) { RunUpdateTick(mixer.Parts().workerContext); }
  // The last record a control device received, or none.
  std::vector<uint8_t> Last(const std::string& path) {
    const auto received = driver.Received(path);
    return received.empty() ? std::vector<uint8_t>() : received.back();
  }
  int32_t SentAxis(const std::string& path, int axis) {
    const std::vector<uint8_t> record = Last(path);
    return record.empty() ? -1 : RecordAxis(record.data(), axis);
  }
};

TEST_F(JoysticksTest, TheJoystickChosenShowsItsOwnRowsWhileTheOtherKeepsBeingFed) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(kXRow, "Stick", 0);
    Show(3);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 3");
    EXPECT_EQ(window.ShownControllerText(kXRow), "") << "joystick 3 has rows of its own";
    Bind(kYRow, "Throttle", 1);
    Tick(mixer);
    EXPECT_EQ(SentAxis(kPath1, 0), 1111) << "joystick 1 is still fed";
    EXPECT_EQ(SentAxis(kPath1, 1), kAxisCentre);
    EXPECT_EQ(SentAxis(kPath3, 0), kAxisCentre);
    EXPECT_EQ(SentAxis(kPath3, 1), 2222);
    EXPECT_TRUE(driver.Received(kPath2).empty()) << "never shown, no rows: not fed";

    Show(1);
    EXPECT_EQ(window.ShownControllerText(kXRow), "Stick");
    EXPECT_EQ(window.ShownControllerText(kYRow), "");
    input.Device(TestGuid(2)).SetAxis(1, 3333);
    Tick(mixer);
    EXPECT_EQ(SentAxis(kPath3, 1), 3333) << "joystick 3 is fed, shown or not";
  });
}

TEST_F(JoysticksTest, AJoystickLeftWithNoRowsGoesBackToRestOnceAndIsLetGo) {
  RunProgram("", [&](MainWindow& mixer) {
    Show(2);
    Bind(kButton1Row, "Stick", 0);
    input.Device(TestGuid(1)).SetButton(0, 0x80);
    Tick(mixer);
    ASSERT_EQ(Last(kPath2).at(38), 1) << "button 1 pressed";
    ChooseController(kButton1Row, "<clear>");
    Tick(mixer);
    EXPECT_EQ(Last(kPath2).at(38), 1) << "an emptied row leaves its button as it was";
    const size_t before = driver.Received(kPath2).size();
    Show(1);
    Tick(mixer);
    Tick(mixer);
    ASSERT_EQ(driver.Received(kPath2).size(), before + 1) << "one record more, then no more";
    EXPECT_EQ(Last(kPath2).at(38), 0) << "at rest: nothing stays pressed";
    EXPECT_EQ(driver.OpenHandles(), 1) << "joystick 2's device is let go";
  });
}

TEST_F(JoysticksTest, TheStatusLineTellsTheStatusOfTheJoystickShown) {
  RunProgram("", [&](MainWindow& mixer) {
    Show(3);
    Bind(kXRow, "Stick", 0);
    Show(1);
    Tick(mixer);
    DeliverStatuses();
    EXPECT_EQ(window.Status(), "Sending joystick updates to Zevra");
    driver.FailNextRequests(kPath3, {31, 31});
    Tick(mixer);
    DeliverStatuses();
    EXPECT_EQ(window.Status(), "Sending joystick updates to Zevra")
        << "joystick 3's failure is its own line's";
    Show(3);
    EXPECT_EQ(window.Status(), "Error 31 updating joystick") << "its status as it stands";
    Tick(mixer);
    DeliverStatuses();
    EXPECT_EQ(window.Status(), "Error 31 updating joystick");
    stopEvent.clock.now += 1000 * 1000;  // failing, its link is opened again a second later
    Tick(mixer);
    DeliverStatuses();
    EXPECT_EQ(window.Status(), "Sending joystick updates to Zevra");
  });
}

// The set-up below: joystick 1's X and joystick 3's Y, from the file on the command line.
std::string TwoJoystickFile() {
  const std::string path = test::TestFilePath("two-joysticks");
  test::WriteWholeFile(path,
                       "[ZevraMix]\r\nVirtualJoyNumber=1\r\nAxis1AxisIndex=0\r\n"
                       "Axis1JoyGUID={6F1D2B61-D5A0-11CF-0000-000000000001}\r\nUpdateInterval=5\r\n"
                       "[ZevraMix Joystick 2]\r\nVirtualJoyNumber=3\r\n"
                       "Axis2JoyGUID={6F1D2B62-D5A0-11CF-0000-000000000002}\r\n"
                       "Axis2AxisIndex=1\r\nAxis2Invert=1\r\n");
  return path;
}

TEST_F(JoysticksTest, ALoadASaveAndARescanKeepEveryJoystick) {
  const std::string path = TwoJoystickFile();
  RunProgram(path, [&](MainWindow& mixer) {
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
    Tick(mixer);
    EXPECT_EQ(SentAxis(kPath1, 0), 1111);
    EXPECT_EQ(SentAxis(kPath3, 1), 32768 - 2222) << "joystick 3's row, inverted";
    Events().RescanAsked();
    input.Device(TestGuid(2)).SetAxis(1, 30000);
    Tick(mixer);
    EXPECT_EQ(SentAxis(kPath3, 1), 32768 - 30000) << "a rescan keeps joystick 3";

    const std::string saved = test::TestFilePath("two-joysticks-saved");
    fileDialogs.answer = saved;
    Events().SaveAsked();
    zevra::Setup setup;
    ASSERT_TRUE(ReadSetup(settingsStore, saved.c_str(), setup));
    EXPECT_EQ(setup.virtualJoyNumber, 1);
    ASSERT_EQ(setup.further.size(), 1u);
    EXPECT_EQ(setup.further[0].virtualJoyNumber, 3);
    EXPECT_EQ(setup.further[0].mapping.Slot(SlotKind::Axis, 1).joyGuid, TestGuid(2));
    EXPECT_TRUE(setup.further[0].mapping.Slot(SlotKind::Axis, 1).response.invert);
    EXPECT_EQ(setup.deviceCount, 2) << "both controllers' identities";
    std::remove(saved.c_str());
  });
  std::remove(path.c_str());
}

struct StartCase {
  const char* name;
  bool twoJoysticks;  // the file names joysticks 1 and 3; else joystick 1 alone
  int32_t wanted;     // /vj N
  int32_t shown;
  std::vector<std::string> fed;
};

class StartJoystickTest : public JoysticksTest, public ::testing::WithParamInterface<StartCase> {};

// /vj N chooses the joystick shown first; a file of one joystick is fed to N, as it always was.
TEST_P(StartJoystickTest, TheJoystickNamedAtStartIsShownAndAFileOfOneFeedsIt) {
  std::string path = TwoJoystickFile();
  if (!GetParam().twoJoysticks) {
    test::WriteWholeFile(path,
                         "[ZevraMix]\r\nVirtualJoyNumber=1\r\nAxis1AxisIndex=0\r\n"
                         "Axis1JoyGUID={6F1D2B61-D5A0-11CF-0000-000000000001}\r\n");
  }
  RunProgram("/vj " + std::to_string(GetParam().wanted) + " " + path, [&](MainWindow& mixer) {
    EXPECT_EQ(mixer.Records().virtualJoysticks.number, GetParam().shown);
    // The first tick lets go of a joystick the start fed no longer (one record at rest).
    Tick(mixer);
    std::vector<size_t> before;
    for (const std::string& device : {kPath1, kPath2, kPath3}) {
      before.push_back(driver.Received(device).size());
    }
    Tick(mixer);
    size_t at = 0;
    for (const std::string& device : {kPath1, kPath2, kPath3}) {
      const bool fed =
          std::find(GetParam().fed.begin(), GetParam().fed.end(), device) != GetParam().fed.end();
      EXPECT_EQ(driver.Received(device).size() > before[at++], fed) << device;
    }
  });
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, StartJoystickTest,
    ::testing::Values(StartCase{"OneJoystickMoves", false, 2, 2, {kPath2}},
                      StartCase{"TwoJoysticksShowTheThird", true, 3, 3, {kPath1, kPath3}},
                      StartCase{"TwoJoysticksShowTheSecond", true, 2, 2, {kPath1, kPath2, kPath3}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

TEST_F(JoysticksTest, TheNotificationAreaNamesTheJoysticksFed) {
  RunProgram("", [&](MainWindow&) {
    Bind(kXRow, "Stick", 0);
    ASSERT_TRUE(Events().MinimiseAsked());
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 1");
    Events().ShowAsked();
    Show(3);
    Bind(kXRow, "Throttle", 0);
    ASSERT_TRUE(Events().MinimiseAsked());
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joysticks 1, 3");
    Events().ShowAsked();
  });
}

TEST_F(JoysticksTest, TheMonitorShowsTheRecordOfTheFedJoystickChosen) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(kXRow, "Stick", 0);
    Show(3);
    Bind(kXRow, "Throttle", 1);
    Events().MenuChosen(MenuCommand::Monitor);
    Tick(mixer);
    MonitorFrame frame = monitor.Refresh(-1);
    EXPECT_EQ(frame.joystickNames,
              (std::vector<std::string>{"Virtual joystick 1", "Virtual joystick 3"}));
    EXPECT_EQ(frame.shownJoystick, 1) << "the one the main window shows";
    EXPECT_EQ(frame.sentAxes[0], 2222);
    EXPECT_EQ(frame.axisSources[0], "Throttle: Y Axis");
    frame = monitor.Refresh(-1, 1);
    EXPECT_EQ(frame.shownJoystick, 0);
    EXPECT_EQ(frame.sentAxes[0], 1111);
    EXPECT_EQ(frame.axisSources[0], "Stick: X Axis");
    frame = monitor.Refresh(-1, 2);
    EXPECT_EQ(frame.shownJoystick, 1) << "joystick 2 is not fed: the one shown instead";
    monitor.Close();
  });
}

}  // namespace
}  // namespace zevra
