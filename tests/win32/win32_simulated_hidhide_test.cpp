// HidHide's contract spoken through the real device adapter to the simulated HidHide: absent,
// one client at a time, hiding and putting back byte for byte, the session list that goes with
// its process, and lists it refuses.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "SimulatorClient.h"
#include "hidhide/HidHideChanges.h"
#include "hidhide/HidHideContract.h"
#include "hidhide/MultiString.h"
#include "platform/win32/Win32DeviceIo.h"

namespace {

using zevra::HidHideSession;
using zevra::simulator::SimulatorClient;

// Each test puts the simulated HidHide into a known state with Preset, talks to it through a
// HidHideSession or raw control requests, and reads the driver's lists back with Read. Preset and
// Read go through SimulatorClient, so they work even while a session holds the HidHide device.
// That device admits one client, so a session or handle has to be closed before the next is
// opened. The lists live in the driver and outlast a test, which is why both SetUp and TearDown
// preset them.
std::string g_tool;  // zevrasim_tool.exe, which holds session entries in a process of its own

// The whitelist holds programs by their kernel path and the blacklist holds devices by instance
// ID. kOther and kOtherDevice play entries that were there before, which hiding and undoing must
// keep.
const std::u16string kProgram = u"\\Device\\HarddiskVolume1\\ZevraMix\\ZevraMix.exe";
const std::u16string kOther = u"\\Device\\HarddiskVolume1\\Tools\\Other.exe";
const std::u16string kStick = u"HID\\VID_1209&PID_5A00\\1&2&0&0000";
const std::u16string kParent = u"ZEVRASIM\\VID_1209&PID_5A00\\1";
const std::u16string kOtherDevice = u"HID\\VID_045E&PID_028E\\3&0&0000";

// A list that cannot be parsed fails the test but does not stop it, because ASSERT_TRUE cannot be
// used in a function that returns a value.
std::vector<std::u16string> Entries(const uint8_t* bytes, uint32_t size) {
  std::vector<std::u16string> entries;
  EXPECT_TRUE(zevra::ParseMultiString(bytes, size, entries));
  return entries;
}

class SimulatedHidHideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulator.IsOpen()) << "the simulated driver is not installed";
    Preset(true, true, {kOther}, {kOtherDevice});
  }
  void TearDown() override { Preset(false, true, {}, {}); }

  void Preset(bool installed, bool sessions, const std::vector<std::u16string>& whitelist,
              const std::vector<std::u16string>& blacklist) {
    // The record starts all zero, so hiding is inactive and there are no session entries. The
    // sizes set below are in bytes, not characters.
    auto preset = std::make_unique<ZevraSimHidHide>();
    *preset = ZevraSimHidHide{};
    preset->installed = installed ? 1 : 0;
    preset->hasSessionList = sessions ? 1 : 0;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(zevra::EncodeMultiString(whitelist, bytes));
    std::copy(bytes.begin(), bytes.end(), preset->whitelist);
    preset->whitelistSize = static_cast<uint32_t>(bytes.size());
    ASSERT_TRUE(zevra::EncodeMultiString(blacklist, bytes));
    std::copy(bytes.begin(), bytes.end(), preset->blacklist);
    preset->blacklistSize = static_cast<uint32_t>(bytes.size());
    ASSERT_TRUE(simulator.PresetHidHide(*preset));
  }
  // The reference is to the fixture's one state record, and the next Read overwrites it. Copy the
  // record to keep it.
  ZevraSimHidHide& Read() {
    EXPECT_TRUE(simulator.ReadHidHide(*state));
    return *state;
  }

  SimulatorClient simulator;
  zevra::Win32DeviceIo devices;
  std::unique_ptr<ZevraSimHidHide> state = std::make_unique<ZevraSimHidHide>();
};

TEST_F(SimulatedHidHideTest, NotInstalledIsFileNotFound) {
  Preset(false, true, {}, {});
  HidHideSession session(devices);
  EXPECT_EQ(session.Open(), zevra::kErrorFileNotFound);
}

