// The real ZevraMix.exe with the simulated HidHide: the option hides exactly the controllers the
// rows read and lets the program itself see them, a controller bound later joins, one plugged
// back is hidden under its new ID, Exit puts the lists back byte for byte, a killed program's
// session entries go with it and its global ones are put back by the next start, a release
// without the session list gets the global list, two programs at once keep each other's hidden
// until the last one ends, and without HidHide nothing is asked of it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ProgramWithDriver.h"
#include "SimulatedHidDevices.h"
#include "hidhide/MultiString.h"
#include "platform/win32/Win32DeviceInstances.h"
#include "platform/win32/Win32UndoRecordPath.h"

namespace {

using namespace zevra::test;
using Ids = std::vector<std::u16string>;

constexpr WPARAM kHideCommand = 48;  // the system menu's "&Hide controllers from games"
constexpr int kXAxisJoystick = 1000;
constexpr int kXAxisElement = 1008;
constexpr int kYAxisJoystick = 1001;
constexpr int kYAxisElement = 1009;
const std::u16string kOther = u"\\Device\\HarddiskVolume1\\Tools\\Other.exe";
const std::u16string kOtherDevice = u"HID\\VID_045E&PID_028E\\3&0&0000";

std::vector<uint8_t> Encoded(const Ids& entries) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(zevra::EncodeMultiString(entries, bytes));
  return bytes;
}

// The simulated driver gives a list nobody set (a session list of none) as no bytes at all.
Ids Entries(const uint8_t* bytes, uint32_t size) {
  Ids entries;
  if (size == 0) return entries;
  EXPECT_TRUE(zevra::ParseMultiString(bytes, size, entries));
  return entries;
}

// The simulated controller's HID instance ID, as the system gives it to any program.
std::u16string InstanceIdOf(const std::wstring& product) {
  const std::wstring path = SimulatedHidPathOf(product);
  std::u16string id;
  std::u16string parent;
  zevra::Win32DeviceInstances instances;
  EXPECT_TRUE(instances.InstanceIdsOf(std::u16string(path.begin(), path.end()), id, parent))
      << "no HID device for the controller";
  return id;
}

