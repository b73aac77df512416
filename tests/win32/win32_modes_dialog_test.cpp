// The real Modes dialog and change dialog from the real templates, run on a thread of their own
// and driven from the keyboard as a user drives them: mnemonics, arrows and typing, Enter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../res/resource.h"
#include "DialogDriver.h"
#include "WaitFor.h"
#include "WindowText.h"
#include "app/modes/ModesEditor.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32ModesDialog.h"

namespace zevra {
namespace {

using test::ComboText;
using test::ListTexts;
using test::Shown;
using test::WaitFor;

// What the checks and Detect saw, on the dialog's thread; read once it has ended.
struct Seen {
  size_t otherChanges = 0;
  bool enabledDuringDetect = true;
  int detects = 0;
};
Seen seen;

const char* ModesProblem(const ModesRequest& request) {
  for (const ModeEntry& mode : request.modes) {
    if (mode.name.empty()) return "Name each mode.";
  }
  return nullptr;
}

const char* ChangeProblem(const ModesRequest& others, const ModeChangeEntry& change) {
  seen.otherChanges = others.changes.size();
  if (change.element >= others.firstZoneElement && change.level.empty()) return "Type a level.";
  return nullptr;
}

std::string Describe(const ModesRequest& request, const ModeChangeEntry& change) {
  std::string text = kModeChangeKindWords[static_cast<int>(change.kind)];
  if (change.kind == ModeChangeKind::Hold || change.kind == ModeChangeKind::Switch) {
    const bool named = change.mode > 0 && change.mode <= static_cast<int32_t>(request.modes.size());
    text += " " + (named ? request.modes[static_cast<size_t>(change.mode - 1)].name : "Default");
  }
  for (int32_t mode : change.cycle) text += " " + std::to_string(mode);
  return text + ": " + std::to_string(change.controller) + "/" + std::to_string(change.element) +
         "/" + change.level;
}

// Picks the first controller's second button, as if it had been pressed.
class PickingDetect final : public ModeSourceDetect {
 public:
  bool Detect(ModeChangeEntry& change) override {
    HWND shown = FindWindowA("#32770", "Mode change");
    seen.enabledDuringDetect = shown == nullptr || IsWindowEnabled(shown);
    ++seen.detects;
    change.controller = 0;
    change.element = 1;
    change.level = "30";
    return true;
  }
};

ModeChangeEntry Change(ModeChangeKind kind, int32_t mode, std::vector<int32_t> cycle,
                       int32_t element) {
  ModeChangeEntry change;
  change.kind = kind;
  change.mode = mode;
  change.cycle = std::move(cycle);
  change.controller = 0;
  change.element = element;
  return change;
}

ModesRequest ThreeModes() {
  ModesRequest request;
  request.modes = {{"Combat", 0, 1}, {"Landing", 1, 2}, {"Taxi", 2, 3}};
  request.changes = {Change(ModeChangeKind::Hold, 2, {}, 0),
                     Change(ModeChangeKind::Cycle, 1, {0, 2, 3}, 1),
                     Change(ModeChangeKind::Switch, 3, {}, 0)};
  request.controllers = {"Stick", "Throttle"};
  request.elements = {"Button 1", "Button 2", "X axis above"};
  request.firstZoneElement = 2;
  return request;
}

// The Modes dialog run on a thread of its own, and the keys a user presses in it.
class ModesDialogTest : public ::testing::Test {
 protected:
  void Open() {
    seen = Seen{};
    thread_.Start([this] {
      Win32ModesDialog dialog(GetModuleHandleA(nullptr), owner_);
      result_ = dialog.Run(
          request, {&ModesProblem, &ChangeProblem, &Describe, &AddMode, &RemoveMode}, detect_);
    });
    ASSERT_TRUE(WaitFor([&] { return (modes = Shown("Modes", nullptr)) != nullptr; }));
  }
  bool Ended() {
    EXPECT_TRUE(thread_.Join());
    return result_;
  }

  HWND Focus() const { return test::FocusOf(modes); }
  // A key goes to the focused control through the dialog's message loop, each handled before
  // the next.
  void Key(WPARAM key) { test::PressKey(modes, key); }
  void Alt(char letter) { test::PressAlt(modes, letter); }
  void Type(const std::string& text) { test::TypeText(modes, text); }
  bool FocusOn(HWND dialog, int id) {
    return WaitFor([&] { return Focus() == GetDlgItem(dialog, id); });
  }
  // The message box a dialog shows, with its own caption, dismissed.
  void ExpectProblemShown(HWND dialog, const char* caption) {
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (box = Shown(caption, dialog)) != nullptr; }));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays";
  }
  HWND Item(HWND dialog, int id) const { return GetDlgItem(dialog, id); }

  ModesRequest request = ThreeModes();
  HWND modes = nullptr;

 private:
  Win32MainWindow owner_;
  PickingDetect detect_;
  bool result_ = false;
  test::DialogThread thread_;  // last: a test that stopped half-way cancels what it still shows
};