// Under Wine the open itself succeeds; the refused client's first request fails.
TEST_F(SimulatedHidHideTest, AdmitsOneClientAtATime) {
  HidHideSession first(devices);
  ASSERT_EQ(first.Open(), 0u);
  HidHideSession second(devices);
  bool active = true;
  const uint32_t opened = second.Open();
  // The refusal may come from the open or from the first request after it. ReadActive is asked
  // only when the open gave 0.
  EXPECT_TRUE(opened == ERROR_ACCESS_DENIED ||
              (opened == 0 && second.ReadActive(active) == ERROR_ACCESS_DENIED));
  EXPECT_EQ(first.ReadActive(active), 0u);
  // The second session is closed too: its refused handle does not become usable when the first
  // client leaves, so it opens afresh.
  first.Close();
  second.Close();
  ASSERT_EQ(second.Open(), 0u);
  EXPECT_EQ(second.ReadActive(active), 0u);
}

TEST_F(SimulatedHidHideTest, HidesAndPutsTheListsBackByteForByte) {
  // A copy, not a reference, since the later calls of Read replace the record.
  const ZevraSimHidHide before = Read();
  zevra::HidHideUndo undo;
  {
    // The block ends this session before the undoing opens its own. Only the undo record passes
    // from one to the other.
    HidHideSession session(devices);
    ASSERT_EQ(session.Open(), 0u);
    bool sessionList = false;
    ASSERT_EQ(session.AskSessionList(sessionList), 0u);
    EXPECT_TRUE(sessionList);
    ASSERT_EQ(zevra::HideDevices(session, {kProgram, {kStick, kParent}, sessionList}, {}, undo,
                                 [](const zevra::HidHideUndo&) { return true; }),
              0u);
  }
  const ZevraSimHidHide& hidden = Read();
  // The program is added after the entry already there, which stays first.
  EXPECT_EQ(Entries(hidden.whitelist, hidden.whitelistSize),
            (std::vector<std::u16string>{kOther, kProgram}));
  EXPECT_EQ(Entries(hidden.session, hidden.sessionSize),
            (std::vector<std::u16string>{kStick, kParent}));
  EXPECT_EQ(hidden.sessionProcesses, 1u) << "this process's own";
  EXPECT_EQ(hidden.active, 1u);
  {
    HidHideSession session(devices);
    ASSERT_EQ(session.Open(), 0u);
    ASSERT_EQ(zevra::UndoHiding(session, undo, {}), 0u);
  }
  const ZevraSimHidHide& after = Read();
  // The sizes must be known to match first, as they bound the memcmp that follows.
  ASSERT_EQ(after.whitelistSize, before.whitelistSize);
  EXPECT_EQ(0, memcmp(after.whitelist, before.whitelist, before.whitelistSize));
  ASSERT_EQ(after.blacklistSize, before.blacklistSize);
  EXPECT_EQ(0, memcmp(after.blacklist, before.blacklist, before.blacklistSize));
  EXPECT_EQ(after.active, 0u);
}

TEST_F(SimulatedHidHideTest, AnOlderDriverTakesTheGlobalList) {
  Preset(true, false, {kOther}, {kOtherDevice});
  zevra::HidHideUndo undo;
  HidHideSession session(devices);
  ASSERT_EQ(session.Open(), 0u);
  // Starts as true so that the false expected below can only come from the driver's answer.
  bool sessionList = true;
  ASSERT_EQ(session.AskSessionList(sessionList), 0u);
  EXPECT_FALSE(sessionList);
  ASSERT_EQ(zevra::HideDevices(session, {kProgram, {kStick}, sessionList}, {}, undo,
                               [](const zevra::HidHideUndo&) { return true; }),
            0u);
  session.Close();
  const ZevraSimHidHide& hidden = Read();
  EXPECT_EQ(Entries(hidden.blacklist, hidden.blacklistSize),
            (std::vector<std::u16string>{kOtherDevice, kStick}));
  // Two bytes are a single UTF-16 NUL, the form of an empty list.
  EXPECT_EQ(hidden.sessionSize, 2u) << "no session entries";
}