// ZevraMix.exe as HidHide names programs: the kernel's name of its file.
std::u16string ProgramDevicePath() {
  HANDLE file = CreateFileA(WindowsPath(g_program).c_str(), 0,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  wchar_t name[1024] = {};
  const DWORD length = GetFinalPathNameByHandleW(file, name, 1024, VOLUME_NAME_NT);
  CloseHandle(file);
  EXPECT_TRUE(length > 0 && length < 1024) << "the program's file has no kernel name";
  return std::u16string(name, name + wcslen(name));
}

// The undo records in the program's folder, by name.
std::vector<std::string> Records() {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search =
      FindFirstFileA((zevra::HidingRecordFolder() + "\\hidhide-undo*.dat").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    names.emplace_back(found.cFileName);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return names;
}

bool RecordExists() {
  return !Records().empty();
}

void RemoveRecords() {
  for (const std::string& name : Records()) {
    DeleteFileA((zevra::HidingRecordFolder() + "\\" + name).c_str());
  }
}

class HidingProgramTest : public ProgramWithControllersTest {
 protected:
  void SetUp() override {
    RemoveRecords();
    Preset(installed, sessions);
    ProgramWithControllersTest::SetUp();
  }
  void TearDown() override {
    ProgramWithControllersTest::TearDown();
    Preset(false, true);
    RemoveRecords();
  }

  // The user's own lists: another program let through, another device hidden.
  void Preset(bool isInstalled, bool hasSessions) {
    auto preset = std::make_unique<ZevraSimHidHide>();
    *preset = ZevraSimHidHide{};
    preset->installed = isInstalled ? 1 : 0;
    preset->hasSessionList = hasSessions ? 1 : 0;
    std::copy(whitelistBefore.begin(), whitelistBefore.end(), preset->whitelist);
    preset->whitelistSize = static_cast<uint32_t>(whitelistBefore.size());
    std::copy(blacklistBefore.begin(), blacklistBefore.end(), preset->blacklist);
    preset->blacklistSize = static_cast<uint32_t>(blacklistBefore.size());
    ASSERT_TRUE(simulator.PresetHidHide(*preset));
  }
  ZevraSimHidHide& Read() {
    EXPECT_TRUE(simulator.ReadHidHide(*state));
    return *state;
  }
  // Read first: the size must come from the same read as the bytes.
  Ids Whitelist() {
    Read();
    return Entries(state->whitelist, state->whitelistSize);
  }
  Ids Blacklist() {
    Read();
    return Entries(state->blacklist, state->blacklistSize);
  }
  Ids SessionList() {
    Read();
    return Entries(state->session, state->sessionSize);
  }
  // The lists and the flag exactly as they were before the program started.
  bool PutBack() {
    Read();
    return std::vector<uint8_t>(state->whitelist, state->whitelist + state->whitelistSize) ==
               whitelistBefore &&
           std::vector<uint8_t>(state->blacklist, state->blacklist + state->blacklistSize) ==
               blacklistBefore &&
           state->active == 0;
  }

  void BindStickAndTurnTheOptionOn() {
    Choose(window, kXAxisElement, "X Axis");
    Choose(window, kXAxisJoystick, "Flight Stick");
    PostMessageA(window, WM_SYSCOMMAND, kHideCommand, 0);
  }
  // Ended at once, as a crash would end it.
  void Kill() {
    run->Kill();
    window = nullptr;
  }
  void StartAgain() {
    run = std::make_unique<ProgramRun>("");
    window = WaitForWindow(run->Id(), kTitle1);
    ASSERT_NE(window, nullptr);
  }
  void Exit() {
    ReportErrorBox();
    Click(window, IDCANCEL);
    DWORD code = 1;
    ASSERT_TRUE(run->Ends(&code));
    window = nullptr;
  }

  // What hides a device from games: the program's session list, or the global one without it.
  bool HiddenFromGames(const std::u16string& id) {
    const Ids list = sessions ? SessionList() : Blacklist();
    return std::find(list.begin(), list.end(), id) != list.end();
  }

  // A second ZevraMix for virtual joystick 2 hides the throttle while this one hides the stick;
  // this one ends first.
  void TwoProgramsAtOnce() {
    const std::u16string stick = InstanceIdOf(L"Flight Stick");
    const std::u16string throttle = InstanceIdOf(L"Throttle Quadrant");
    BindStickAndTurnTheOptionOn();
    ASSERT_TRUE(WaitFor([&] { return HiddenFromGames(stick); }));
    ProgramRun second("/vj 2");
    HWND secondWindow =
        WaitForWindow(second.Id(), "ZevraMix joystick mixer for Virtual Joystick 2");
    ASSERT_NE(secondWindow, nullptr);
    ASSERT_TRUE(WaitUntilIdle(secondWindow));
    EXPECT_TRUE(HiddenFromGames(stick)) << "the second one's start leaves the first one's alone";
    Choose(secondWindow, kXAxisElement, "X Axis");
    Choose(secondWindow, kXAxisJoystick, "Throttle Quadrant");
    PostMessageA(secondWindow, WM_SYSCOMMAND, kHideCommand, 0);
    ASSERT_TRUE(WaitFor([&] { return HiddenFromGames(throttle); }));
    EXPECT_TRUE(HiddenFromGames(stick));
    EXPECT_EQ(Whitelist(), (Ids{kOther, ProgramDevicePath()})) << "once";
    EXPECT_EQ(Records().size(), 2u) << "one record a run";

    Exit();
    EXPECT_TRUE(HiddenFromGames(throttle)) << "the second one's controller stays hidden";
    EXPECT_FALSE(HiddenFromGames(stick));
    EXPECT_EQ(Whitelist(), (Ids{kOther, ProgramDevicePath()})) << "and the second one still sees";
    EXPECT_EQ(Read().active, 1u);
    EXPECT_EQ(Records().size(), 1u);

    PostMessageA(secondWindow, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    DWORD code = 1;
    ASSERT_TRUE(second.Ends(&code));
    EXPECT_TRUE(PutBack()) << "byte for byte, once both have ended";
    EXPECT_TRUE(SessionList().empty());
    EXPECT_FALSE(RecordExists());
  }

  bool installed = true;
  bool sessions = true;
  const std::vector<uint8_t> whitelistBefore = Encoded({kOther});
  const std::vector<uint8_t> blacklistBefore = Encoded({kOtherDevice});
  std::unique_ptr<ZevraSimHidHide> state = std::make_unique<ZevraSimHidHide>();
};

TEST_F(HidingProgramTest, TheOptionHidesExactlyTheBoundControllersAndExitPutsTheListsBack) {
  const std::u16string stick = InstanceIdOf(L"Flight Stick");
  const std::u16string throttle = InstanceIdOf(L"Throttle Quadrant");
  ASSERT_NE(stick, throttle);
  BindStickAndTurnTheOptionOn();
  // Wine names no parent device, so the HID device alone is hidden.
  // The flag goes on last, after the list.
  ASSERT_TRUE(WaitFor([&] { return SessionList() == Ids{stick} && state->active == 1u; }))
      << "active " << state->active;
  EXPECT_EQ(Whitelist(), (Ids{kOther, ProgramDevicePath()}));
  EXPECT_EQ(Blacklist(), Ids{kOtherDevice}) << "the session list, not the global one";
  EXPECT_TRUE(RecordExists());
  // Still fed: the program sees what it hides from others.
  Move(0, 30000, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 30000;
  }));

  Choose(window, kYAxisElement, "Y Axis");
  Choose(window, kYAxisJoystick, "Throttle Quadrant");
  EXPECT_TRUE(WaitFor([&] { return SessionList() == (Ids{stick, throttle}); }));

  Exit();
  EXPECT_TRUE(PutBack());
  EXPECT_TRUE(SessionList().empty());
  EXPECT_FALSE(RecordExists()) << "undone, the record goes";
}

// Unplugged, the stick is no longer hidden; plugged back (a new device instance under Wine), its
// row takes it again by identity and the new instance is hidden.
TEST_F(HidingProgramTest, ARepluggedControllerIsHiddenUnderItsNewId) {
  const std::u16string before = InstanceIdOf(L"Flight Stick");
  BindStickAndTurnTheOptionOn();
  ASSERT_TRUE(WaitFor([&] { return SessionList() == Ids{before}; }));
  ASSERT_TRUE(simulator.PlugController(0, false));
  ASSERT_TRUE(WaitForListing({"Throttle Quadrant"}));
  EXPECT_TRUE(WaitFor([&] { return SessionList().empty(); }));
  ASSERT_TRUE(simulator.PlugController(0, true, L"Flight Stick"));
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant"}));
  const std::u16string after = InstanceIdOf(L"Flight Stick");
  EXPECT_TRUE(WaitFor([&] { return SessionList() == Ids{after}; }));
  EXPECT_EQ(Whitelist(), (Ids{kOther, ProgramDevicePath()})) << "once";
}

TEST_F(HidingProgramTest, AKilledProgramsSessionEntriesGoWithIt) {
  BindStickAndTurnTheOptionOn();
  ASSERT_TRUE(WaitFor([&] { return SessionList().size() == 1u; }));
  Kill();
  EXPECT_TRUE(WaitFor([&] { return SessionList().empty(); })) << "the driver dropped them";
  EXPECT_EQ(state->sessionProcesses, 0u);
  // The whitelist entry and the flag are the program's to put back: the next start does.
  EXPECT_FALSE(PutBack());
  StartAgain();
  EXPECT_TRUE(WaitFor([&] { return PutBack(); }));
  EXPECT_FALSE(RecordExists());
}

TEST_F(HidingProgramTest, TwoProgramsAtOnceEachKeepTheirOwnHiddenAndTheLastOnePutsAllBack) {
  TwoProgramsAtOnce();
}

class OlderHidHideProgramTest : public HidingProgramTest {
 protected:
  OlderHidHideProgramTest() { sessions = false; }
};

TEST_F(OlderHidHideProgramTest, TwoProgramsAtOnceEachKeepTheirOwnHiddenAndTheLastOnePutsAllBack) {
  TwoProgramsAtOnce();
}

// Released before v1.7.333, HidHide answers the session list's codes as unknown ones: the program
// hides in the global list instead, and takes out there what it added, at Exit.
TEST_F(OlderHidHideProgramTest, TheBoundStickIsHiddenInTheGlobalListAndExitPutsItBack) {
  const std::u16string stick = InstanceIdOf(L"Flight Stick");
  BindStickAndTurnTheOptionOn();
  // The flag goes on last, after the list.
  ASSERT_TRUE(WaitFor([&] {
    return Blacklist() == (Ids{kOtherDevice, stick}) && state->active == 1u;
  })) << "active "
      << state->active;
  EXPECT_EQ(Whitelist(), (Ids{kOther, ProgramDevicePath()}));
  Exit();
  EXPECT_TRUE(PutBack());
  EXPECT_FALSE(RecordExists());
}

TEST_F(OlderHidHideProgramTest, AKilledProgramsGlobalEntriesArePutBackByTheNextStart) {
  const std::u16string stick = InstanceIdOf(L"Flight Stick");
  BindStickAndTurnTheOptionOn();
  ASSERT_TRUE(WaitFor([&] { return Blacklist() == (Ids{kOtherDevice, stick}); }));
  EXPECT_TRUE(SessionList().empty());
  Kill();
  EXPECT_EQ(Blacklist(), (Ids{kOtherDevice, stick})) << "nobody put it back yet";
  ASSERT_TRUE(RecordExists());
  StartAgain();
  EXPECT_TRUE(WaitFor([&] { return PutBack(); }));
  EXPECT_FALSE(RecordExists());
}

class NoHidHideProgramTest : public HidingProgramTest {
 protected:
  NoHidHideProgramTest() { installed = false; }
};

TEST_F(NoHidHideProgramTest, TheOptionAsksNothingOfAnAbsentHidHide) {
  const uint32_t opensBefore = Read().opens;
  BindStickAndTurnTheOptionOn();
  ASSERT_TRUE(WaitUntilIdle(window));
  ReportErrorBox();
  EXPECT_EQ(Read().opens, opensBefore);
  EXPECT_FALSE(RecordExists());
  Move(0, 1000, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1000;
  })) << "the stick is read as before";
}

}  // namespace
