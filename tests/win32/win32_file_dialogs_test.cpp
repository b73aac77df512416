// The set-up's file dialogs as Windows shows them: INI files first among the filters, ".ini"
// added to a name typed without one, a question before a file is replaced, and an open that
// takes only a file that exists.
#include <windows.h>
// windows.h first: the dialog IDs build on its types.
#include <dlgs.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "DialogDriver.h"
#include "WaitFor.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32MainWindow.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::WaitFor;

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
    thread_.Start([this, save, start] {
      Win32FileDialogs dialogs(window_);
      chosen_ = save ? dialogs.ChooseSetupToSave(start) : dialogs.ChooseSetupToOpen(start);
    });
  }
  std::optional<std::string> Chosen() {
    EXPECT_TRUE(thread_.Join());
    return chosen_;
  }
  std::string Folder() const {
    char folder[MAX_PATH] = {};
    GetTempPathA(sizeof folder, folder);
    return folder;
  }

 private:
  Win32MainWindow window_;
  std::optional<std::string> chosen_;
  test::DialogThread thread_;  // last: it ends the dialog before the rest goes
};

TEST_F(FileDialogsTest, ASaveListsIniFilesFirstAndAddsTheirExtension) {
  const std::string name = "zevramix-dialogs-" + std::to_string(GetCurrentProcessId());
  Run(true, Folder() + name);
  HWND dialog = test::ShownDialog("Save As");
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
  HWND dialog = test::ShownDialog("Save As");
  ASSERT_NE(dialog, nullptr);
  Answer(dialog, path);
  HWND asked = test::ShownDialog(nullptr, dialog);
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
  HWND dialog = test::ShownDialog("Open");
  ASSERT_NE(dialog, nullptr);
  Answer(dialog, missing);
  HWND said = test::ShownDialog(nullptr, dialog);
  ASSERT_NE(said, nullptr) << "a file that is not there is refused";
  PostMessageA(said, WM_COMMAND, IDOK, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(said); }));
  EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays";
  PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(Chosen().has_value());
}

}  // namespace
}  // namespace zevra
