// The DirectInput adapter against the simulated driver's HID joysticks, loaded by Wine: listed by
// name with distinct instance GUIDs, all 8 axes in 1..32767 and 32 buttons read back, and input
// lost when a controller goes; the instance IDs hiding needs, and the program's own name.
#include <windows.h>
// windows.h first: SetupAPI builds on its types.
#include <setupapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimulatedHidDevices.h"
#include "SimulatorClient.h"
#include "TestWindow.h"
#include "WaitFor.h"
#include "input/SourceJoystickSet.h"
#include "platform/win32/Win32DeviceInstances.h"
#include "platform/win32/Win32DirectInput.h"

namespace zevra {
namespace {

using test::SimulatedHidPaths;
using test::WaitFor;

class SimulatedControllersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulator.IsOpen()) << "the simulated driver is not installed";
    for (uint32_t i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) simulator.PlugController(i, false);
    ASSERT_TRUE(WaitForListing(0));
  }
  void TearDown() override {
    ReleaseSourceJoysticks(set);
    CloseSourceInput(set);
    for (uint32_t i = 0; i < ZEVRA_SIM_MAX_CONTROLLERS; ++i) simulator.PlugController(i, false);
  }

  // Lists the joysticks again until the listing holds this many, twice in a row: a plug
  // completes a little after the request that made it.
  bool WaitForListing(int32_t count) {
    int stable = 0;
    return WaitFor([&] {
      ReleaseSourceJoysticks(set);
      if (set.SourceInput == nullptr && !CreateSourceInput(set)) return false;
      EnumerateSourceJoysticks(set);
      stable = table.count == count ? stable + 1 : 0;
      return stable >= 2;
    });
  }

  simulator::SimulatorClient simulator;
  test::TestWindow window;
  Win32DirectInput directInput{GetModuleHandleA(nullptr), window.Port()};
  SourceJoystickTable table;
  SourceJoystickSet set{directInput, table, nullptr, {}};
};

TEST_F(SimulatedControllersTest, ControllersAreListedByNameWithDistinctGuids) {
  ASSERT_TRUE(simulator.PlugController(0, true, L"Sim Stick"));
  ASSERT_TRUE(simulator.PlugController(1, true, L"Sim Stick"));
  ASSERT_TRUE(simulator.PlugController(2, true, L"Sim Throttle"));
  ASSERT_TRUE(WaitForListing(3));
  int sticks = 0;
  for (int32_t i = 0; i < table.count; ++i) {
    sticks += std::string(table.entries[i].name) == "Sim Stick" ? 1 : 0;
    for (int32_t j = 0; j < i; ++j)
      EXPECT_NE(table.entries[i].instanceGuid, table.entries[j].instanceGuid);
  }
  EXPECT_EQ(sticks, 2);
}

TEST_F(SimulatedControllersTest, AllAxesAndButtonsReadBack) {
  ASSERT_TRUE(simulator.PlugController(0, true, L"Sim Stick"));
  ASSERT_TRUE(WaitForListing(1));
  const int32_t axes[8] = {1, 100, 1000, 10000, 20000, 32767, 5, 32000};
  ASSERT_TRUE(simulator.SetController(0, axes, 0x80000001u));
  SourceDevice* device = table.entries[0].device.get();
  JoystickState state{};
  EXPECT_TRUE(WaitFor([&] {
    device->Poll();
    return device->ReadState(state) == kDiOk && state.axes[0] == 1 && state.axes[7] == 32000;
  })) << state.axes[0]
      << " " << state.axes[7];
  for (int i = 0; i < 8; ++i) EXPECT_EQ(state.axes[i], axes[i]) << "axis " << i;
  for (int b = 0; b < 32; ++b) {
    EXPECT_EQ(state.buttons[b] & 0x80, (b == 0 || b == 31) ? 0x80 : 0) << "button " << b + 1;
  }
}

TEST_F(SimulatedControllersTest, AnUnpluggedControllerReportsInputLost) {
  ASSERT_TRUE(simulator.PlugController(0, true, L"Sim Stick"));
  ASSERT_TRUE(WaitForListing(1));
  SourceDevice* device = table.entries[0].device.get();
  ASSERT_TRUE(simulator.PlugController(0, false));
  JoystickState state{};
  EXPECT_TRUE(WaitFor([&] {
    device->Poll();
    return device->ReadState(state) == kDiErrInputLost;
  }));
}

// What hiding a controller needs: the instance IDs of its HID device and of the device below it.
TEST_F(SimulatedControllersTest, AControllersHidDeviceHasAnInstanceIdAndAParent) {
  ASSERT_TRUE(simulator.PlugController(0, true, L"Sim Stick"));
  ASSERT_TRUE(WaitForListing(1));
  const std::vector<std::wstring> paths = SimulatedHidPaths();
  ASSERT_EQ(paths.size(), 1u);
  Win32DeviceInstances instances;
  std::u16string id;
  std::u16string parent;
  ASSERT_TRUE(
      instances.InstanceIdsOf(std::u16string(paths[0].begin(), paths[0].end()), id, parent));
  std::wstring idText(id.begin(), id.end());
  std::wstring parentText(parent.begin(), parent.end());
  EXPECT_EQ(_wcsnicmp(idText.c_str(), L"HID\\", 4), 0) << std::string(id.begin(), id.end());
  // Wine's configuration manager names no parent (CM_Get_Parent: CR_NO_SUCH_DEVNODE); Windows
  // names the bus device the controller hangs from.
  EXPECT_NE(idText, parentText);
  EXPECT_FALSE(instances.InstanceIdsOf(u"\\\\?\\hid#vid_0000&pid_0000#none#{x}", id, parent));
}

// The program's name that HidHide whitelists is the kernel's own name of its file, which the I/O
// manager also gives the file opened by its Win32 path: under Wine \Device\HarddiskVolumeN\...
TEST(ProgramImageName, IsTheKernelsNameOfTheProgramsFile) {
  Win32DeviceInstances instances;
  std::u16string program;
  ASSERT_TRUE(instances.ProgramDevicePath(program));
  wchar_t module[MAX_PATH + 1] = {};
  ASSERT_NE(GetModuleFileNameW(nullptr, module, MAX_PATH), 0u);
  HANDLE file = CreateFileW(module, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  wchar_t fileName[1024] = {};
  const DWORD length = GetFinalPathNameByHandleW(file, fileName, 1024, VOLUME_NAME_NT);
  CloseHandle(file);
  ASSERT_GT(length, 0u);
  ASSERT_LT(length, 1024u);
  const std::wstring named(program.begin(), program.end());
  const std::string shown(program.begin(), program.end());
  EXPECT_EQ(_wcsicmp(named.c_str(), fileName), 0)
      << shown << " is not " << std::string(fileName, fileName + length);
  EXPECT_EQ(_wcsnicmp(named.c_str(), L"\\Device\\", 8), 0) << shown;
}

}  // namespace
}  // namespace zevra
