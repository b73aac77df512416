// The real ZevraMix.exe with the simulated driver at 25 ms and a rule for Notepad in the user's
// Games.ini: starting Notepad switches the feed to the rule's set-up and the title says so, a
// button held across the switch keeps its source until released, closing Notepad puts back the
// set-up that was loaded. Each switch's time from the change of program to the first record of
// the new set-up, and the longest gap between records around it, are printed (not asserted).
#include <shlobj.h>

#include <cstdio>

#include "ProgramWithDriver.h"
#include "RecordTiming.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

constexpr uint32_t kStickButton1 = 1;

class GamesTest : public ProgramWithControllersTest {
 protected:
  void SetUp() override {
    ProgramWithControllersTest::SetUp();
    if (HasFatalFailure()) return;
    char folder[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(
        SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, folder)));
    CreateDirectoryA((std::string(folder) + "\\ZevraMix").c_str(), nullptr);
    rules = std::string(folder) + "\\ZevraMix\\Games.ini";
    // A user's own rules are put aside for the test and back after it.
    kept = rules + ".kept-by-test";
    MoveFileExA(rules.c_str(), kept.c_str(), MOVEFILE_REPLACE_EXISTING);
    user = TempFile("user");
    flight = TempFile("Flight");
    // The user's: X from the stick's X, button 1 from its button 1. The game's: X from the
    // stick's slider, button 2 from its button 1.
    WriteSetup(user, 0, 0);
    WriteSetup(flight, 6, 1);
    zevra::test::DocumentProfile store;
    const zevra::test::ProfileEntry entries[] = {{"ZevraMix Games", "Switch", "1"},
                                                 {"ZevraMix Games", "Program1", "notepad.exe"},
                                                 {"ZevraMix Games", "Setup1", flight.c_str()},
                                                 {"ZevraMix Games", "While1", when}};
    ASSERT_TRUE(store.WriteStrings(entries, 4, rules.c_str()));
    Move(0, 1000, 30000, kStickButton1);
    Restart(user);
  }
  void TearDown() override {
    if (notepad.hProcess != nullptr) {
      TerminateProcess(notepad.hProcess, 0);
      CloseHandle(notepad.hProcess);
      CloseHandle(notepad.hThread);
    }
    ProgramWithControllersTest::TearDown();
    for (const std::string& file : {rules, user, flight}) DeleteFileA(file.c_str());
    if (!kept.empty()) MoveFileExA(kept.c_str(), rules.c_str(), 0);
  }
  void WriteSetup(const std::string& file, int32_t axis, int button) {
    const zevra::simulator::ListedController stick = Attached("Flight Stick");
    zevra::Setup setup;
    setup.updateIntervalMs = 25;
    zevra::SlotRecord& x = setup.Slot(zevra::SlotKind::Axis, 0);
    x.joyGuid = zevra::TextToGuid(stick.guid.c_str());
    x.element = axis;
    zevra::SlotRecord& row = setup.Slot(zevra::SlotKind::Button, button);
    row.joyGuid = x.joyGuid;
    row.element = 0;
    zevra::IniFileStore store;
    ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));
  }
  // The QueryPerformanceCounter time at which `seen` first held, polled every millisecond.
  template <typename Seen>
  static int64_t WhenSeen(Seen seen) {
    for (DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(1)) {
      if (seen()) {
        LARGE_INTEGER now;
        QueryPerformanceCounter(&now);
        return now.QuadPart;
      }
    }
    return 0;
  }
  // Milliseconds from `from` to the first record that presses `button` (1-based), and the
  // longest gap between records within a second of it.
  void Report(const char* what, int64_t from, int button) {
    Received(0);
    const RecordTiming timing = TimeToButton(*report, from, button);
    if (timing.firstMs < 0 && report->historyCount > 0) {
      const double perMs = static_cast<double>(report->frequency) / 1000.0;
      std::printf("history %u, first at %.2f, last at %.2f, last buttons %x\n",
                  report->historyCount, static_cast<double>(report->timestamps[0] - from) / perMs,
                  static_cast<double>(report->timestamps[report->historyCount - 1] - from) / perMs,
                  report->buttons[report->historyCount - 1]);
    }
    std::printf("games: %s: change seen to first record %.2f ms, longest gap %.2f ms\n", what,
                timing.firstMs, timing.longestGapMs);
    EXPECT_GE(timing.firstMs, 0) << what << ": a record of the new set-up";
  }
  DWORD NotepadProcess() const { return notepad.dwProcessId; }
  HWND NoticeWindow() const { return NoticeWindowOf(run->Id()); }

  std::string rules;
  std::string kept;
  std::string user;
  std::string flight;
  PROCESS_INFORMATION notepad{};
  const char* when = "front";  // the rule's While
};

// The rule holds while Notepad runs, in front or not.
class GamesRunningTest : public GamesTest {
 protected:
  GamesRunningTest() { when = "running"; }
  void TearDown() override {
    if (other.hProcess != nullptr) {
      TerminateProcess(other.hProcess, 0);
      CloseHandle(other.hProcess);
      CloseHandle(other.hThread);
    }
    GamesTest::TearDown();
  }
  PROCESS_INFORMATION other{};
};

