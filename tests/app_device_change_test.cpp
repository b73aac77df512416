// Controllers that come and go while the program runs: device notifications gathered by a timer
// into one look at the listing, and a rescan only when the joysticks differ from the table.
#include <gtest/gtest.h>

#include "app/devices/Rescan.h"
#include "platform/WindowMessages.h"
#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::SetUpStep;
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
    EXPECT_EQ(input.listings, listings) << "the look runs on its own thread";
    DeliverLook();
    EXPECT_EQ(input.listings, listings + 1) << "one look at the listing";
    EXPECT_EQ(thread.starts, starts) << "the worker runs on";
    EXPECT_EQ(deviceChanges.armedMs, 0u) << "one shot";
  });
}

TEST_F(DeviceChangeTest, AJoystickPluggedInAfterTheStartAppearsInEveryBoxWhileTheWorkerFeedsOn) {
  RunProgram("", [&](MixerDialog&) {
    const int starts = thread.starts;
    const int joins = thread.joins;
    input.AddJoystick(TestGuid(3), "Pedals");
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    LookAtListing();
    EXPECT_EQ(thread.starts, starts) << "no rescan";
    EXPECT_EQ(thread.joins, joins) << "the worker was never stopped";
    for (const SlotRow& row : RowsOf(SlotKind::Axis)) {
      EXPECT_EQ(lists.Count(row.joystickBox), 4) << "<clear> and three joysticks";
    }
    EXPECT_EQ(input.Device(TestGuid(1)).Releases(), 0) << "a kept controller keeps its device";
    input.Reorder({TestGuid(3), TestGuid(2), TestGuid(1)});
    const int listings = input.listings;
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    LookAtListing();
    EXPECT_EQ(input.listings, listings + 1);
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox), 4)
        << "the same joysticks in another order change nothing";
  });
}

// A gone controller's device is let go only once the worker follows the table without it; the
// rows of the others follow their controllers to their new places meanwhile.
TEST_F(DeviceChangeTest, AnUnpluggedJoysticksDeviceIsReleasedOnceTheWorkerNoLongerReadsIt) {
  RunProgram("", [&](MixerDialog& dialog) {
    auto& stick = input.Device(TestGuid(1));
    auto& throttle = input.Device(TestGuid(2));
    BindSlot(dialog.parts.choices, SlotIdOf(SlotKind::Axis, 0), 1, 3);  // the throttle's X Rot
    throttle.SetAxis(3, 4321);
    UpdateWorkerContext& worker = dialog.parts.workerContext;
    RunUpdateTick(worker);
    const int joins = thread.joins;

    input.RemoveJoystick(TestGuid(1));
    host.Send(kWmDeviceChange, kDbtDeviceRemoveComplete);
    LookAtListing();
    EXPECT_EQ(thread.joins, joins) << "the worker was never stopped";
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox), 2) << "<clear> and the throttle";
    EXPECT_EQ(dialog.records.mapping.Slot(SlotKind::Axis, 0).joyIndex, 0);
    EXPECT_EQ(stick.Releases(), 0) << "the worker may still read it";
    EXPECT_EQ(deviceChanges.armedMs, kRetiredCheckMs);

    throttle.SetAxis(3, 1234);
    RunUpdateTick(worker);  // follows the table without the stick
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(RecordAxis(received.back().data(), 0), 1234);
    LookAtListing();
    EXPECT_EQ(stick.Releases(), 1);
    EXPECT_EQ(deviceChanges.armedMs, 0u) << "nothing left to look at";
  });
}

