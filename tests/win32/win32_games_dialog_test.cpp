// The real Games dialog from its template: the first rule added checks "Switch set-ups for
// games", so that a new user's rule is followed; a later one leaves the box as the user set it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "../res/resource.h"
#include "WaitFor.h"
#include "platform/win32/Win32GamesDialog.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {
namespace {

using test::WaitFor;

const char* NoProblem(const GameRuleChoice&) {
  return nullptr;
}

HWND Shown(const char* title) {
  for (HWND at = FindWindowExA(nullptr, nullptr, "#32770", title); at != nullptr;
       at = FindWindowExA(nullptr, at, "#32770", title)) {
    if (IsWindowVisible(at)) return at;
  }
  return nullptr;
}

class GamesDialogTest : public ::testing::Test {
 protected:
  // Runs the dialog on a thread of its own until OK.
  void Open() {
    thread_ = std::thread([this] {
      Win32GamesDialog dialog(GetModuleHandleA(nullptr), owner_);
      result_ = dialog.Run(request, &NoProblem);
      ended_ = true;
    });
    ASSERT_TRUE(WaitFor([&] { return (games = Shown("Games")) != nullptr; }));
  }
  // Add, a program and a set-up typed, OK.
  void AddRule(const char* program, const char* setup) {
    PostMessageA(games, WM_COMMAND, IDC_GAMES_ADD, 0);
    HWND add = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (add = Shown("Add a game")) != nullptr; }));
    SetDlgItemTextA(add, IDC_GAME_PROGRAM, program);
    SetDlgItemTextA(add, IDC_GAME_SETUP, setup);
    PostMessageA(add, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindow(add); }));
  }
  bool SwitchChecked() { return IsDlgButtonChecked(games, IDC_GAMES_SWITCH) == BST_CHECKED; }
  bool Ok() {
    PostMessageA(games, WM_COMMAND, IDOK, 0);
    thread_.join();
    return result_;
  }
  void TearDown() override {
    if (!thread_.joinable()) return;
    while (!ended_) {
      if (HWND add = Shown("Add a game")) PostMessageA(add, WM_COMMAND, IDCANCEL, 0);
      PostMessageA(games, WM_COMMAND, IDCANCEL, 0);
      Sleep(50);
    }
    thread_.join();
  }

  GamesRequest request;
  HWND games = nullptr;

 private:
  Win32MainWindow owner_;
  std::thread thread_;
  std::atomic<bool> ended_{false};
  bool result_ = false;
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
