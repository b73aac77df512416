// The real "Check set-up" dialog from its template, run on a thread of its own and driven from
// the keyboard: the list first, Alt+C copies the text to the clipboard, Tab reaches Copy and
// Close, Enter (the default button) and Escape close it.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "../res/resource.h"
#include "DialogDriver.h"
#include "WaitFor.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32SetupCheckDialog.h"

namespace zevra {
namespace {

using test::WaitFor;

// Two threads take part in each test: Open starts one that creates the dialog and stays in Show
// until it closes, while the test's own thread finds the window and sends it keys and messages.
// They share only the window handle and the ended_ flag, so each effect of a key is waited for and
// not read at once. A test normally finishes through Ends, and TearDown closes a dialog that a
// failed check left open.
const std::vector<SetupCheckLine> kLines = {
    {CheckMark::Good, "The driver's bus is found and lists 2 virtual joysticks: 1, 2."},
    {CheckMark::Problem, "Controller \"Pedals\" is missing: plug it in."},
    {CheckMark::Note, "HidHide is not installed."}};
// This text is unlike kLines, so the clipboard check proves that Copy takes the string given to
// Show and does not build one from the list.
const char kCopyText[] = "[ok] one\r\n[!!] two\r\n";

// An empty result also stands for a clipboard that another window holds open, so callers ask again
// through WaitFor. The data handle stays the clipboard's: the text is copied out before
// CloseClipboard, and the handle is not freed.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  HANDLE data = GetClipboardData(CF_TEXT);
  if (data != nullptr) {
    const char* bytes = static_cast<const char*>(GlobalLock(data));
    if (bytes != nullptr) text = bytes;
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

class SetupCheckDialogTest : public ::testing::Test {
 protected:
  void Open() {
    thread_ = std::thread([this] {
      Win32SetupCheckDialog dialog(GetModuleHandleA(nullptr), owner_);
      dialog.Show(kLines, kCopyText);
      ended_ = true;
    });
    // Waiting for visibility as well as existence matters, as the window can be found before it is
    // shown and able to take the focus.
    ASSERT_TRUE(WaitFor([&] {
      dialog_ = FindWindowA("#32770", "Check set-up");
      return dialog_ != nullptr && IsWindowVisible(dialog_);
    }));
  }
  void TearDown() override {
    if (!thread_.joinable()) return;
    // The thread must end before thread_ is destroyed, since destroying a joinable std::thread
    // ends the program. Cancel is posted again every 50 ms until Show has returned.
    while (!ended_) {
      PostMessageA(dialog_, WM_COMMAND, IDCANCEL, 0);
      Sleep(50);
    }
    thread_.join();
  }
  HWND Focus() const { return test::FocusOf(dialog_); }
  void Key(WPARAM key) { test::PressKey(dialog_, key); }
  void Alt(char letter) { test::PressAlt(dialog_, letter); }
  // The dialog handles keys on its own thread, so the focus moves some time after the key is sent.
  bool FocusOn(int id) {
    return WaitFor([&] { return Focus() == GetDlgItem(dialog_, id); });
  }
  // On a timeout the thread stays joinable, which leaves the closing to TearDown. On success it is
  // joined here and TearDown has nothing to do.
  bool Ends() {
    if (!WaitFor([&] { return ended_.load(); })) return false;
    thread_.join();
    return true;
  }

  Win32MainWindow owner_;
  HWND dialog_ = nullptr;
  std::thread thread_;
  std::atomic<bool> ended_{false};
};

TEST_F(SetupCheckDialogTest, ShowsEachLineWithItsMarkAndCopiesTheText) {
  Open();
  HWND list = GetDlgItem(dialog_, IDC_CHECK_LIST);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    char text[300] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    shown.emplace_back(text);
  }
  // A tab parts the mark from the text: Good gives "OK", Problem "!!" and Note "--".
  EXPECT_EQ(shown, (std::vector<std::string>{
                       "OK\tThe driver's bus is found and lists 2 virtual joysticks: 1, 2.",
                       "!!\tController \"Pedals\" is missing: plug it in.",
                       "--\tHidHide is not installed."}));
  EXPECT_TRUE(FocusOn(IDC_CHECK_LIST)) << "the list first";
  char copy[32] = {};
  GetDlgItemTextA(dialog_, IDC_CHECK_COPY, copy, sizeof copy);
  EXPECT_STREQ(copy, "&Copy");
  Alt('c');
  EXPECT_TRUE(WaitFor([] { return ClipboardText() == kCopyText; })) << ClipboardText();
  EXPECT_TRUE(IsWindowVisible(dialog_)) << "Copy leaves the dialog open";
  Key(VK_ESCAPE);
  EXPECT_TRUE(Ends());
}

TEST_F(SetupCheckDialogTest, TabReachesCopyAndCloseAndEnterCloses) {
  Open();
  ASSERT_TRUE(FocusOn(IDC_CHECK_LIST));
  Key(VK_TAB);
  EXPECT_TRUE(FocusOn(IDC_CHECK_COPY));
  Key(VK_TAB);
  EXPECT_TRUE(FocusOn(IDOK));
  Key(VK_TAB);
  EXPECT_TRUE(FocusOn(IDC_CHECK_LIST)) << "round again";
  Key(VK_RETURN);  // the default button, Close
  EXPECT_TRUE(Ends());
}

}  // namespace
}  // namespace zevra
