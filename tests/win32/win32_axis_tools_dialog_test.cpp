// The real axis tools dialog from the real template, with the program's own checks and words, run
// on a thread of its own and driven from the keyboard as a user drives it: mnemonics, arrows,
// typing, Detect and Enter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "DialogDriver.h"
#include "WaitFor.h"
#include "WindowText.h"
#include "app/dialogs/AxisToolsEditor.h"
#include "platform/win32/Win32AxisToolsDialog.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {
namespace {

using test::WaitFor;

// The dialog and the message box it raises share this title, so a search for the box also names
// the dialog as its owner.
constexpr char kTitle[] = "Axis tools: X Axis";

// Picks the box's Button 2 for whichever source it is asked for, as if it had been pressed.
class PickingDetect final : public ToolSourceDetect {
 public:
  // The answer is given as indexes from zero: controller 1 is "Box" and element 1 is "Button 2" in
  // the lists of Request(). A dialog that cannot be found counts as enabled, so
  // enabledDuringDetect turns false only when the window was there and disabled.
  bool Detect(ToolSourceRole role, ToolSourceEntry& source) override {
    HWND shown = FindWindowA("#32770", kTitle);
    enabledDuringDetect = shown == nullptr || IsWindowEnabled(shown);
    roles.push_back(role);
    source.controller = 1;
    source.element = 1;
    return true;
  }
  std::vector<ToolSourceRole> roles;
  bool enabledDuringDetect = true;
};

// Elements from index 3 on are zones, which take a level in percent; the three before it are not.
// Fields left out here keep their defaults, and the tests rely on some of them: no source chosen,
// and a rate of "20".
AxisToolsRequest Request() {
  AxisToolsRequest request;
  request.title = kTitle;
  request.controllers = {"Stick", "Box"};
  request.elements = {"Button 1", "Button 2", "Hat 1 Up", "X Axis above"};
  request.firstZoneElement = 3;
  request.uses.assign(std::begin(kToolUseNames), std::end(kToolUseNames));
  request.starts.assign(std::begin(kToolStartNames), std::end(kToolStartNames));
  request.splits.assign(std::begin(kToolSplitNames), std::end(kToolSplitNames));
  return request;
}

class AxisToolsDialogTest : public ::testing::Test {
 protected:
  // The dialog's thread works on the fixture's own request, so a test fills it in before Open()
  // and reads it only after Ended(). A failed assertion here returns from Open() alone, which is
  // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
  void Open() {
    thread_.Start([this] {
      const AxisToolsRules rules{&AxisToolsProblemOf, &SplitNote, &SmoothNote};
      result_ =
          RunAxisToolsDialog(GetModuleHandleA(nullptr), owner_.Handle(), request, rules, detect);
    });
    ASSERT_TRUE((dialog = test::ShownDialog(kTitle)) != nullptr);
  }
  // The join comes first: until the thread has ended, it may still write result_ and the request.
  bool Ended() {
    EXPECT_TRUE(thread_.Join());
    return result_;
  }
  void Key(WPARAM key) { test::PressKey(dialog, key); }
  void Alt(char letter) { test::PressAlt(dialog, letter); }
  void Type(const std::string& text) { test::TypeText(dialog, text); }
  // Polls, because the dialog handles its keys on another thread. A test waits here before it
  // types on, or the next key could land in the box that had the focus before.
  bool FocusOn(int id) {
    return WaitFor([&] { return test::FocusOf(dialog) == GetDlgItem(dialog, id); });
  }
  std::string Text(int id) const { return test::WindowText(GetDlgItem(dialog, id)); }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  // The answer is only posted, so the box closes a little later on the dialog's thread. Going on
  // before it is gone would send the next keys while the box still holds up the dialog.
  void ExpectProblemShown() {
    HWND box = nullptr;
    ASSERT_TRUE((box = test::ShownDialog(kTitle, dialog)) != nullptr);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays";
  }

  AxisToolsRequest request = Request();
  PickingDetect detect;
  HWND dialog = nullptr;

