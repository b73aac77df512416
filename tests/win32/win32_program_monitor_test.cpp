// The real ZevraMix.exe with the simulated driver: the input monitor opened from the system menu
// shows what is sent and what a chosen controller does, and a slot row's context menu detects
// the control the user moves, or clears the row.
#include <atomic>
#include <thread>

#include "PopupMenus.h"
#include "ProgramWithDriver.h"
// after windows.h
#include <commctrl.h>

namespace {

using namespace zevra::test;

// A multiple of 16, since Windows uses the low four bits of a WM_SYSCOMMAND parameter for itself.
constexpr WPARAM kMonitorCommand = 32;
// The bar, value, source and check ids are each the first of a run, and a test adds a zero-based
// index: kSourceAxisBar + 6 is Slider 1 and kSourceButtonCheck + 2 is Button 3.
constexpr int kAxisBar = 2000;
constexpr int kAxisValue = 2010;
constexpr int kAxisSource = 2020;
constexpr int kButtonCheck = 2030;
constexpr int kSourceList = 2050;
constexpr int kSourceAxisBar = 2060;
constexpr int kSourceButtonCheck = 2080;
constexpr int kLastMoved = 2120;
constexpr int kDetectPrompt = 2200;

// Walks the top-level windows, hidden ones included, and counts those of this process whose title
// matches exactly, so a second monitor would show as 2.
int CountWindows(DWORD process, const char* title) {
  struct Count {
    DWORD process;
    const char* title;
    int count;
  } count{process, title, 0};
  EnumWindows(
      [](HWND window, LPARAM parameter) -> BOOL {
        // A Windows callback cannot capture, so the tally travels through the parameter;
        // EnumWindows returns only after the last call, so the local struct outlives its use.
        auto* c = reinterpret_cast<Count*>(parameter);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == c->process && WindowText(window) == c->title) ++c->count;
        // TRUE goes on to the next window; stopping at a match would hide a duplicate.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count.count;
}

class MonitorTest : public ProgramWithControllersTest {
 protected:
  // The command is posted, not sent, so the test does not wait inside the program's handler; the
  // window is then found by its title. The caller checks the result for null.
  HWND OpenMonitor() {
    PostMessageA(window, WM_SYSCOMMAND, kMonitorCommand, 0);
    return WaitForWindow(run->Id(), "ZevraMix monitor");
  }
  static int Position(HWND dialog, int id) {
    return static_cast<int>(SendDlgItemMessageA(dialog, id, PBM_GETPOS, 0, 0));
  }
  static bool Checked(HWND dialog, int id) {
    return SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  // One axis of a stick moved (the others stay where they were) and its buttons.
  void SetStick(uint32_t index, int axis, int32_t value, uint32_t buttons = 0) {
    // A reference, not a copy: the new position stays in sticks_, so a later call for another axis
    // sends it again. The button mask is not kept, and a call without one releases every button.
    int32_t(&axes)[8] = sticks_[index];
    axes[axis] = value;
    ASSERT_TRUE(simulator.SetController(index, axes, buttons));
  }
  // One row for each controller, 0 the Flight Stick and 1 the throttle, every axis at its centre,
  // 16384. googletest builds a new fixture for each test, so these positions do not carry over.
  int32_t sticks_[2][8] = {{16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384},
                           {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384}};
  // The context menu of the row whose box this is, from the keyboard (Shift+F10), and the item
  // with this mnemonic chosen in it.
  void RowMenu(int box, char mnemonic) {
    ASSERT_TRUE(zevra::simulator::ChooseInControlMenu(window, GetDlgItem(window, box), mnemonic))
        << "the context menu shows";
  }
  // The same by a right-click on the row's label, left of its joystick box.
  void LabelMenu(int box, char mnemonic) {
    // Screen coordinates, as WM_CONTEXTMENU wants them. The point is 20 pixels left of the box and
    // half way down it, which puts it on the label.
    RECT rect{};
    GetWindowRect(GetDlgItem(window, box), &rect);
    const int x = rect.left - 20;
    const int y = (rect.top + rect.bottom) / 2;
    PostMessageA(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), MAKELPARAM(x, y));
    ChooseInMenu(mnemonic);
  }
  void ChooseInMenu(char mnemonic) {
    HWND menu = zevra::simulator::WaitForPopupMenu(run->Id(), 20000);
    ASSERT_NE(menu, nullptr) << "the context menu shows";
    PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(mnemonic), 0);
  }
  HWND DetectDialog(const char* title) { return WaitForWindow(run->Id(), title); }
};

TEST_F(MonitorTest, ShowsWhatIsSentAndWhatTheChosenControllerDoes) {
  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  Choose(window, 1033, "Flight Stick");
  Choose(window, 1041, "Button 1");
  HWND monitor = OpenMonitor();
  ASSERT_NE(monitor, nullptr);
  SetStick(0, 0, 1234, 0x1);
  EXPECT_TRUE(WaitFor([&] {
    return Position(monitor, kAxisBar) == 1234 && ControlText(monitor, kAxisValue) == "1234" &&
           Checked(monitor, kButtonCheck);
  })) << Position(monitor, kAxisBar)
      << " " << ControlText(monitor, kAxisValue);
  EXPECT_EQ(ControlText(monitor, kAxisSource), "Flight Stick: X Axis");
  EXPECT_EQ(Position(monitor, kAxisBar + 1), 16384) << "an unbound axis shows the centre";
  EXPECT_EQ(ControlText(monitor, kAxisValue + 1), "16384");
  EXPECT_EQ(ControlText(monitor, kAxisSource + 1), "");
  EXPECT_FALSE(Checked(monitor, kButtonCheck + 1));

  Choose(monitor, kSourceList, "Flight Stick");
  // The axis repeats 1234 so that only buttons change: 0x4 is bit 2, Button 3, while Button 1 is
  // let go.
  SetStick(0, 0, 1234, 0x4);
  EXPECT_TRUE(WaitFor([&] { return Checked(monitor, kSourceButtonCheck + 2); }));
  EXPECT_TRUE(WaitFor([&] { return ControlText(monitor, kLastMoved) == "Last moved: Button 3"; }))
      << ControlText(monitor, kLastMoved);
  // Button 3 stays held, so the only change is axis 6, and the last-moved text must turn from the
  // button to the slider.
  SetStick(0, 6, 30000, 0x4);
  EXPECT_TRUE(WaitFor([&] { return Position(monitor, kSourceAxisBar + 6) == 30000; }));
  EXPECT_TRUE(WaitFor([&] { return ControlText(monitor, kLastMoved) == "Last moved: Slider 1"; }))
      << ControlText(monitor, kLastMoved);

  PostMessageA(window, WM_SYSCOMMAND, kMonitorCommand, 0);
  // Without this wait the count could be taken before the second command is handled, and would be
  // 1 whatever that command did.
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_EQ(CountWindows(run->Id(), "ZevraMix monitor"), 1) << "a second choice shows the same";
  PostMessageA(monitor, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(monitor); })) << "Escape closes it";
}

