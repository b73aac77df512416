// The real ZevraMix.exe with the simulated driver, out of the way behind a game: a quoted settings
// file name on the command line, a settings file dropped on the window, the notification area
// while minimised, a minimised start, and the sheet of the set-up written and opened.
#include "ProgramWithDriver.h"
// After windows.h, which the fixtures include first: the shell's declarations build on it.
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/win32/MixerMessages.h"

namespace {

using namespace zevra::test;

constexpr UINT kMixerTray = WM_USER + 3;
constexpr WPARAM kTrayExitCommand = 40002;

// A settings file in a folder whose name has a space, binding the stick's X to the virtual X.
class SettingsFileWithASpace {
 public:
  explicit SettingsFileWithASpace(const std::string& stickGuid) {
    char temporary[MAX_PATH] = {};
    GetTempPathA(sizeof temporary, temporary);
    folder_ = std::string(temporary) + "zevra mix " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder_.c_str(), nullptr);
    path_ = folder_ + "\\Flight Set.ini";
    std::ofstream(path_, std::ios::binary)
        << "[ZevraMix]\r\nUpdateInterval=10\r\nAxis1AxisIndex=0\r\nAxis1JoyGUID=" << stickGuid
        << "\r\n";
  }
  ~SettingsFileWithASpace() {
    DeleteFileA(path_.c_str());
    RemoveDirectoryA(folder_.c_str());
  }
  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

std::string GuidOf(const std::string& name) {
  for (const auto& listed : zevra::simulator::ListAttachedControllers()) {
    if (listed.name == name) return listed.guid;
  }
  return {};
}

// Drops files on the window as the shell does: a DROPFILES block (the names, each
// zero-terminated, then one more zero) that the program's DragQueryFile reads in its own memory.
bool DropFiles(DWORD process, HWND window, const std::vector<std::string>& names) {
  std::string block(sizeof(DROPFILES), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = FALSE;
  std::memcpy(&block[0], &header, sizeof header);
  for (const std::string& name : names) block += name + '\0';
  block += '\0';
  HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process);
  if (target == nullptr) return false;
  void* remote = VirtualAllocEx(target, nullptr, block.size(), MEM_COMMIT, PAGE_READWRITE);
  const bool written = remote != nullptr && WriteProcessMemory(target, remote, block.data(),
                                                               block.size(), nullptr) != FALSE;
  CloseHandle(target);
  return written &&
         PostMessageA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0) != FALSE;
}

// True when the window has its icon in the notification area: only an icon that is there can be
// changed.
bool HasTrayIcon(HWND window) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uID = 1;
  data.uFlags = NIF_TIP;
  lstrcpynA(data.szTip, "ZevraMix: virtual joystick 1", sizeof data.szTip);
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// While it lives, a page (.html) opens with reg.exe, which notes the path it was given in
// HKCU\Software\ZevraMixTest, instead of a browser; the prefix's own association comes back after.
class PageOpenerThatNotes {
 public:
  PageOpenerThatNotes() {
    RegDeleteKeyA(HKEY_CURRENT_USER, kNoteKey);
    char old[256] = {};
    LONG size = sizeof old;
    hadOld_ = RegQueryValueA(HKEY_CLASSES_ROOT, ".html", old, &size) == ERROR_SUCCESS;
    old_ = old;
    RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, kClass, 0);
    const std::string command =
        "C:\\windows\\system32\\reg.exe add HKCU\\Software\\ZevraMixTest /v Opened /d \"%1\" /f";
    RegSetValueA(HKEY_CLASSES_ROOT, "ZevraMixTestPage\\shell\\open\\command", REG_SZ,
                 command.c_str(), 0);
  }
  ~PageOpenerThatNotes() {
    if (hadOld_) {
      RegSetValueA(HKEY_CLASSES_ROOT, ".html", REG_SZ, old_.c_str(), 0);
    } else {
      RegDeleteKeyA(HKEY_CLASSES_ROOT, ".html");
    }
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ZevraMixTestPage\\shell\\open\\command");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ZevraMixTestPage\\shell\\open");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ZevraMixTestPage\\shell");
    RegDeleteKeyA(HKEY_CLASSES_ROOT, "ZevraMixTestPage");
    RegDeleteKeyA(HKEY_CURRENT_USER, kNoteKey);
  }
  // The path the shell opened, once it has; empty before.
  static std::string Opened() {
    char path[MAX_PATH * 2] = {};
    DWORD size = sizeof path;
    if (RegGetValueA(HKEY_CURRENT_USER, kNoteKey, "Opened", RRF_RT_REG_SZ, nullptr, path, &size) !=
        ERROR_SUCCESS) {
      return {};
    }
    return path;
  }

 private:
  static constexpr const char* kNoteKey = "Software\\ZevraMixTest";
  static constexpr const char* kClass = "ZevraMixTestPage";
  bool hadOld_ = false;
  std::string old_;
};

class OutOfTheWayTest : public ProgramWithControllersTest {
 protected:
  void ExpectTheStickFeedsX(int32_t value) {
    Move(0, value, 16384, 0);
    EXPECT_TRUE(WaitFor([&] {
      Received(0);
      return SentAxis(*report, 0) == value;
    })) << SentAxis(*report, 0);
  }
  void StartAgain(const std::string& tail, WORD showState = SW_SHOWDEFAULT) {
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD code = 1;
    ASSERT_TRUE(run->Ends(&code));
    run = std::make_unique<ProgramRun>(tail, showState);
    window = WaitForWindow(run->Id(), kTitle1, showState != SW_SHOWDEFAULT);
    ASSERT_NE(window, nullptr);
  }
};

