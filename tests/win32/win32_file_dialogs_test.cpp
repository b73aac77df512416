// The set-up's file dialogs as Windows shows them: INI files first among the filters, ".ini"
// added to a name typed without one, a question before a file is replaced, and an open that
// takes only a file that exists.
#include <windows.h>
// windows.h first: the dialog IDs build on its types.
#include <dlgs.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "WaitFor.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32MainWindow.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::WaitFor;

// A dialog or box of this process shown now with this title (any, for null), other than `other`.
HWND Shown(const char* title, HWND other = nullptr) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND at = FindWindowExA(nullptr, nullptr, "#32770", title); at != nullptr;
         at = FindWindowExA(nullptr, at, "#32770", title)) {
      DWORD process = 0;
      GetWindowThreadProcessId(at, &process);
      if (at != other && IsWindowVisible(at) && process == GetCurrentProcessId()) {
        found = at;
        return true;
      }
    }
    return false;
  });
  return found;
}

std::string ComboItem(HWND combo, int at) {
  char text[256] = {};
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
  return text;
}

// Types the name into the dialog's name box and presses OK.
void Answer(HWND dialog, const std::string& name) {
  HWND box = GetDlgItem(dialog, cmb13);
  if (box == nullptr) box = GetDlgItem(dialog, edt1);
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

class FileDialogsTest : public ::testing::Test {
 protected:
  // Runs one dialog on a thread of its own, as the window thread would.
  void Run(bool save, const std::string& start) {
    thread_ = std::thread([this, save, start] {
      dialogThread_ = GetCurrentThreadId();
      Win32FileDialogs dialogs(window_);
      chosen_ = save ? dialogs.ChooseSetupToSave(start) : dialogs.ChooseSetupToOpen(start);
      ended_ = true;
    });
  }
  std::optional<std::string> Chosen() {
    thread_.join();
    return chosen_;
  }
  // A test that stopped half-way cancels whatever the dialog's thread still shows.
  void TearDown() override {
    if (!thread_.joinable()) return;
    while (!ended_) {
      EnumThreadWindows(
          dialogThread_,
          [](HWND window, LPARAM) {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
          },
          0);
      Sleep(50);
    }
    thread_.join();
  }
  std::string Folder() const {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
  }

 private:
  Win32MainWindow window_;
  std::thread thread_;
  std::atomic<DWORD> dialogThread_{0};
  std::atomic<bool> ended_{false};
  std::optional<std::string> chosen_;
};

TEST_F(FileDialogsTest, ASaveListsIniFilesFirstAndAddsTheirExtension) {
  const std::string name = "zevramix-dialogs-" + std::to_string(GetCurrentProcessId());
  Run(true, Folder() + name);
  HWND dialog = Shown("Save As");
  ASSERT_NE(dialog, nullptr);
  HWND filters = GetDlgItem(dialog, cmb1);
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(ComboItem(filters, 0), "INI Files");
  EXPECT_EQ(ComboItem(filters, 1), "All files");
  Answer(dialog, Folder() + name);
  const std::optional<std::string> chosen = Chosen();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, Folder() + name + ".ini");
}

TEST_F(FileDialogsTest, ASaveOverAFileAsksFirst) {
  const std::string path =
      Folder() + "zevramix-replace-" + std::to_string(GetCurrentProcessId()) + ".ini";
  test::WriteWholeFile(path, "[ZevraMix]\r\n");
  Run(true, path);
  HWND dialog = Shown("Save As");
  ASSERT_NE(dialog, nullptr);
  Answer(dialog, path);
  HWND asked = Shown(nullptr, dialog);
  ASSERT_NE(asked, nullptr) << "asked before the file is replaced";
  PostMessageA(asked, WM_COMMAND, IDYES, 0);
  const std::optional<std::string> chosen = Chosen();
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, path);
  std::remove(path.c_str());
}

TEST_F(FileDialogsTest, AnOpenTakesOnlyAFileThatExistsAndACancelChoosesNothing) {
  const std::string missing =
      Folder() + "zevramix-missing-" + std::to_string(GetCurrentProcessId()) + ".ini";
  Run(false, "");
  HWND dialog = Shown("Open");
  ASSERT_NE(dialog, nullptr);
  Answer(dialog, missing);
  HWND said = Shown(nullptr, dialog);
  ASSERT_NE(said, nullptr) << "a file that is not there is refused";
  PostMessageA(said, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(said); }));
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(Chosen().has_value());
}

}  // namespace
}  // namespace zevra
