// The real Keys and mouse dialog and its row dialog from the real templates, with the program's
// own rules, run on a thread of their own and driven from the keyboard as a user drives them:
// mnemonics, arrows, typing, a key pressed in the hot-key box, Enter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "DialogDriver.h"
#include "WaitFor.h"
#include "WindowText.h"
#include "app/keys/KeysEditor.h"
#include "mapping/KeyRows.h"
#include "platform/win32/Win32KeysDialog.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {
namespace {

using test::ComboText;
using test::ListTexts;
using test::Shown;
using test::WaitFor;

constexpr char kRowTitle[] = "Key or mouse row";

// What Detect saw, on the dialog's thread; read once it has ended.
struct Seen {
  bool enabledDuringDetect = true;
  int detects = 0;
};
Seen seen;

// Picks the first controller's second button, as if it had been pressed.
class PickingDetect final : public KeyRowDetect {
 public:
  bool Detect(KeyRowEntry& row) override {
    HWND shown = FindWindowA("#32770", kRowTitle);
    seen.enabledDuringDetect = shown == nullptr || IsWindowEnabled(shown);
    ++seen.detects;
    row.controller = 0;
    row.element = 1;
    return true;
  }
};

KeysRequest OneRow() {
  KeysRequest request =
      KeysRequestOf(KeyRowTable{}, KeyControllers{{"Stick", "Throttle"}, {}}, "Default");
  KeyRowEntry row = request.added;
  row.row = 0;
  row.controller = 0;
  row.element = 2;
  row.sends = "Ctrl+F1";
  request.rows.push_back(row);
  return request;
}

class KeysDialogTest : public ::testing::Test {
 protected:
  void Open() {
    seen = Seen{};
    thread_.Start([this] {
      Win32KeysDialog dialog(GetModuleHandleA(nullptr), owner_);
      result_ = dialog.Run(request, {&KeyRowProblemOf, &DescribeKeyRow, &HotKeyText}, detect_);
    });
    ASSERT_TRUE(
        WaitFor([&] { return (keys = Shown("Keys and mouse: Default", nullptr)) != nullptr; }));
  }
  bool Ended() {
    EXPECT_TRUE(thread_.Join());
    return result_;
  }
  HWND Focus() const { return test::FocusOf(keys); }
  void Key(WPARAM key) { test::PressKey(keys, key); }
  void Alt(char letter) { test::PressAlt(keys, letter); }
  void Type(const std::string& text) { test::TypeText(keys, text); }
  bool FocusOn(HWND dialog, int id) {
    return WaitFor([&] { return Focus() == GetDlgItem(dialog, id); });
  }
  HWND OpenRow() {
    HWND row = nullptr;
    EXPECT_TRUE(WaitFor([&] { return (row = Shown(kRowTitle, keys)) != nullptr; }));
    return row;
  }
  void ExpectProblemShown(HWND dialog) {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = Shown(kRowTitle, dialog)) != nullptr; }));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays";
  }
  HWND Item(HWND dialog, int id) const { return GetDlgItem(dialog, id); }

  KeysRequest request = OneRow();
  HWND keys = nullptr;

 private:
  Win32MainWindow owner_;
  PickingDetect detect_;
  bool result_ = false;
  test::DialogThread thread_;  // last: a test that stopped half-way cancels what it still shows
};