// Every release answers a code it does not know with STATUS_INVALID_PARAMETER; one without the
// session list knows neither of its codes.
TEST_F(SimulatedHidHideTest, AnUnknownCodeIsAnsweredWithInvalidParameter) {
  const uint32_t unknown = ZEVRA_HIDHIDE_CODE(2100u);
  const std::vector<uint8_t> entries = {'a', 0, 0, 0, 0, 0};  // "a", then the list's end
  // The unknown code is refused in both rounds. The two session codes succeed in the first and are
  // refused in the second.
  for (const bool sessions : {true, false}) {
    Preset(true, sessions, {kOther}, {kOtherDevice});
    zevra::DeviceOpenResult opened =
        devices.Open(ZEVRA_HIDHIDE_DEVICE_PATH, zevra::kGenericRead, 0);
    ASSERT_TRUE(opened.handle.IsOpen());
    uint32_t returned = 0;
    EXPECT_EQ(devices.Control(opened.handle, unknown, nullptr, 0, nullptr, 0, &returned),
              static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
    const uint32_t added =
        devices.Control(opened.handle, zevra::kHidHideAddSessionBlacklist, entries.data(),
                        static_cast<uint32_t>(entries.size()), nullptr, 0, &returned);
    const uint32_t cleared = devices.Control(opened.handle, zevra::kHidHideClearSessionBlacklist,
                                             nullptr, 0, nullptr, 0, &returned);
    // Closed within the round, or the next round's open would meet a device that is taken.
    devices.Close(opened.handle);
    EXPECT_EQ(added, sessions ? 0u : static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(cleared, sessions ? 0u : static_cast<uint32_t>(ERROR_INVALID_PARAMETER));
  }
}

// The session entries belong to the process that added them: gone when it ends, however it ends.
TEST_F(SimulatedHidHideTest, SessionEntriesGoWithTheirProcess) {
  std::string command = "\"" + g_tool + "\" hidhide-hold 60000 HID\\VID_1209&PID_5A01\\9";
  // CreateProcessA takes a writable command line, so the text is copied into a buffer with its own
  // final NUL.
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &startup, &process));
  // Taking the difference of two unsigned tick counts stays right when the counter wraps. The wait
  // ends after 20 seconds at the latest.
  const DWORD start = GetTickCount();
  while (Read().sessionProcesses == 0 && GetTickCount() - start < 20000) Sleep(20);
  // Looks at what the loop's last Read left in the record, without asking the driver again.
  const ZevraSimHidHide& held = *state;
  EXPECT_EQ(Entries(held.session, held.sessionSize),
            std::vector<std::u16string>{u"HID\\VID_1209&PID_5A01\\9"});
  TerminateProcess(process.hProcess, 9);  // killed, not ended
  // TerminateProcess returns before the process is gone, so its entries can be expected to be gone
  // only after this wait.
  WaitForSingleObject(process.hProcess, 20000);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  EXPECT_EQ(Read().sessionProcesses, 0u);
  EXPECT_EQ(state->sessionSize, 2u) << "an empty list";
}

TEST_F(SimulatedHidHideTest, AListWithoutItsFinalNulIsRefused) {
  HidHideSession session(devices);
  ASSERT_EQ(session.Open(), 0u);
  // "a" has its NUL but "b" has none, nor is there one to end the list. The six bytes are whole
  // UTF-16 units, so an odd length cannot be the reason for the refusal.
  const uint8_t noFinalNul[] = {'a', 0, 0, 0, 'b', 0};
  uint32_t returned = 0;
  // Frees the device for the raw handle below, which is needed to send bytes that are not a
  // well-formed list.
  session.Close();
  zevra::DeviceOpenResult opened = devices.Open(ZEVRA_HIDHIDE_DEVICE_PATH, zevra::kGenericRead, 0);
  ASSERT_TRUE(opened.handle.IsOpen());
  EXPECT_NE(devices.Control(opened.handle, zevra::kHidHideSetWhitelist, noFinalNul,
                            sizeof noFinalNul, nullptr, 0, &returned),
            0u);
  devices.Close(opened.handle);
  const ZevraSimHidHide& after = Read();
  EXPECT_EQ(Entries(after.whitelist, after.whitelistSize), std::vector<std::u16string>{kOther});
}

}  // namespace

// InitGoogleTest takes its own options out of argv first, so argv[1] is the tool's path. With the
// two steps below, "/build/tool.exe" becomes "Z:\build\tool.exe", while a Windows path with
// backslashes stays as it is.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1) {
    g_tool = argv[1];
    // A path of the build machine: Wine's drive Z: is its root.
    if (!g_tool.empty() && g_tool[0] == '/') g_tool = "Z:" + g_tool;
    for (char& c : g_tool) c = c == '/' ? '\\' : c;
  }
  return RUN_ALL_TESTS();
}
