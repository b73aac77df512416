// The real ZevraMix.exe with the simulated driver: a controller plugged in or out while it runs
// shows in the joystick boxes with no Rescan pressed, and rows bound to it feed.
#include "ProgramWithDriver.h"

namespace {

using namespace zevra::test;

TEST_F(ProgramWithControllersTest, AJoystickPluggedInWhileRunningAppearsWithNoRescanPressed) {
  ASSERT_EQ(ListCount(window, 1000), 3) << "<clear> and the two joysticks of the start";
  ASSERT_TRUE(simulator.PlugController(2, true, L"Rudder Pedals"));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 4; })) << ListCount(window, 1000);
  EXPECT_EQ(ListCount(window, 1056), 4) << "every joystick box";
  Choose(window, 1000, "Rudder Pedals");
  Choose(window, 1008, "X Axis");
  Move(2, 7777, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 7777;
  })) << SentAxis(*report, 0);

  ASSERT_TRUE(simulator.PlugController(2, false));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 3; })) << "and gone again";
  EXPECT_EQ(Selected(window, 1000), "") << "its row shows nothing";
}

}  // namespace
