/*
 * Runs the device layer against real Windows calls on a machine without the virtual joystick
 * driver, so the expected results are mostly failures. Opening, control requests and the interface
 * lookup each report failure through what they return, and the tests check that outputs hold no
 * stale or invented value. The last test goes one level up and lists joysticks through the same
 * layer into a test window.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "../res/resource.h"
#include "TestWindow.h"
#include "app/window/VirtualJoystickChoice.h"
#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoystickDiscovery.h"
#include "driverlink/VirtualJoystickState.h"
#include "platform/win32/Win32DeviceIo.h"

namespace zevra {
namespace {

TEST(Win32DeviceIo, AnAbsentControlDeviceGivesCode2) {
  Win32DeviceIo devices;
  const DeviceOpenResult opened =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  EXPECT_FALSE(opened.handle.IsOpen());
  EXPECT_EQ(opened.handle.value, -1) << "none is INVALID_HANDLE_VALUE, never 0";
  EXPECT_EQ(opened.error, 2u);
}

TEST(Win32DeviceIo, ARequestTheDeviceDoesNotKnowFailsWithItsCode) {
  char folder[MAX_PATH] = {};
  char path[MAX_PATH] = {};
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  // With 0 as its number, GetTempFileNameA also creates the file, so Open finds one that exists.
  ASSERT_NE(GetTempFileNameA(folder, "zvm", 0, path), 0u);
  Win32DeviceIo devices;
  const DeviceOpenResult opened = devices.Open(path, ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(opened.handle.IsOpen()) << opened.error;
  VirtualJoystickState state;
  ResetState(state);
  // Starts at 99 so that the 0 expected below must have been written by Control.
  uint32_t returned = 99;
  const uint32_t error = devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(),
                                         VirtualJoystickState::kSize, nullptr, 0, &returned);
  EXPECT_NE(error, 0u) << "a disk file does not take the state request";
  EXPECT_EQ(returned, 0u);
  devices.Close(opened.handle);
  // Sharing was asked for writing, not for deleting, so the delete would fail while the handle is
  // still open.
  EXPECT_TRUE(DeleteFileA(path)) << "the handle was closed";
}

}  // namespace
}  // namespace zevra

namespace zevra {
namespace {

TEST(Win32DeviceIo, NoBusInterfaceIsPresentHere) {
  Win32DeviceIo devices;
  const Guid busClass = ZEVRA_BUS_INTERFACE_GUID_INIT;
  std::string path = "unchanged";
  EXPECT_EQ(devices.FirstInterfacePath(busClass, path), InterfaceLookup::NoPath);
  EXPECT_EQ(path, "unchanged");
}

TEST(Win32DeviceIo, ListingWithoutABusLeavesTheTemplateListUntouched) {
  test::TestWindow window;
  for (int n = 1; n <= 16; ++n) {
    const std::string text = "Virtual joystick " + std::to_string(n);
    window.Lists().AddText(IDC_VIRTUAL_JOYSTICK_LIST, text.c_str());
  }
  Win32DeviceIo devices;
  VirtualJoysticks joysticks;
  VirtualJoystickOutputs outputs;
  VirtualJoystickParts choice{joysticks, outputs, window.Port(), devices};
  // A false result must leave the sixteen items in place, and the units are then expected to match
  // them in number.
  EXPECT_FALSE(ListVirtualJoysticks(choice));
  EXPECT_EQ(window.Lists().Count(IDC_VIRTUAL_JOYSTICK_LIST), 16);
  EXPECT_EQ(joysticks.units.size(), 16u) << "the template's items stay on offer";
}

}  // namespace
}  // namespace zevra