TEST_F(ModesDialogTest, ModesAndChangesAreAddedRemovedAndEditedFromTheKeyboard) {
  ASSERT_NO_FATAL_FAILURE(Open());
  HWND list = Item(modes, IDC_MODES_LIST);
  HWND name = Item(modes, IDC_MODES_NAME);
  HWND changes = Item(modes, IDC_MODES_CHANGES);
  EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"Default", "Combat", "Landing", "Taxi"}));
  EXPECT_TRUE(IsDlgButtonChecked(modes, IDC_MODES_NOTICE));
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_LIST));
  EXPECT_EQ(test::WindowText(name), "Default");
  EXPECT_FALSE(IsWindowEnabled(name)) << "Default keeps its name";
  EXPECT_FALSE(IsWindowEnabled(Item(modes, IDC_MODES_PARENT)));
  EXPECT_FALSE(IsWindowEnabled(Item(modes, IDC_MODES_REMOVE)));

  // Landing goes: Taxi takes its number and falls back to Combat, Landing's own parent; a change
  // to Landing goes to Default, and a cycle leaves it out.
  Key(VK_DOWN);
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return test::WindowText(name) == "Landing"; }));
  Alt('m');
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).size() == 3; }));
  EXPECT_EQ(ListTexts(list), (std::vector<std::string>{"Default", "Combat", "Taxi"}));
  EXPECT_EQ(test::WindowText(name), "Taxi");
  EXPECT_EQ(ComboText(Item(modes, IDC_MODES_PARENT)), "Combat");
  EXPECT_EQ(ListTexts(changes),
            (std::vector<std::string>{"hold Default: 0/0/50", "cycle 0 2: 0/1/50",
                                      "switch Taxi: 0/0/50"}));

  // A new mode, named as typed, whose parent is Combat.
  Alt('a');
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_NAME));
  EXPECT_EQ(test::WindowText(name), "Mode 3");
  Type("Hover");
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).back() == "Hover"; }));
  Alt('p');
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_PARENT));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return ComboText(Item(modes, IDC_MODES_PARENT)) == "Combat"; }));

  // A change: switch to Hover from the throttle's zone; without a level it is refused, the
  // focus on the level.
  Alt('c');
  HWND change = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (change = Shown("Mode change", modes)) != nullptr; }));
  ASSERT_TRUE(FocusOn(change, IDC_MODE_CHANGE_KIND));
  Key(VK_DOWN);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Item(change, IDC_MODE_CHANGE_MODE)); }));
  EXPECT_FALSE(IsWindowEnabled(Item(change, IDC_MODE_CHANGE_CYCLE)));
  EXPECT_FALSE(IsWindowEnabled(Item(change, IDC_MODE_CHANGE_LEVEL))) << "no zone yet";
  Alt('m');
  ASSERT_TRUE(FocusOn(change, IDC_MODE_CHANGE_MODE));
  Key(VK_DOWN);
  Key(VK_DOWN);
  Alt('o');
  ASSERT_TRUE(FocusOn(change, IDC_MODE_CHANGE_CONTROLLER));
  Type("t");
  Alt('s');
  ASSERT_TRUE(FocusOn(change, IDC_MODE_CHANGE_SOURCE));
  Type("x");
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(Item(change, IDC_MODE_CHANGE_LEVEL)); }));
  Alt('l');
  ASSERT_TRUE(FocusOn(change, IDC_MODE_CHANGE_LEVEL));
  Key(VK_DELETE);
  ASSERT_TRUE(
      WaitFor([&] { return test::WindowText(Item(change, IDC_MODE_CHANGE_LEVEL)).empty(); }));
  Key(VK_RETURN);
  ASSERT_NO_FATAL_FAILURE(ExpectProblemShown(change, "Mode change"));
  EXPECT_TRUE(FocusOn(change, IDC_MODE_CHANGE_LEVEL));
  Type("75");
  Key(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return ListTexts(changes).size() == 4; }));
  EXPECT_EQ(ListTexts(changes).back(), "switch Hover: 1/2/75");
  EXPECT_EQ(seen.otherChanges, 3u);

  // Editing it: Detect picks the stick's second button, which takes no level; the change is
  // checked against the others only.
  Alt('e');
  ASSERT_TRUE(WaitFor([&] { return (change = Shown("Mode change", modes)) != nullptr; }));
  EXPECT_EQ(ComboText(Item(change, IDC_MODE_CHANGE_KIND)), "switch");
  EXPECT_EQ(ComboText(Item(change, IDC_MODE_CHANGE_MODE)), "Hover");
  EXPECT_EQ(ComboText(Item(change, IDC_MODE_CHANGE_CONTROLLER)), "Throttle");
  EXPECT_EQ(ComboText(Item(change, IDC_MODE_CHANGE_SOURCE)), "X axis above");
  EXPECT_EQ(test::WindowText(Item(change, IDC_MODE_CHANGE_LEVEL)), "75");
  Alt('d');
  ASSERT_TRUE(
      WaitFor([&] { return ComboText(Item(change, IDC_MODE_CHANGE_SOURCE)) == "Button 2"; }));
  EXPECT_EQ(ComboText(Item(change, IDC_MODE_CHANGE_CONTROLLER)), "Stick");
  EXPECT_FALSE(IsWindowEnabled(Item(change, IDC_MODE_CHANGE_LEVEL)));
  EXPECT_TRUE(IsWindowEnabled(change));
  EXPECT_TRUE(FocusOn(change, IDC_MODE_CHANGE_DETECT));
  PostMessageA(change, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return ListTexts(changes).back() == "switch Hover: 0/1/30"; }));

  // The first change goes.
  Alt('h');
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_CHANGES));
  Key(VK_HOME);
  Alt('v');
  ASSERT_TRUE(WaitFor([&] { return ListTexts(changes).size() == 3; }));
  Alt('s');
  ASSERT_TRUE(WaitFor([&] { return !IsDlgButtonChecked(modes, IDC_MODES_NOTICE); }));

  // A mode without a name is refused on OK, the dialog staying; named again, OK ends it.
  Alt('o');
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_LIST));
  Key(VK_END);
  Alt('n');
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_NAME));
  Key(VK_DELETE);
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).back().empty(); }));
  Key(VK_RETURN);
  ASSERT_NO_FATAL_FAILURE(ExpectProblemShown(modes, "Modes"));
  ASSERT_TRUE(FocusOn(modes, IDC_MODES_NAME));
  Type("Hover");
  ASSERT_TRUE(WaitFor([&] { return ListTexts(list).back() == "Hover"; }));
  Key(VK_RETURN);
  ASSERT_TRUE(Ended());

  EXPECT_FALSE(seen.enabledDuringDetect) << "the change's dialog waits for Detect";
  EXPECT_EQ(seen.detects, 1);
  EXPECT_EQ(seen.otherChanges, 3u) << "an edited change is not checked against itself";
  EXPECT_FALSE(request.notice);
  ASSERT_EQ(request.modes.size(), 3u);
  // Each keeps the number it had when the dialog opened; the new one has none.
  const ModeEntry modesNow[] = {{"Combat", 0, 1}, {"Taxi", 1, 3}, {"Hover", 1, 0}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(request.modes[i].name, modesNow[i].name);
    EXPECT_EQ(request.modes[i].parent, modesNow[i].parent);
    EXPECT_EQ(request.modes[i].was, modesNow[i].was);
  }
  ASSERT_EQ(request.changes.size(), 3u);
  EXPECT_EQ(request.changes[0].cycle, (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(request.changes[1].mode, 2);
  const ModeChangeEntry& added = request.changes[2];
  EXPECT_EQ(added.kind, ModeChangeKind::Switch);
  EXPECT_EQ(added.mode, 3);
  EXPECT_EQ(added.controller, 0);
  EXPECT_EQ(added.element, 1);
  EXPECT_EQ(added.level, "30");
}

// Cancel ends the dialog leaving the request as it was given, whatever was done meanwhile.
TEST_F(ModesDialogTest, CancelLeavesTheRequestAsGiven) {
  ASSERT_NO_FATAL_FAILURE(Open());
  Alt('a');
  ASSERT_TRUE(WaitFor([&] { return ListTexts(Item(modes, IDC_MODES_LIST)).size() == 5; }));
  Key(VK_ESCAPE);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(request.modes.size(), 3u);
  EXPECT_EQ(request.changes.size(), 3u);
  EXPECT_EQ(request.changes[0].mode, 2);
  EXPECT_TRUE(request.notice);
}

}  // namespace
}  // namespace zevra