TEST_F(MonitorTest, DetectBindsTheMovedAxisAndThePressedButton) {
  LabelMenu(1001, 'd');  // the "Y Axis:" row
  HWND detect = DetectDialog("Detect Y Axis");
  ASSERT_NE(detect, nullptr);
  EXPECT_EQ(ControlText(detect, kDetectPrompt), "Move the axis you want for Y Axis");
  Sleep(500);  // past the baseline
  SetStick(0, 1, 32000);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(detect); })) << "a pick closes it";
  EXPECT_EQ(Selected(window, 1001), "Flight Stick");
  EXPECT_EQ(Selected(window, 1009), "Y Axis");
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 1) == 32000;
  })) << "the row feeds at once";

  // A button held on the throttle all along is ignored; the stick's button 7 is the pick.
  SetStick(1, 0, 16384, 0x10);
  RowMenu(1036, 'd');  // the "Button 3:" row
  detect = DetectDialog("Detect Button 3");
  ASSERT_NE(detect, nullptr);
  EXPECT_EQ(ControlText(detect, kDetectPrompt), "Press the button you want for Button 3");
  Sleep(500);
  // Axis 1 repeats the 32000 it already has, leaving bit 6 of the mask, Button 7, as the only
  // change on the stick.
  SetStick(0, 1, 32000, 0x40);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(detect); }));
  EXPECT_EQ(Selected(window, 1036), "Flight Stick");
  EXPECT_EQ(Selected(window, 1043), "Button 7");
}

TEST_F(MonitorTest, DetectIgnoresAJitteringAxis) {
  std::atomic<bool> jitter{true};
  std::thread jittering([&] {
    for (int i = 0; jitter; ++i) {
      int32_t axes[8] = {
          i % 2 == 0 ? 2000 : 30000, 16384, 16384, 16384, 16384, 16384, 16384, 16384};
      simulator.SetController(1, axes, 0);
      Sleep(20);
    }
  });
  // The ids of joystick and element boxes do not run in step: Z Axis pairs 1003 with 1010, while Y
  // Axis pairs 1001 with 1009.
  RowMenu(1003, 'd');  // the "Z Axis:" row
  HWND detect = DetectDialog("Detect Z Axis");
  ASSERT_NE(detect, nullptr);
  Sleep(600);
  jitter = false;
  // After the join the simulator is driven from the test's own thread alone again.
  jittering.join();
  Sleep(200);
  EXPECT_TRUE(IsWindow(detect)) << "the jittering axis is no pick";
  // A single move to 2000 that stays there is picked, though it reaches no further than the
  // jitter's low end.
  SetStick(0, 2, 2000);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(detect); }));
  EXPECT_EQ(Selected(window, 1003), "Flight Stick");
  EXPECT_EQ(Selected(window, 1010), "Z Axis");
}

TEST_F(MonitorTest, EscapeAndTheTimeoutChangeNothingAndClearClears) {
  RowMenu(1005, 'd');  // the "Z Rot:" row
  HWND detect = DetectDialog("Detect Z Rot");
  ASSERT_NE(detect, nullptr);
  PostMessageA(detect, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(detect); })) << "Escape cancels";
  EXPECT_EQ(Selected(window, 1005), "");

  RowMenu(1005, 'd');
  detect = DetectDialog("Detect Z Rot");
  ASSERT_NE(detect, nullptr);
  EXPECT_TRUE(WaitFor([&] { return ControlText(detect, kDetectPrompt) == "Nothing moved"; }))
      << "after 10 s";
  // Running out of time changes the prompt but leaves the dialog open, so Cancel has to close it.
  EXPECT_TRUE(IsWindow(detect));
  Click(detect, IDCANCEL);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(detect); }));
  EXPECT_EQ(Selected(window, 1005), "");
  EXPECT_EQ(Selected(window, 1011), "");

  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  SetStick(0, 0, 4000);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 4000;
  }));
  RowMenu(1008, 'c');  // from the element box of the "X Axis:" row
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000).empty(); })) << "Clear clears the row";
  SetStick(0, 0, 9000);
  // A move that must have no effect cannot be waited for, so it gets half a second. The report
  // then keeps the 4000 from before the clear: it neither follows to 9000 nor returns to the
  // centre.
  Sleep(500);
  Received(0);
  EXPECT_EQ(SentAxis(*report, 0), 4000) << "the row feeds no more";
}

}  // namespace
