// The real Games dialog from its template: the first rule added checks "Switch set-ups for
// games", so that a new user's rule is followed; a later one leaves the box as the user set it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../res/resource.h"
#include "DialogDriver.h"
#include "WaitFor.h"
#include "app/games/GameFollowing.h"
#include "platform/win32/Win32GamesDialog.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {
namespace {

using test::WaitFor;

const char* NoProblem(const GameRuleChoice&) {
  return nullptr;
}

class GamesDialogTest : public ::testing::Test {
 protected:
  // Runs the dialog on a thread of its own until OK.
  void Open() {
    thread_.Start([this] {
      Win32GamesDialog dialog(GetModuleHandleA(nullptr), owner_);
      result_ = dialog.Run(request, {&NoProblem, &AddGameRule});
    });
    ASSERT_TRUE((games = test::ShownDialog("Games")) != nullptr);
  }
  // Add, a program and a set-up typed, OK.
  void AddRule(const char* program, const char* setup) {
    PostMessageA(games, WM_COMMAND, IDC_GAMES_ADD, 0);
    HWND add = test::ShownDialog("Add a game");
    ASSERT_NE(add, nullptr);
    SetDlgItemTextA(add, IDC_GAME_PROGRAM, program);
    SetDlgItemTextA(add, IDC_GAME_SETUP, setup);
    PostMessageA(add, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(add); }));
  }
  bool SwitchChecked() { return IsDlgButtonChecked(games, IDC_GAMES_SWITCH) == BST_CHECKED; }
  bool Ok() {
    PostMessageA(games, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(thread_.Join());
    return result_;
  }

  GamesRequest request;
  HWND games = nullptr;

 private:
  Win32MainWindow owner_;
  bool result_ = false;
  test::DialogThread thread_;  // last: it ends the dialog before the rest goes
};

TEST_F(GamesDialogTest, TheFirstRuleAddedChecksSwitching) {
  Open();
  EXPECT_FALSE(SwitchChecked());
  AddRule("DCS.exe", "C:\\Games\\Flight.ini");
  EXPECT_TRUE(SwitchChecked()) << "a first rule is meant to switch";
  ASSERT_TRUE(Ok());
  EXPECT_TRUE(request.switching);
  ASSERT_EQ(request.rules.size(), 1u);
  EXPECT_EQ(request.rules[0].program, "DCS.exe");
}

TEST_F(GamesDialogTest, ALaterRuleLeavesSwitchingAsTheUserSetIt) {
  request.rules = {{"DCS.exe", "C:\\Games\\Flight.ini", false}};
  Open();
  AddRule("Race.exe", "C:\\Games\\Race.ini");
  EXPECT_FALSE(SwitchChecked());
  ASSERT_TRUE(Ok());
  EXPECT_FALSE(request.switching);
  EXPECT_EQ(request.rules.size(), 2u);
}

}  // namespace
}  // namespace zevra
