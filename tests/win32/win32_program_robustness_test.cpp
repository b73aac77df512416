// The real ZevraMix.exe with the simulated driver, on the paths where a program can lose data or
// crash: status messages posted by another program, a save that cannot be written, the close
// question from the system menu, Enter in the interval box, the status line behind the About box.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "ProgramWithDriver.h"
#include "platform/portable/FileWriteSteps.h"

namespace {

using namespace zevra::test;

constexpr UINT kMixerStatus = WM_USER + 1;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A message box of the process with this caption whose text begins with `text`.
HWND WaitForBox(DWORD process, const char* caption, const std::string& text,
                DWORD boundMs = 20000) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND at = GetTopWindow(nullptr); at != nullptr; at = GetWindow(at, GW_HWNDNEXT)) {
          DWORD owner = 0;
          GetWindowThreadProcessId(at, &owner);
          if (owner == process && IsWindowVisible(at) && WindowText(at) == caption &&
              MessageBoxText(at).rfind(text, 0) == 0) {
            found = at;
            return true;
          }
        }
        return false;
      },
      boundMs);
  return found;
}

// The mean gap between the last records the unit received, in milliseconds.
double MeanPeriodMs(const ZevraSimUnitReport& report) {
  if (report.historyCount < 2 || report.frequency <= 0) return 0;
  const int64_t span = report.timestamps[report.historyCount - 1] - report.timestamps[0];
  return 1000.0 * static_cast<double>(span) / static_cast<double>(report.frequency) /
         static_cast<double>(report.historyCount - 1);
}

TEST_F(ProgramWithDriverTest, StatusMessagesFromAnotherProgramAreIgnored) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  for (const LPARAM forged : {LPARAM{0x1234567}, LPARAM{1}}) {
    ASSERT_TRUE(PostMessageA(window, kMixerStatus, 0, forged));
  }
  ASSERT_TRUE(WaitUntilIdle(window)) << "the window thread handled them and answers";
  DWORD code = 0;
  EXPECT_FALSE(run->Ends(&code, 0)) << "still running";
  EXPECT_EQ(Status(), kSending);
  ASSERT_TRUE(simulator.FailUnit(0, kStatusDeviceNotConnected, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == "Error 1167 updating joystick"; })) << Status();
  ASSERT_TRUE(simulator.FailUnit(0, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == kSending; })) << Status();
}

TEST_F(ProgramWithDriverTest, ASaveThatCannotBeWrittenSaysSoAndLeavesTheFileAsItWas) {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string file =
      std::string(folder) + "zevramix-locked-" + std::to_string(GetCurrentProcessId()) + ".ini";
  const std::string old = "; the user's own\r\n[ZevraMix]\r\nUpdateInterval=40\r\n";
  std::ofstream(file, std::ios::binary) << old;
  // Where the new text would be written stands a folder: the save cannot write a new file. It is
  // the program's first whole-file write.
  const std::string blocker = zevra::NewFilePathFor(file, run->Id(), 1);
  ASSERT_TRUE(CreateDirectoryA(blocker.c_str(), nullptr));

  Click(window, 1020);
  HWND dialog = WaitForWindow(run->Id(), "Save As");
  ASSERT_NE(dialog, nullptr);
  HWND nameBox =
      GetDlgItem(dialog, cmb13) != nullptr ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
  SendMessageA(nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(file.c_str()));
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  // The dialog asks before it replaces the file (Wine words it "File already exists.").
  HWND replace = WaitForBox(run->Id(), "Error", "File already exists");
  ASSERT_NE(replace, nullptr);
  PostMessageA(replace, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);

  HWND error = WaitForBox(run->Id(), "Error", "Cannot write .ini file");
  ASSERT_NE(error, nullptr) << "the failed save is said";
  EXPECT_EQ(MessageBoxText(error), "Cannot write .ini file");
  EXPECT_EQ(GetDlgItem(error, IDCANCEL), nullptr) << "an OK button alone";
  PostMessageA(error, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(error); }));
  EXPECT_EQ(FileBytes(file), old) << "the file is byte for byte as it was";
  RemoveDirectoryA(blocker.c_str());
  DeleteFileA(file.c_str());
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 2; })) << "still sending";
}

TEST_F(ProgramWithDriverTest, TheSystemMenusCloseAsksAndNoKeepsSending) {
  PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  HWND question = WaitForWindow(run->Id(), "Confirm exit");
  ASSERT_NE(question, nullptr);
  PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(question); }));
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 3; }));
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ProgramWithDriverTest, EnterInTheIntervalBoxDoesNothing) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  HWND box = GetDlgItem(window, 1083);
  SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("7"));
  PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageA(box, WM_KEYUP, VK_RETURN, 0xC01C0001);
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(IsWindowVisible(window)) << "the window stays";
  EXPECT_EQ(ControlText(window, 1083), "7") << "the typed text stays, not applied";
  ASSERT_TRUE(simulator.ClearUnit(0));
  ASSERT_TRUE(WaitFor([&] { return Received(0) >= 12; }));
  EXPECT_GT(MeanPeriodMs(*report), 20.0) << "still the 25 ms interval";
}

TEST_F(ProgramWithDriverTest, TheStatusLineChangesWhileTheAboutBoxIsOpen) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  PostMessageA(window, WM_SYSCOMMAND, 16, 0);
  HWND about = WaitForWindow(run->Id(), "About ZevraMix");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(simulator.FailUnit(0, kStatusDeviceNotConnected, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == "Error 1167 updating joystick"; })) << Status();
  ASSERT_TRUE(simulator.FailUnit(0, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == kSending; })) << Status();
  EXPECT_TRUE(IsWindow(about)) << "the About box is still open";
  PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindow(about); }));
}

// A joystick that is listed but cannot be opened makes the rescan show "Cannot create joystick
// device" once the rescan is done; a lost-joystick message arriving while that box is open starts
// no rescan inside it and no second box: it asks for a look at the listing, which prepares the
// stick now that it answers, while the program goes on feeding from the other joystick.
TEST_F(ProgramWithControllersTest, ASetUpFailureDuringARescanIsShownOnceAndTheRescanIsNotNested) {
  Choose(window, 1004, "Throttle Quadrant");
  Choose(window, 1012, "Slider 1");
  // The stick answers the listing's two requests for its name (instance and product name), then
  // refuses the next: the first of the device the rescan creates for it.
  ASSERT_TRUE(simulator.RefuseName(0, 2, 1));
  Click(window, 1086);
  HWND failure = WaitForBox(run->Id(), "Error", "Cannot create joystick device");
  ASSERT_NE(failure, nullptr);
  ASSERT_TRUE(PostMessageA(window, WM_USER + 2, 0, 0));  // a lost joystick, inside the box
  // The box's loop answers the first WM_NULL, then takes the posted message; the second WM_NULL
  // is answered only once that message's handler has returned.
  ASSERT_TRUE(WaitUntilIdle(failure));
  ASSERT_TRUE(WaitUntilIdle(failure));
  EXPECT_TRUE(IsWindow(failure));
  PostMessageA(failure, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(failure); }));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_EQ(WaitForBox(run->Id(), "Error", "", 500), nullptr) << "no second rescan's box";
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 3; })) << "the look found the stick";
  EXPECT_EQ(Selected(window, 1004), "Throttle Quadrant");
  Move(1, 16384, 23456, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 4) == 23456;
  })) << "the worker runs again after the rescan";

  Click(window, 1086);  // the stick answers again: the next rescan lists it
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 3; }));
}

}  // namespace