TEST_F(KeysDialogTest, RowsAreAddedEditedAndRemovedFromTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(Open());
  HWND list = Item(keys, IDC_KEYS_LIST);
  EXPECT_EQ(ListTexts(list), std::vector<std::string>{"Stick, Button 3: Ctrl+F1"});
  ASSERT_TRUE(FocusOn(keys, IDC_KEYS_LIST));

  // A key row: the throttle's first button, F5 pressed in the hot-key box; a repeat too short is
  // refused with the focus on it.
  Alt('a');
  HWND row = OpenRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(FocusOn(row, IDC_KEY_KIND));
  EXPECT_FALSE(IsWindowEnabled(Item(row, IDC_KEY_MOUSE))) << "a key row";
  EXPECT_FALSE(IsWindowEnabled(Item(row, IDC_KEY_SPEED)));
  EXPECT_FALSE(IsWindowEnabled(Item(row, IDC_KEY_AMOUNT))) << "normal takes no time";
  Alt('o');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_CONTROLLER));
  Type("t");
  Alt('s');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_SOURCE));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return ComboText(Item(row, IDC_KEY_SOURCE)) == "Button 1"; }));
  Alt('b');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_BEHAVIOUR));
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Item(row, IDC_KEY_AMOUNT)); })) << "pulse";
  Alt('e');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_HOTKEY));
  Key(VK_F5);
  ASSERT_TRUE(WaitFor([&] { return test::WindowText(Item(row, IDC_KEY_SENDS)) == "F5"; }));
  Alt('p');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_REPEAT));
  Type("10");
  Key(VK_RETURN);
  ASSERT_NO_FATAL_FAILURE(ExpectProblemShown(row));
  EXPECT_TRUE(FocusOn(row, IDC_KEY_REPEAT));
  Key(VK_END);
  Type("0");
  Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).size() == 2; }));
  EXPECT_EQ(ListTexts(list).back(), "Throttle, Button 1 (Pulse 100): F5, every 100 ms");

  // Edited: a key the hot-key box cannot take, from the list, and the source by Detect.
  Alt('e');
  row = OpenRow();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(test::WindowText(Item(row, IDC_KEY_SENDS)), "F5");
  EXPECT_EQ(ComboText(Item(row, IDC_KEY_CONTROLLER)), "Throttle");
  Alt('i');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_NAMES));
  // Down goes through the list one key at a time, from the first: to the lone Ctrl.
  size_t ctrl = 0;
  while (ctrl < request.keyNames.size() && request.keyNames[ctrl] != "Ctrl") ++ctrl;
  for (size_t at = 0; at <= ctrl; ++at) Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return ComboText(Item(row, IDC_KEY_NAMES)) == "Ctrl"; }))
      << ComboText(Item(row, IDC_KEY_NAMES));
  ASSERT_TRUE(WaitFor([&] { return test::WindowText(Item(row, IDC_KEY_SENDS)) == "Ctrl"; }));
  Alt('d');
  ASSERT_TRUE(WaitFor([&] { return ComboText(Item(row, IDC_KEY_SOURCE)) == "Button 2"; }));
  EXPECT_EQ(ComboText(Item(row, IDC_KEY_CONTROLLER)), "Stick");
  EXPECT_TRUE(FocusOn(row, IDC_KEY_DETECT));
  PostMessageA(row, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor(
      [&] { return ListTexts(list).back() == "Stick, Button 2 (Pulse 100): Ctrl, every 100 ms"; }));

  // A mouse row: the stick's X axis moves the pointer; without a speed it is refused there.
  Alt('a');
  row = OpenRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(FocusOn(row, IDC_KEY_KIND));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] {
    return IsWindowEnabled(Item(row, IDC_KEY_MOUSE)) && !IsWindowEnabled(Item(row, IDC_KEY_SENDS));
  })) << "a mouse row's boxes, not a key row's";
  EXPECT_EQ(ComboText(Item(row, IDC_KEY_MOUSE)), "Move along X");
  Alt('o');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_CONTROLLER));
  Type("s");
  Alt('s');
  ASSERT_TRUE(FocusOn(row, IDC_KEY_SOURCE));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return ComboText(Item(row, IDC_KEY_SOURCE)) == "X Axis"; }));
  Key(VK_RETURN);
  ASSERT_NO_FATAL_FAILURE(ExpectProblemShown(row));
  EXPECT_TRUE(FocusOn(row, IDC_KEY_SPEED));
  Type("800");
  Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).size() == 3; }));
  EXPECT_EQ(ListTexts(list).back(), "Stick, X Axis: mouse move along X, 800 pixels a second");

  // The first row goes; OK hands the rows back.
  Alt('r');
  ASSERT_TRUE(FocusOn(keys, IDC_KEYS_LIST));
  Key(VK_HOME);
  Alt('m');
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).size() == 2; }));
  Key(VK_RETURN);
  ASSERT_TRUE(Ended());

  EXPECT_FALSE(seen.enabledDuringDetect) << "the row's dialog waits for Detect";
  ASSERT_EQ(request.rows.size(), 2u);
  const KeyRowEntry& key = request.rows[0];
  EXPECT_FALSE(key.mouse);
  EXPECT_EQ(key.row, -1) << "added in the dialog";
  EXPECT_EQ(key.controller, 0);
  EXPECT_EQ(key.element, 1);
  EXPECT_EQ(key.behaviour, 2);
  EXPECT_EQ(key.sends, "Ctrl");
  EXPECT_EQ(key.repeat, "100");
  const KeyRowEntry& mouse = request.rows[1];
  EXPECT_TRUE(mouse.mouse);
  EXPECT_EQ(mouse.mouseAction, 0);
  EXPECT_EQ(mouse.element, 0);
  EXPECT_EQ(mouse.speed, "800");
}

// Cancel ends the dialog leaving the request as it was given, whatever was done meanwhile.
TEST_F(KeysDialogTest, CancelLeavesTheRequestAsGiven) {
  ASSERT_NO_FATAL_FAILURE(Open());
  ASSERT_TRUE(FocusOn(keys, IDC_KEYS_LIST));
  Alt('m');
  ASSERT_TRUE(WaitFor([&] { return ListTexts(Item(keys, IDC_KEYS_LIST)).empty(); }));
  EXPECT_TRUE(FocusOn(keys, IDC_KEYS_ADD)) << "the focus is not lost with the list's last row";
  Key(VK_ESCAPE);
  EXPECT_FALSE(Ended());
  ASSERT_EQ(request.rows.size(), 1u);
  EXPECT_EQ(request.rows[0].sends, "Ctrl+F1");
}

}  // namespace
}  // namespace zevra
