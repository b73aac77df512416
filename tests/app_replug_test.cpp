// Controllers unplugged and plugged back under a new instance GUID (as Wine gives every plug)
// while the look at the listing, the device notifications and the rebinding by identity
// interleave: the row of one of two identical controllers feeds again from it, and a controller a
// file names by its device entry is taken when it comes, whatever the order.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "app/devices/DeviceWatch.h"
#include "mapping/GuidText.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;
using Axes = std::pair<int32_t, int32_t>;

constexpr SlotId kXRow = SlotIdOf(SlotKind::Axis, 0);
constexpr SlotId kYRow = SlotIdOf(SlotKind::Axis, 1);
const Guid kTwinProduct = TestGuid(0x7A02);
const Guid kFirstTwin = TestGuid(3);      // read by X
const Guid kSecondTwin = TestGuid(4);     // read by Y
const Guid kFirstTwinBack = TestGuid(5);  // the first plugged back

// Beside the stick and the throttle, two controllers of the same name and product.
class ReplugTest : public test::AppFixture {
 protected:
  ReplugTest() {
    PlugTwin(kFirstTwin).SetAxis(0, 1000);
    PlugTwin(kSecondTwin).SetAxis(0, 2000);
  }
  test::FakeSourceDevice& PlugTwin(const Guid& guid) {
    test::FakeSourceDevice& device = input.AddJoystick(guid, "Twin Stick");
    input.SetProduct(guid, kTwinProduct);
    return device;
  }
  // X reads the first twin's X axis, Y the second's (entries 2 and 3, after stick and throttle).
  void BindTwins(MainWindow& mixer) {
    BindSlot(mixer.Parts().choices, kXRow, 2, 0);
    BindSlot(mixer.Parts().choices, kYRow, 3, 0);
  }
  // What virtual joystick 1's X and Y receive at the worker's next tick.
  Axes Sent(MainWindow& mixer) {
    RunUpdateTick(mixer.Parts().workerContext);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    if (received.empty()) return {-1, -1};
    return {RecordAxis(received.back().data(), 0), RecordAxis(received.back().data(), 1)};
  }
};

// The system lists devices one at a time: a look made while the first twin goes and comes back
// can list it under its old GUID and its new one. Taken, it would tell that the two are different
// controllers, and X would never take the new one. A look during which devices came or went is
// left; the next one, once the notifications settle, finds the twin back under its new GUID.
TEST_F(ReplugTest, ALookMadeWhileAControllerWentAndCameBackIsLeftForTheNextOne) {
  RunProgram("", [&](MainWindow& mixer) {
    BindTwins(mixer);
    ASSERT_EQ(Sent(mixer), (Axes{1000, 2000}));
    const int starts = thread.starts;

    // Unplugged: the worker loses it at once, and the look begins while the system still lists it.
    input.Device(kFirstTwin).SetReadResult(kDiErrInputLost);
    Sent(mixer);
    DeliverNotices();
    Events().SettleTimeOver();
    ASSERT_EQ(lookThread.starts, 1);
    PlugTwin(kFirstTwinBack).SetAxis(0, 3000);
    lookThread.RunToEnd();  // lists the twin under both GUIDs
    input.RemoveJoystick(kFirstTwin);
    Events().DevicesChanged();  // what went and came, told before the look's end is taken
    Events().DevicesChanged();
    DeliverNotices();
    EXPECT_EQ(lookThread.starts, 1) << "the next look waits for the notifications to settle";

    LookAtListing();
    EXPECT_EQ(window.ShownControllerText(kXRow), "Twin Stick");
    EXPECT_EQ(Sent(mixer), (Axes{3000, 2000})) << "X reads the twin plugged back, Y its own";
    input.Device(kFirstTwinBack).SetAxis(0, 3500);
    input.Device(kSecondTwin).SetAxis(0, 2500);
    EXPECT_EQ(Sent(mixer), (Axes{3500, 2500}));
    EXPECT_EQ(window.Controllers(kXRow).size(), 5u) << "<clear>, stick, throttle and the twins";
    EXPECT_EQ(thread.starts, starts) << "the worker fed on throughout";
  });
}

// A listing made while the devices change can also name one controller twice: it takes one
// entry, so that X has one controller of the first twin's identity to take.
TEST_F(ReplugTest, AControllerListedTwiceTakesOneEntryAndItsRowFeedsAgain) {
  RunProgram("", [&](MainWindow& mixer) {
    BindTwins(mixer);
    input.RemoveJoystick(kFirstTwin);
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(window.ShownControllerText(kXRow), "");

    PlugTwin(kFirstTwinBack).SetAxis(0, 3000);
    input.ListTwice(kFirstTwinBack);
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(window.Controllers(kXRow).size(), 5u) << "<clear>, stick, throttle and the twins";
    EXPECT_EQ(window.ShownControllerText(kXRow), "Twin Stick");
    EXPECT_EQ(Sent(mixer), (Axes{3000, 2000}));

    Events().RescanAsked();  // a whole listing made on the window thread takes it once too
    EXPECT_EQ(window.Controllers(kXRow).size(), 5u);
    EXPECT_EQ(Sent(mixer), (Axes{3000, 2000}));
  });
}

// The system tells of a device a little before its listing holds it. A controller plugged while
// a look is under way is looked for once its notifications settle, not as soon as that look
// ends; the rows a file binds to it by its device entry then feed from it.
TEST_F(ReplugTest, AControllerPluggedDuringALookIsLookedForOnceItsNotificationsSettle) {
  const std::string path = test::TestFilePath("pedals");
  char then[kGuidTextSize];
  char product[kGuidTextSize];
  GuidToText(TestGuid(9), then);  // the pedals' GUID in an earlier run
  GuidToText(TestGuid(0x7A01), product);
  test::WriteWholeFile(path, std::string("[ZevraMix]\nAxis1JoyGUID=") + then +
                                 "\nAxis1AxisIndex=0\n[ZevraMix Devices]\n" + then + "=" + product +
                                 " Rudder Pedals\n");
  RunProgram(path, [&](MainWindow& mixer) {
    ASSERT_EQ(lookThread.starts, 1) << "the start looks for the pedals";
    lookThread.RunToEnd();      // they are not there yet
    Events().DevicesChanged();  // plugged in: the system tells of them
    DeliverNotices();           // the start's look ends
    DeliverLook();              // a look begun now would run before the listing holds them
    input.AddJoystick(TestGuid(10), "Rudder Pedals").SetAxis(0, 4321);
    input.SetProduct(TestGuid(10), TestGuid(0x7A01));

    LookAtListing();
    EXPECT_EQ(window.ShownControllerText(kXRow), "Rudder Pedals");
    EXPECT_EQ(Sent(mixer).first, 4321);
    EXPECT_TRUE(BoxTexts().empty());
  });
  std::remove(path.c_str());
}

}  // namespace
}  // namespace zevra