TEST_F(GamesTest, NotepadInFrontSwitchesTheFeedAndItsEndPutsTheLoadedSetUpBack) {
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1000 && (report->last[38] != 0);
  })) << "the user's set-up feeds";
  ASSERT_TRUE(simulator.ClearUnit(0));

  STARTUPINFOA start{};
  start.cb = sizeof start;
  char command[] = "notepad.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                             &notepad));
  const int64_t inFront = WhenSeen([&] {
    DWORD id = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &id);
    return id == NotepadProcess();
  });
  ASSERT_NE(inFront, 0) << "notepad came to the front";
  EXPECT_TRUE(WaitFor([&] {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    return std::string(title) == std::string(kTitle1) + " - " + "zevramix-Flight-" +
                                     std::to_string(GetCurrentProcessId());
  }));
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 30000;
  })) << "X from the game's source";
  Report("to the game", inFront, 2);
  // The notice: over everything, taking neither the focus nor clicks; the game keeps the front.
  HWND notice = NoticeWindow();
  ASSERT_NE(notice, nullptr);
  const LONG_PTR style = GetWindowLongPtrA(notice, GWL_EXSTYLE);
  for (const LONG_PTR bit :
       {WS_EX_TOPMOST, WS_EX_NOACTIVATE, WS_EX_TRANSPARENT, WS_EX_TOOLWINDOW}) {
    EXPECT_TRUE(style & bit) << std::hex << bit;
  }
  EXPECT_EQ(WindowText(notice), "zevramix-Flight-" + std::to_string(GetCurrentProcessId()));
  DWORD frontId = 0;
  GetWindowThreadProcessId(GetForegroundWindow(), &frontId);
  EXPECT_EQ(frontId, NotepadProcess()) << "notepad stays in front";
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(notice); })) << "gone after a moment";
  Received(0);
  EXPECT_NE(report->last[38], 0) << "button 1, pressed before the switch, stays held";
  EXPECT_NE(report->last[39], 0) << "button 2 from the game's set-up";

  Move(0, 1000, 30000, 0);  // the stick's button let go: the held button goes with it
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return report->last[38] == 0 && report->last[39] == 0;
  }));
  Move(0, 1000, 30000, kStickButton1);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return report->last[38] == 0 && report->last[39] != 0;
  })) << "now only the game's button 2";
  ASSERT_TRUE(simulator.ClearUnit(0));

  // Closed as a user closes it: its window goes first, the process a while later. The way back
  // is timed from the window closing.
  HWND notepadWindow = GetForegroundWindow();
  PostMessageA(notepadWindow, WM_CLOSE, 0, 0);
  const int64_t closed = WhenSeen([&] { return !IsWindow(notepadWindow); });
  ASSERT_NE(closed, 0) << "notepad's window closed";
  const int64_t ended =
      WhenSeen([&] { return WaitForSingleObject(notepad.hProcess, 0) == WAIT_OBJECT_0; });
  ASSERT_NE(ended, 0) << "notepad ended";
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::printf(
      "games: notepad's process ended %.2f ms after its window\n",
      1000.0 * static_cast<double>(ended - closed) / static_cast<double>(frequency.QuadPart));
  EXPECT_TRUE(WaitFor([&] {
    char title[256] = {};
    GetWindowTextA(window, title, sizeof title);
    return std::string(title) == kTitle1;
  }));
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1000;
  })) << "X from the user's source again";
  Report("back to the user's", closed, 1);
  ReportErrorBox();
}

// Notepad closed while another program is in front: the way back to the user's set-up is timed
// from its window closing.
TEST_F(GamesRunningTest, NotepadClosedBehindAnotherProgramPutsTheLoadedSetUpBack) {
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1000;
  })) << "the user's set-up feeds";
  STARTUPINFOA start{};
  start.cb = sizeof start;
  char command[] = "notepad.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start,
                             &notepad));
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 30000;
  })) << "X from the game's source";
  HWND notepadWindow = nullptr;
  ASSERT_TRUE(WaitFor([&] {
    DWORD id = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &id);
    if (id == NotepadProcess()) notepadWindow = GetForegroundWindow();
    return notepadWindow != nullptr;
  }));
  char otherCommand[] = "winver.exe";
  ASSERT_TRUE(CreateProcessA(nullptr, otherCommand, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &start, &other));
  ASSERT_TRUE(WaitFor([&] {
    DWORD id = 0;
    GetWindowThreadProcessId(GetForegroundWindow(), &id);
    return id == other.dwProcessId;
  })) << "another program in front";
  Sleep(500);  // its first looks are done
  ASSERT_TRUE(simulator.ClearUnit(0));
  PostMessageA(notepadWindow, WM_CLOSE, 0, 0);
  const int64_t closed = WhenSeen([&] { return !IsWindow(notepadWindow); });
  ASSERT_NE(closed, 0) << "notepad's window closed";
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1000;
  })) << "X from the user's source again";
  Report("back to the user's, behind another program", closed, 1);
  ReportErrorBox();
}

}  // namespace
