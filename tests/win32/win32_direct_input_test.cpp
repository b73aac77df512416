/*
 * Runs the DirectInput layer against the system's own DirectInput, with no joystick attached. The
 * first test takes a whole life cycle in order: create, enumerate, release the joysticks, close.
 * The others check that a bad version and an unknown device are refused.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "TestWindow.h"
#include "input/SourceJoystickSet.h"
#include "platform/win32/Win32DirectInput.h"

namespace zevra {
namespace {

TEST(Win32DirectInput, CreatesVersion5AndListsNoJoystickWithSuccess) {
  test::TestWindow window;
  Win32DirectInput directInput(GetModuleHandleA(nullptr), window.Port());
  SourceJoystickTable table;
  SourceJoystickSet set{directInput, table, nullptr, {}};
  ASSERT_TRUE(CreateSourceInput(set));
  EXPECT_NE(set.SourceInput, nullptr);
  EXPECT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 0);
  ReleaseSourceJoysticks(set);
  CloseSourceInput(set);
  EXPECT_EQ(set.SourceInput, nullptr);
}

TEST(Win32DirectInput, AnUnknownVersionIsRefused) {
  test::TestWindow window;
  Win32DirectInput directInput(GetModuleHandleA(nullptr), window.Port());
  InputInterface* input = nullptr;
  // A negative HResult is a failure; the interface is released below only if one was handed out
  // all the same.
  const HResult result = directInput.Create(0x9999, &input);
  EXPECT_LT(result, 0);
  if (input != nullptr) input->Release();
}

TEST(Win32DirectInput, CreatingADeviceForAnUnknownGuidFails) {
  test::TestWindow window;
  Win32DirectInput directInput(GetModuleHandleA(nullptr), window.Port());
  InputInterface* input = nullptr;
  ASSERT_EQ(directInput.Create(kDirectInputVersion, &input), kDiOk);
  InputDevice* device = nullptr;
  Guid unknown;
  unknown.Data1 = 0x12345678;
  // The interface itself was created, so the refusal comes from the GUID alone.
  EXPECT_NE(input->CreateDevice(unknown, &device), kDiOk);
  EXPECT_EQ(device, nullptr);
  input->Release();
}

}  // namespace
}  // namespace zevra