 private:
  Win32MainWindow owner_;
  bool result_ = false;
  test::DialogThread thread_;  // last: a test that stopped half-way cancels what it still shows
};

TEST_F(AxisToolsDialogTest, ATrimIsChosenFromTheKeyboardAndEveryNoteFollowsTheBoxes) {
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_EQ(Text(IDC_TOOLS_SOURCES), "No buttons move this axis.");
  EXPECT_FALSE(Enabled(IDC_TOOLS_CONTROLLER)) << "no buttons: no sources";
  EXPECT_EQ(Text(IDC_TOOLS_SMOOTH_NOTE), "Not smoothed: no delay.");

  Alt('b');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_USE));
  Key(VK_DOWN);  // Trim the axis
  ASSERT_TRUE(WaitFor([&] { return Enabled(IDC_TOOLS_CONTROLLER); }));
  ASSERT_TRUE(WaitFor([&] { return Enabled(IDC_TOOLS_STEP); }));
  EXPECT_FALSE(Enabled(IDC_TOOLS_START)) << "a trim starts nowhere";
  // Up: the stick's Button 1.
  Alt('o');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_CONTROLLER));
  Key(VK_DOWN);
  Alt('s');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_SOURCE));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] {
    return Text(IDC_TOOLS_SOURCES) == "Up: Stick, Button 1;  Down: none;  Centre: none";
  }));
  // Down: the box's X Axis above 80 %.
  Alt('f');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_ROLE));
  Key(VK_DOWN);
  // The controller and source boxes belong to the role shown here; without this wait the next keys
  // could still change Up's source.
  ASSERT_TRUE(WaitFor([&] { return Text(IDC_TOOLS_ROLE) == "Down"; }));
  Alt('o');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_CONTROLLER));
  Key(VK_DOWN);
  Key(VK_DOWN);
  Alt('s');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_SOURCE));
  // Nothing is chosen yet for Down, so the first key lands on index 0 and the fourth on index 3,
  // "X Axis above". In the same way two keys reached "Box", index 1.
  for (int i = 0; i < 4; ++i) Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return Enabled(IDC_TOOLS_LEVEL); })) << "a zone takes a level";
  Alt('l');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_LEVEL));
  Type("80");
  ASSERT_TRUE(WaitFor([&] {
    return Text(IDC_TOOLS_SOURCES) ==
           "Up: Stick, Button 1;  Down: Box, X Axis above 80 %;  Centre: none";
  }));
  // A step of 5 %, the rate as it was; the lower half, smoothed 40 ms.
  Alt('t');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_STEP));
  Type("5");
  Alt('p');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_SPLIT));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return Text(IDC_TOOLS_SPLIT_NOTE) == SplitNote(1); }));
  Alt('m');
  ASSERT_TRUE(FocusOn(IDC_TOOLS_SMOOTH));
  Type("40");
  ASSERT_TRUE(WaitFor([&] { return Text(IDC_TOOLS_SMOOTH_NOTE) == SmoothNote("40"); }));
  Key(VK_RETURN);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(request.use, static_cast<int32_t>(ToolButtonsUse::Trim));
  EXPECT_EQ(request.sources[0].controller, 0);
  EXPECT_EQ(request.sources[0].element, 0);
  EXPECT_EQ(request.sources[1].controller, 1);
  EXPECT_EQ(request.sources[1].element, 3);
  EXPECT_EQ(request.sources[1].level, "80");
  EXPECT_EQ(request.step, "5");
  EXPECT_EQ(request.rate, "20");
  EXPECT_EQ(request.split, 1);
  EXPECT_EQ(request.smooth, "40");
}

TEST_F(AxisToolsDialogTest, AMissingSourceIsShownAndFoundWithDetectAndCancelKeepsTheRequest) {
  request.use = static_cast<int32_t>(ToolButtonsUse::Axis);
  // Element 2 lies below firstZoneElement, so its level of "50" does not show in the summary. Down
  // is left without a source, and that is what Enter is refused for.
  request.sources[0] = {0, 2, "50"};
  request.rate = "50";
  ASSERT_NO_FATAL_FAILURE(Open());
  EXPECT_TRUE(Enabled(IDC_TOOLS_START));
  EXPECT_FALSE(Enabled(IDC_TOOLS_STEP)) << "an axis on buttons takes no step";
  EXPECT_EQ(Text(IDC_TOOLS_SOURCES), "Up: Stick, Hat 1 Up;  Down: none");
  Key(VK_RETURN);
  ASSERT_NO_FATAL_FAILURE(ExpectProblemShown());
  ASSERT_TRUE(FocusOn(IDC_TOOLS_CONTROLLER)) << "on Down's controller";
  EXPECT_EQ(test::WindowText(GetDlgItem(dialog, IDC_TOOLS_ROLE)), "Down");
  Alt('d');
  ASSERT_TRUE(WaitFor(
      [&] { return Text(IDC_TOOLS_SOURCES) == "Up: Stick, Hat 1 Up;  Down: Box, Button 2"; }));
  // The summary waited for above already holds Detect's answer, so that call is over and what it
  // recorded can be read while the dialog still runs.
  EXPECT_FALSE(detect.enabledDuringDetect) << "the dialog waits for Detect";
  ASSERT_EQ(detect.roles.size(), 1u);
  EXPECT_EQ(detect.roles[0], ToolSourceRole::Down);
  EXPECT_TRUE(FocusOn(IDC_TOOLS_DETECT));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(request.sources[1].controller, -1) << "Cancel hands back what it was given";
}

}  // namespace
}  // namespace zevra
