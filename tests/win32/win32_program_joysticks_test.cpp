// The real ZevraMix.exe with the simulated driver feeding virtual joysticks 1 and 3 from one set-up
// and one stick: choosing joystick 3 in the list shows its rows while joystick 1 keeps being fed,
// a rescan, a save and a load keep both, and the monitor offers each one's record.
#include <cstdio>
#include <memory>
#include <string>

#include "ProgramWithDriver.h"
#include "support/TestFiles.h"

namespace {

using namespace zevra::test;

constexpr int kJoystickList = 1018;
constexpr int kXAxisJoystick = 1000;
constexpr int kXAxisElement = 1008;
constexpr int kLoad = 1019;
constexpr int kSave = 1020;
constexpr int kRescan = 1086;
constexpr WPARAM kMonitorCommand = 32;
constexpr int kMonitorJoystickList = 2051;
constexpr int kMonitorAxisValue = 2010;
const char kTitle3[] = "ZevraMix joystick mixer for Virtual Joystick 3";

class JoysticksProgramTest : public ProgramWithControllersTest {
 protected:
  void SetUp() override {
    ProgramWithControllersTest::SetUp();
    if (HasFatalFailure()) return;
    // The bus offers virtual joysticks 1, 2 and 3.
    ASSERT_TRUE(simulator.Configure({{27, 0}, {27, 1}, {27, 2}}));
    ASSERT_TRUE(simulator.PlugUnit(2, true));
    ASSERT_TRUE(simulator.ClearUnit(2));
    file = TempFile("joysticks");
    WriteWholeFile(file, SetupText(Attached("Flight Stick").guid));
    Restart("\"" + file + "\"");
  }
  void TearDown() override {
    ProgramWithControllersTest::TearDown();
    DeleteFileA(file.c_str());
  }

  // Joystick 1's X from the stick's X; joystick 3's X from its Y, inverted, its button 2 from the
  // stick's second button and its button 5 from hat 1 up.
  static std::string SetupText(const std::string& stick) {
    return "[ZevraMix]\r\nVirtualJoyNumber=1\r\nAxis1AxisIndex=0\r\nAxis1JoyGUID=" + stick +
           "\r\nUpdateInterval=25\r\n[ZevraMix Joystick 2]\r\nVirtualJoyNumber=3\r\n"
           "Axis1JoyGUID=" +
           stick + "\r\nAxis1AxisIndex=1\r\nButton2JoyGUID=" + stick +
           "\r\nButton2ButtonIndex=1\r\nButton5JoyGUID=" + stick +
           "\r\nButton5ButtonIndex=-1\r\nAxis1Invert=1\r\nButton5=hat 1 up\r\n";
  }

  // The stick moved; then both joysticks received what their rows make of it.
  bool BothFollow(int32_t x, int32_t y) {
    int32_t axes[8] = {x, y, 16384, 16384, 16384, 16384, 16384, 16384};
    if (!simulator.SetController(0, axes, 0x2, 0)) return false;
    return WaitFor([&] {
      Received(0);
      const bool one = SentAxis(*report, 0) == x;
      Received(2);
      const bool three = SentAxis(*report, 0) == 32768 - y && report->last[38 + 1] == 1 &&
                         report->last[38 + 4] == 1;
      return one && three;
    });
  }

  std::string file;
};

TEST_F(JoysticksProgramTest, OneSetUpFeedsJoysticksOneAndThreeAndTheListShowsEachOnesRows) {
  EXPECT_TRUE(BothFollow(1234, 20000)) << SentAxis(*report, 0);
  EXPECT_EQ(Selected(window, kXAxisJoystick), "Flight Stick");
  EXPECT_EQ(Selected(window, kXAxisElement), "X Axis");

  Choose(window, kJoystickList, "Virtual joystick 3");
  EXPECT_EQ(WindowText(window), kTitle3);
  EXPECT_EQ(Selected(window, kXAxisJoystick), "Flight Stick");
  EXPECT_EQ(Selected(window, kXAxisElement), "Y Axis") << "joystick 3's own row";
  EXPECT_TRUE(BothFollow(4321, 10000)) << "joystick 1 is still fed";

  Click(window, kRescan);
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(BothFollow(2000, 30000)) << "a rescan keeps both";

  HWND monitor = nullptr;
  PostMessageA(window, WM_SYSCOMMAND, kMonitorCommand, 0);
  monitor = WaitForWindow(run->Id(), "ZevraMix monitor");
  ASSERT_NE(monitor, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ListCount(monitor, kMonitorJoystickList) == 2; }));
  EXPECT_EQ(ListText(monitor, kMonitorJoystickList, 0), "Virtual joystick 1");
  EXPECT_EQ(Selected(monitor, kMonitorJoystickList), "Virtual joystick 3") << "the one shown";
  EXPECT_TRUE(WaitFor([&] { return ControlText(monitor, kMonitorAxisValue) == "2768"; }))
      << ControlText(monitor, kMonitorAxisValue);
  Choose(monitor, kMonitorJoystickList, "Virtual joystick 1");
  EXPECT_TRUE(WaitFor([&] { return ControlText(monitor, kMonitorAxisValue) == "2000"; }))
      << ControlText(monitor, kMonitorAxisValue);
  PostMessageA(monitor, WM_CLOSE, 0, 0);
}

TEST_F(JoysticksProgramTest, ASaveAndALoadKeepEveryJoystick) {
  const std::string saved = TempFile("joysticks-saved");
  Click(window, kSave);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", saved));
  ASSERT_TRUE(WaitUntilIdle(window));
  ASSERT_TRUE(WaitFor([&] { return Setting(saved, "VirtualJoyNumber") == "1"; }));
  EXPECT_EQ(Setting(saved, "VirtualJoyNumber", "ZevraMix Joystick 2"), "3");
  EXPECT_EQ(Setting(saved, "Button5", "ZevraMix Joystick 2"), "hat 1 up");

  // Another set-up, then the saved one again.
  Choose(window, kXAxisJoystick, "<clear>");
  Choose(window, kJoystickList, "Virtual joystick 3");
  Choose(window, kXAxisJoystick, "<clear>");
  Click(window, kLoad);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Open", saved));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_EQ(WindowText(window), kTitle1) << "the file's first joystick is shown";
  EXPECT_TRUE(BothFollow(5000, 6000)) << SentAxis(*report, 0);
  DeleteFileA(saved.c_str());
}

}  // namespace