TEST_F(OutOfTheWayTest, AQuotedNameWithASpaceOnTheCommandLineLoads) {
  const SettingsFileWithASpace file(GuidOf("Flight Stick"));
  StartAgain("\"" + file.Path() + "\"");
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000) == "Flight Stick"; }));
  EXPECT_EQ(ControlText(window, 1083), "10");
  ExpectTheStickFeedsX(4444);
}

TEST_F(OutOfTheWayTest, ADroppedFileLoadsAndTwoChangeNothing) {
  const SettingsFileWithASpace file(GuidOf("Flight Stick"));
  ASSERT_TRUE(DropFiles(run->Id(), window, {file.Path(), file.Path()}));
  HWND refusal = WaitForWindow(run->Id(), "ZevraMix");
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(MessageBoxText(refusal).rfind("Drop one settings file at a time.", 0), 0u)
      << MessageBoxText(refusal);
  PostMessageA(refusal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(refusal); }));
  EXPECT_EQ(Selected(window, 1000), "") << "nothing changed";
  EXPECT_EQ(ControlText(window, 1083), "25");

  ASSERT_TRUE(DropFiles(run->Id(), window, {file.Folder()}));
  refusal = WaitForWindow(run->Id(), "ZevraMix");
  ASSERT_NE(refusal, nullptr) << "a folder is no settings file";
  PostMessageA(refusal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(refusal); }));

  ASSERT_TRUE(DropFiles(run->Id(), window, {file.Path()}));
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000) == "Flight Stick"; }));
  EXPECT_EQ(ControlText(window, 1083), "10");
  ExpectTheStickFeedsX(5555);
}

TEST_F(OutOfTheWayTest, MinimisedItWaitsInTheNotificationAreaAndKeepsSending) {
  ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
  EXPECT_TRUE(HasTrayIcon(window));
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 5; })) << "still sending";

  PostMessageA(window, kMixerTray, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; })) << "a double click";
  EXPECT_TRUE(WaitFor([&] { return !HasTrayIcon(window); }));

  ASSERT_TRUE(PostMessageA(window, WM_SYSCOMMAND, SC_MINIMIZE, 0));
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
  PostMessageA(window, kMixerTray, 1, WM_RBUTTONUP);  // the icon's menu
  HWND menu = nullptr;
  EXPECT_TRUE(WaitFor([&] {
    menu = FindWindowA("#32768", nullptr);
    return menu != nullptr && IsWindowVisible(menu);
  })) << "the menu shows";
  PostMessageA(window, WM_CANCELMODE, 0, 0);
  ASSERT_TRUE(WaitUntilIdle(window));
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(kTrayExitCommand, 0), 0);  // its "E&xit"
  ConfirmExit();
}

TEST_F(OutOfTheWayTest, AMinimisedStartComesUpHiddenAndSending) {
  const SettingsFileWithASpace file(GuidOf("Flight Stick"));
  StartAgain("\"" + file.Path() + "\"", SW_SHOWMINNOACTIVE);
  // The icon comes at the end of the initialisation; once the window thread answers after that,
  // the dialog's own first showing (when its queue first runs empty) is over too.
  ASSERT_TRUE(WaitFor([&] { return HasTrayIcon(window); }));
  ASSERT_TRUE(WaitUntilIdle(window));
  Sleep(200);
  EXPECT_FALSE(IsWindowVisible(window));
  ExpectTheStickFeedsX(6666);
  PostMessageA(window, kMixerTray, 1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(window) != FALSE; }));
  EXPECT_EQ(Selected(window, 1000), "Flight Stick") << "the settings file was loaded";
}

// "Print sheet..." writes the page of the set-up in the window beside its file, named after it,
// and asks the shell to open that file, that one path and nothing else.
TEST_F(OutOfTheWayTest, PrintSheetWritesThePageBesideTheSetupAndOpensIt) {
  const std::string stick = GuidOf("Flight Stick");
  ASSERT_FALSE(stick.empty());
  const SettingsFileWithASpace file(stick);
  const PageOpenerThatNotes opener;
  StartAgain("\"" + file.Path() + "\"");
  const std::string page = file.Folder() + "\\Flight Set.html";
  PostMessageA(window, WM_SYSCOMMAND, zevra::kPrintSheetCommand, 0);
  EXPECT_TRUE(WaitFor([&] { return !PageOpenerThatNotes::Opened().empty(); }))
      << "the shell was not asked to open the page";
  EXPECT_EQ(PageOpenerThatNotes::Opened(), page);
  const std::string text = FileText(page);
  EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("<h1>Flight Set</h1>"), std::string::npos);
  EXPECT_NE(text.find("<h2>Flight Stick</h2>"), std::string::npos);
  EXPECT_NE(text.find("Virtual joystick 1: X Axis"), std::string::npos);
  ExpectTheStickFeedsX(7777);  // the feed went on
  DeleteFileA(page.c_str());
}

}  // namespace
