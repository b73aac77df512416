// Controllers that come and go while the program runs: device notifications gathered by a timer
// into one look at the listing, and a rescan only when the joysticks differ from the table.
#include <gtest/gtest.h>

#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::TestGuid;

class DeviceChangeTest : public test::AppFixture {};

TEST_F(DeviceChangeTest, TheWindowListensForDevicesWhileItLives) {
  RunProgram("", [&](MixerDialog&) { EXPECT_TRUE(deviceChanges.registered); });
  EXPECT_FALSE(deviceChanges.registered);
  EXPECT_EQ(deviceChanges.armedMs, 0u);
}

TEST_F(DeviceChangeTest, ArrivalAndRemovalArmTheTimerOtherNotificationsDoNot) {
  RunProgram("", [&](MixerDialog&) {
    host.Send(kWmDeviceChange, 0x0007);  // DBT_DEVNODES_CHANGED
    EXPECT_EQ(deviceChanges.arms, 0);
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    host.Send(kWmDeviceChange, kDbtDeviceRemoveComplete);
    EXPECT_EQ(deviceChanges.arms, 3) << "each restarts the same timer";
    EXPECT_EQ(deviceChanges.armedMs, 300u);
  });
}

TEST_F(DeviceChangeTest, ADeviceThatChangesNoJoystickRestartsNothing) {
  RunProgram("", [&](MixerDialog&) {
    const int starts = thread.starts;
    const int listings = input.listings;
    host.Send(kWmDeviceChange, kDbtDeviceArrival);  // a mouse, say
    EXPECT_TRUE(host.Send(kWmTimer, kDeviceChangeTimer).handled);
    EXPECT_EQ(input.listings, listings + 1) << "one look at the listing";
    EXPECT_EQ(thread.starts, starts) << "the worker runs on";
    EXPECT_EQ(deviceChanges.armedMs, 0u) << "one shot";
  });
}

TEST_F(DeviceChangeTest, AJoystickPluggedInAfterTheStartAppearsInEveryBox) {
  RunProgram("", [&](MixerDialog&) {
    const int starts = thread.starts;
    input.AddJoystick(TestGuid(3), "Pedals");
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    host.Send(kWmTimer, kDeviceChangeTimer);
    EXPECT_EQ(thread.starts, starts + 1) << "one rescan";
    for (const SlotRow& row : RowsOf(SlotKind::Axis)) {
      EXPECT_EQ(lists.Count(row.joystickBox), 4) << "<clear> and three joysticks";
    }
    input.Reorder({TestGuid(3), TestGuid(2), TestGuid(1)});
    host.Send(kWmTimer, kDeviceChangeTimer);
    EXPECT_EQ(thread.starts, starts + 1) << "the same joysticks in another order change nothing";
  });
}

TEST_F(DeviceChangeTest, TheLookIsPutOffWhileARescanIsUnderWay) {
  RunProgram("", [&](MixerDialog& dialog) {
    const int listings = input.listings;
    dialog.parts.rescan.underWay = true;  // as inside a set-up failure's message box
    EXPECT_TRUE(host.Send(kWmTimer, kDeviceChangeTimer).handled);
    EXPECT_EQ(deviceChanges.armedMs, 300u) << "armed again";
    EXPECT_EQ(input.listings, listings);
    dialog.parts.rescan.underWay = false;
    EXPECT_FALSE(host.Send(kWmTimer, 99).handled) << "another timer is not ours";
  });
}

}  // namespace
}  // namespace zevra