// The worker lost the stick: unplugged, it leaves the boxes while the worker feeds the throttle
// on; still listed, the look after the notifications settle prepares every joystick anew.
TEST_F(DeviceChangeTest, ALostJoystickLeavesTheTableWithoutAStopOrIsPreparedAnew) {
  RunProgram("", [&](MixerDialog& dialog) {
    auto& stick = input.Device(TestGuid(1));
    auto& throttle = input.Device(TestGuid(2));
    BindSlot(dialog.parts.choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    BindSlot(dialog.parts.choices, SlotIdOf(SlotKind::Axis, 1), 1, 0);
    UpdateWorkerContext& worker = dialog.parts.workerContext;
    stick.SetAxis(0, 1111);
    throttle.SetAxis(0, 2222);
    RunUpdateTick(worker);
    const int starts = thread.starts;

    stick.SetReadResult(kDiErrInputLost);
    ASSERT_EQ(RunUpdateTick(worker), TickOutcome::SourceLost);
    host.Send(WM_MIXER_RESCAN, 0);  // what the worker posted; the stick is still listed
    EXPECT_EQ(thread.starts, starts) << "no rescan yet";
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs);
    input.RemoveJoystick(TestGuid(1));
    LookAtListing();
    EXPECT_EQ(thread.starts, starts) << "it went: the table changed without a stop";
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox), 2);
    throttle.SetAxis(0, 3333);
    RunUpdateTick(worker);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(RecordAxis(received.back().data(), 1), 3333);
    EXPECT_EQ(RecordAxis(received.back().data(), 0), 1111) << "the stick's row keeps its value";

    // The throttle lost while it stays listed: prepared anew by a rescan.
    throttle.SetReadResult(kDiErrNotAcquired);
    RunUpdateTick(worker);
    host.Send(WM_MIXER_RESCAN, 0);
    LookAtListing();
    EXPECT_EQ(thread.starts, starts + 1);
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

// A controller that cannot be prepared is left out with its message, shown from the window
// thread once the table has switched; one plugged in beside it joins all the same.
TEST_F(DeviceChangeTest, ASetUpFailureDuringALookIsShownAfterTheSwitch) {
  RunProgram("", [&](MixerDialog&) {
    input.AddJoystick(TestGuid(3), "Pedals", SetUpStep::Acquire);
    input.AddJoystick(TestGuid(4), "Button Box");
    std::vector<int32_t> countsWhileShown;
    window.OnMessageBox(
        [&] { countsWhileShown.push_back(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox)); });
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    LookAtListing();
    EXPECT_EQ(BoxTexts(), Log{"Cannot acquire joystick..."});
    EXPECT_EQ(countsWhileShown, std::vector<int32_t>{4}) << "<clear>, stick, throttle, button box";
    EXPECT_EQ(input.Device(TestGuid(3)).Releases(), 1) << "what was made of it is let go";
  });
}

// The worker's report of a lost joystick that comes inside a rescan's message box is dropped: the
// rescan lists every joystick anew. Inside a look's message box it is kept.
TEST_F(DeviceChangeTest, ALostJoystickReportedInsideARescansBoxIsDropped) {
  RunProgram("", [&](MixerDialog& dialog) {
    dialog.parts.rescan.underWay = true;
    dialog.parts.rescan.listingAnew = true;
    host.Send(WM_MIXER_RESCAN, 0);
    EXPECT_EQ(deviceChanges.armedMs, 0u);
    EXPECT_EQ(dialog.parts.rescan.dropped, 1);
    dialog.parts.rescan.listingAnew = false;
    host.Send(WM_MIXER_RESCAN, 0);
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs) << "looked at once things settle";
    dialog.parts.rescan.underWay = false;
  });
}

// A controller unplugged while it is being prepared fails a step; it is left out without a
// message, as if it had never come.
TEST_F(DeviceChangeTest, AControllerGoneWhileBeingPreparedIsLeftOutWithoutAMessage) {
  RunProgram("", [&](MixerDialog&) {
    input.AddJoystick(TestGuid(3), "Pedals");
    int steps = 0;
    input.slowStep = [&] {
      if (++steps == 2) input.RemoveJoystick(TestGuid(3));  // after the listing, at its creation
    };
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    LookAtListing();
    input.slowStep = nullptr;
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox), 3);
  });
}

// The Rescan button while a look is under way: the look is waited for and dropped, with what it
// prepared, and the rescan lists every joystick anew.
TEST_F(DeviceChangeTest, ARescanDropsALookUnderWay) {
  RunProgram("", [&](MixerDialog&) {
    input.AddJoystick(TestGuid(3), "Pedals");
    host.Send(kWmDeviceChange, kDbtDeviceArrival);
    host.Send(kWmTimer, kDeviceChangeTimer);
    ASSERT_FALSE(lookThread.ran) << "the look is under way";
    host.Command(IDC_RESCAN, kBnClicked);
    EXPECT_TRUE(lookThread.ran) << "waited for";
    DeliverLook();  // its message comes late and is ignored
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Axis, 0).joystickBox), 4);
    EXPECT_EQ(input.liveObjects.load(), 4) << "the interface and three devices, no more";
  });
}

}  // namespace
}  // namespace zevra
