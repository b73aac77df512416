// Controllers that come and go while the program runs: device notifications gathered by a timer
// into one look at the listing, and a rescan only when the joysticks differ from the table; and a
// loaded file, which binds against the controllers prepared and looks for the ones it names that
// are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/devices/DeviceWatch.h"
#include "mapping/GuidText.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::SetUpStep;
using test::TestGuid;

class DeviceChangeTest : public test::AppFixture {};

TEST_F(DeviceChangeTest, TheWindowListensForDevicesWhileItLives) {
  RunProgram("", [&](MainWindow&) { EXPECT_TRUE(deviceChanges.registered); });
  EXPECT_FALSE(deviceChanges.registered);
  EXPECT_EQ(deviceChanges.armedMs, 0u);
}

// Which notifications count (arrival and removal) the Win32 layer decides; each one that does
// restarts the settle timer, and nothing is looked at before it runs out.
TEST_F(DeviceChangeTest, EachDeviceChangeRestartsTheSameTimer) {
  RunProgram("", [&](MainWindow&) {
    const int listings = input.listings;
    EXPECT_EQ(deviceChanges.arms, 0);
    Events().DevicesChanged();
    Events().DevicesChanged();
    Events().DevicesChanged();
    EXPECT_EQ(deviceChanges.arms, 3) << "each restarts the same timer";
    EXPECT_EQ(deviceChanges.armedMs, 300u);
    EXPECT_EQ(lookThread.starts, 0);
    EXPECT_EQ(input.listings, listings);
  });
}

TEST_F(DeviceChangeTest, ADeviceThatChangesNoJoystickRestartsNothing) {
  RunProgram("", [&](MainWindow&) {
    const int starts = thread.starts;
    const int listings = input.listings;
    Events().DevicesChanged();  // a mouse, say
    Events().SettleTimeOver();
    EXPECT_EQ(lookThread.starts, 1);
    EXPECT_EQ(input.listings, listings) << "the look runs on its own thread";
    DeliverLook();
    EXPECT_EQ(input.listings, listings + 1) << "one look at the listing";
    EXPECT_EQ(thread.starts, starts) << "the worker runs on";
    EXPECT_EQ(deviceChanges.armedMs, 0u) << "one shot";
  });
}

TEST_F(DeviceChangeTest, AJoystickPluggedInAfterTheStartAppearsInEveryBoxWhileTheWorkerFeedsOn) {
  RunProgram("", [&](MainWindow&) {
    const int starts = thread.starts;
    const int joins = thread.joins;
    input.AddJoystick(TestGuid(3), "Pedals");
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(thread.starts, starts) << "no rescan";
    EXPECT_EQ(thread.joins, joins) << "the worker was never stopped";
    for (SlotId row = 0; row < kSlotCount; ++row) {
      EXPECT_EQ(window.Controllers(row).size(), 4u) << "<clear> and three joysticks";
    }
    EXPECT_EQ(input.Device(TestGuid(1)).Releases(), 0) << "a kept controller keeps its device";
    input.Reorder({TestGuid(3), TestGuid(2), TestGuid(1)});
    const int listings = input.listings;
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(input.listings, listings + 1);
    EXPECT_EQ(window.Controllers(0).size(), 4u)
        << "the same joysticks in another order change nothing";
  });
}

// A gone controller's device is let go only once the worker follows the table without it; the
// rows of the others follow their controllers to their new places meanwhile.
TEST_F(DeviceChangeTest, AnUnpluggedJoysticksDeviceIsReleasedOnceTheWorkerNoLongerReadsIt) {
  RunProgram("", [&](MainWindow& mixer) {
    auto& stick = input.Device(TestGuid(1));
    auto& throttle = input.Device(TestGuid(2));
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 1, 3);  // the throttle's X Rot
    throttle.SetAxis(3, 4321);
    UpdateWorkerContext& worker = mixer.Parts().workerContext;
    RunUpdateTick(worker);
    const int joins = thread.joins;

    input.RemoveJoystick(TestGuid(1));
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(thread.joins, joins) << "the worker was never stopped";
    EXPECT_EQ(window.Controllers(0).size(), 2u) << "<clear> and the throttle";
    EXPECT_EQ(mixer.Records().rows.Of(1).Slot(SlotKind::Axis, 0).joyIndex, 0);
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
  RunProgram("", [&](MainWindow& mixer) {
    auto& stick = input.Device(TestGuid(1));
    auto& throttle = input.Device(TestGuid(2));
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 1), 1, 0);
    UpdateWorkerContext& worker = mixer.Parts().workerContext;
    stick.SetAxis(0, 1111);
    throttle.SetAxis(0, 2222);
    RunUpdateTick(worker);
    const int starts = thread.starts;

    stick.SetReadResult(kDiErrInputLost);
    ASSERT_EQ(RunUpdateTick(worker), TickOutcome::SourceLost);
    DeliverNotices();  // what the worker posted; the stick is still listed
    EXPECT_EQ(thread.starts, starts) << "no rescan yet";
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs);
    input.RemoveJoystick(TestGuid(1));
    LookAtListing();
    EXPECT_EQ(thread.starts, starts) << "it went: the table changed without a stop";
    EXPECT_EQ(window.Controllers(0).size(), 2u);
    throttle.SetAxis(0, 3333);
    RunUpdateTick(worker);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(RecordAxis(received.back().data(), 1), 3333);
    EXPECT_EQ(RecordAxis(received.back().data(), 0), kAxisCentre) << "the stick's row rests";

    // The throttle lost while it stays listed: prepared anew by a rescan.
    throttle.SetReadResult(kDiErrNotAcquired);
    RunUpdateTick(worker);
    DeliverNotices();
    LookAtListing();
    EXPECT_EQ(thread.starts, starts + 1);
  });
}

// A read failing with a code other than the usual loss is a loss too: the status line says it
// once, and the listing is looked at for the controller.
TEST_F(DeviceChangeTest, AReadFailingWithAnotherCodeIsToldOnceAndLookedFor) {
  RunProgram("", [&](MainWindow& mixer) {
    auto& stick = input.Device(TestGuid(1));
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    UpdateWorkerContext& worker = mixer.Parts().workerContext;
    RunUpdateTick(worker);
    DeliverNotices();
    stick.SetReadResult(kEFail);
    ASSERT_EQ(RunUpdateTick(worker), TickOutcome::SourceLost);
    RunUpdateTick(worker);
    DeliverNotices();
    EXPECT_EQ(window.Status(), "Error 0x80004005 reading a controller: looking for it again");
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs) << "a look once the burst is over";
    const int listings = input.listings;
    window.ShowStatus("");
    RunUpdateTick(worker);
    DeliverNotices();
    EXPECT_EQ(window.Status(), "") << "said once";
    LookAtListing();
    EXPECT_GT(input.listings, listings);
  });
}

// A rescan is done before it shows anything: the settle timer that runs out inside the box of a
// controller it could not prepare begins a look at once, beside the worker the rescan started.
TEST_F(DeviceChangeTest, TheSettleTimerInsideARescansBoxBeginsALookAtOnce) {
  RunProgram("", [&](MainWindow& mixer) {
    input.AddJoystick(TestGuid(3), "Pedals", SetUpStep::Acquire);
    const int listings = input.listings;
    const int starts = thread.starts;
    int lookStartsInBox = -1;
    window.OnMessageBox([&] {
      window.OnMessageBox(nullptr);
      EXPECT_EQ(input.listings, listings + 1) << "the rescan's listing is done";
      EXPECT_EQ(thread.starts, starts + 1) << "and its worker runs";
      input.AddJoystick(TestGuid(4), "Button Box");
      Events().DevicesChanged();
      Events().SettleTimeOver();
      lookStartsInBox = lookThread.starts;
    });
    Events().RescanAsked();
    EXPECT_EQ(lookStartsInBox, 1) << "not put off";
    EXPECT_EQ(deviceChanges.armedMs, 0u);
    DeliverLook();
    EXPECT_EQ(window.Controllers(0).size(), 4u) << "<clear>, stick, throttle, button box";
    EXPECT_EQ(thread.starts, starts + 1) << "the look changed the table without a stop";
    EXPECT_EQ(BoxTexts(), (Log{"Cannot acquire joystick...", "Cannot acquire joystick..."}))
        << "the rescan's, then the look's";
    EXPECT_TRUE(mixer.Parts().worker.HasThread());
  });
}

// A controller that cannot be prepared is left out with its message, shown from the window
// thread once the table has switched; one plugged in beside it joins all the same.
TEST_F(DeviceChangeTest, ASetUpFailureDuringALookIsShownAfterTheSwitch) {
  RunProgram("", [&](MainWindow&) {
    input.AddJoystick(TestGuid(3), "Pedals", SetUpStep::Acquire);
    input.AddJoystick(TestGuid(4), "Button Box");
    std::vector<size_t> countsWhileShown;
    window.OnMessageBox([&] { countsWhileShown.push_back(window.Controllers(0).size()); });
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(BoxTexts(), Log{"Cannot acquire joystick..."});
    EXPECT_EQ(countsWhileShown, std::vector<size_t>{4}) << "<clear>, stick, throttle, button box";
    EXPECT_EQ(input.Device(TestGuid(3)).Releases(), 1) << "what was made of it is let go";
  });
}

// The worker's report of a lost joystick that arrives while a rescan's message box is open is
// taken after the rescan's work, from the worker it started: it is looked at once things settle,
// and a joystick still listed is prepared anew.
TEST_F(DeviceChangeTest, ALostJoystickReportedInsideARescansBoxIsLookedAt) {
  RunProgram("", [&](MainWindow&) {
    input.AddJoystick(TestGuid(3), "Pedals", SetUpStep::Acquire);
    const int starts = thread.starts;
    window.OnMessageBox([&] {
      window.OnMessageBox(nullptr);
      Events().NoticePosted(WindowNotice::SourceLost, 0);
      EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs) << "looked at once things settle";
    });
    Events().RescanAsked();
    ASSERT_EQ(window.MessageBoxes().size(), 1u);
    EXPECT_EQ(thread.starts, starts + 1);
    LookAtListing();
    EXPECT_EQ(thread.starts, starts + 2) << "still listed: prepared anew";
  });
}

// A controller unplugged while it is being prepared fails a step; it is left out without a
// message, as if it had never come.
TEST_F(DeviceChangeTest, AControllerGoneWhileBeingPreparedIsLeftOutWithoutAMessage) {
  RunProgram("", [&](MainWindow&) {
    input.AddJoystick(TestGuid(3), "Pedals");
    int steps = 0;
    input.slowStep = [&] {
      if (++steps == 2) input.RemoveJoystick(TestGuid(3));  // after the listing, at its creation
    };
    Events().DevicesChanged();
    LookAtListing();
    input.slowStep = nullptr;
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts().front();
    EXPECT_EQ(window.Controllers(0).size(), 3u);
  });
}

// The Rescan button while a look is under way: the look is waited for and dropped, with what it
// prepared, and the rescan lists every joystick anew.
TEST_F(DeviceChangeTest, ARescanDropsALookUnderWay) {
  RunProgram("", [&](MainWindow&) {
    input.AddJoystick(TestGuid(3), "Pedals");
    Events().DevicesChanged();
    Events().SettleTimeOver();
    ASSERT_FALSE(lookThread.ran) << "the look is under way";
    Events().RescanAsked();
    EXPECT_TRUE(lookThread.ran) << "waited for";
    DeliverLook();  // its message comes late and is ignored
    EXPECT_EQ(window.Controllers(0).size(), 4u);
    EXPECT_EQ(input.liveObjects.load(), 4) << "the interface and three devices, no more";
  });
}

enum class FileFrom { Start, LoadButton, Drop };

// A loaded set-up file: bound against the controllers already prepared while the worker feeds on,
// and the ones it names that the table does not hold looked for on the look thread.
class LoadTest : public DeviceChangeTest {
 protected:
  static constexpr SlotId kXAxisRow = SlotIdOf(SlotKind::Axis, 0);
  static constexpr SlotId kButton1Row = SlotIdOf(SlotKind::Button, 0);

  LoadTest() : path(test::TestFilePath("load")) {}
  ~LoadTest() override { std::remove(path.c_str()); }

  // Binds the X axis row to the stick's Y axis, and the first button row to the third button of
  // the controller with this GUID.
  void WriteFile(const Guid& buttonController) {
    char stick[kGuidTextSize];
    char other[kGuidTextSize];
    GuidToText(TestGuid(1), stick);
    GuidToText(buttonController, other);
    test::WriteWholeFile(path, std::string("[ZevraMix]\nAxis1JoyGUID=") + stick +
                                   "\nAxis1AxisIndex=1\nButton1JoyGUID=" + other +
                                   "\nButton1ButtonIndex=2\n");
  }
  // The file as the user loads it while the program runs.
  void LoadWhileRunning(FileFrom from) {
    if (from == FileFrom::LoadButton) {
      fileDialogs.answer = path;
      Events().LoadAsked();
    } else if (from == FileFrom::Drop) {
      Events().FilesDropped({path});
    }
  }
  // One tick of the worker: what the first virtual joystick received.
  std::vector<uint8_t> Tick(MainWindow& mixer) {
    RunUpdateTick(mixer.Parts().workerContext);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    return received.empty() ? std::vector<uint8_t>(54, 0) : received.back();
  }

  std::string path;
};

class PreparedControllersLoadTest : public LoadTest,
                                    public ::testing::WithParamInterface<FileFrom> {};

TEST_P(PreparedControllersLoadTest, KeepsTheWorkerAndEveryDeviceAndLooksForNothing) {
  WriteFile(TestGuid(2));  // the throttle
  RunProgram("", [&](MainWindow& mixer) {
    auto& stick = input.Device(TestGuid(1));
    auto& throttle = input.Device(TestGuid(2));
    stick.SetAxis(1, 1234);
    throttle.SetButton(2, 0x80);
    const int starts = thread.starts;
    const int joins = thread.joins;
    const int listings = input.listings;
    LoadWhileRunning(GetParam());
    EXPECT_EQ(thread.starts, starts) << "no restart";
    EXPECT_EQ(thread.joins, joins) << "no stop";
    EXPECT_TRUE(mixer.Parts().worker.HasThread());
    EXPECT_EQ(stick.Releases(), 0);
    EXPECT_EQ(throttle.Releases(), 0);
    EXPECT_EQ(input.listings, listings) << "nothing listed anew";
    EXPECT_EQ(lookThread.starts, 0) << "nothing to look for";
    EXPECT_EQ(window.ShownControllerText(kXAxisRow), "Stick");
    EXPECT_EQ(window.ShownControllerText(kButton1Row), "Throttle");
    const auto record = Tick(mixer);
    EXPECT_EQ(RecordAxis(record.data(), 0), 1234);
    EXPECT_EQ(RecordButton(record.data(), 0), 1);
    EXPECT_TRUE(BoxTexts().empty());
  });
}

INSTANTIATE_TEST_SUITE_P(Events, PreparedControllersLoadTest,
                         ::testing::Values(FileFrom::LoadButton, FileFrom::Drop));

struct AbsentCase {
  FileFrom from;
  bool attachedDuringLook;  // else plugged in after the look, which finds it missing
};

class AbsentControllerLoadTest : public LoadTest,
                                 public ::testing::WithParamInterface<AbsentCase> {};

TEST_P(AbsentControllerLoadTest, BeginsALookOnTheLookThreadThatBindsItOnceAttached) {
  WriteFile(TestGuid(3));  // pedals, not attached
  const FileFrom from = GetParam().from;
  RunProgram(from == FileFrom::Start ? path : "", [&](MainWindow& mixer) {
    const int starts = thread.starts;
    const int listings = input.listings;
    LoadWhileRunning(from);
    ASSERT_EQ(lookThread.starts, 1) << "one look begun";
    EXPECT_FALSE(lookThread.ran) << "on the look thread";
    EXPECT_EQ(input.listings, listings);
    EXPECT_EQ(window.ShownControllerText(kXAxisRow), "Stick") << "a prepared one binds at once";
    EXPECT_EQ(window.ShownControllerText(kButton1Row), "");
    if (GetParam().attachedDuringLook) {
      input.AddJoystick(TestGuid(3), "Pedals").SetButton(2, 0x80);
      DeliverLook();
    } else {
      DeliverLook();
      EXPECT_EQ(window.ShownControllerText(kButton1Row), "");
      input.AddJoystick(TestGuid(3), "Pedals").SetButton(2, 0x80);
      Events().DevicesChanged();
      LookAtListing();
    }
    EXPECT_EQ(window.ShownControllerText(kButton1Row), "Pedals");
    EXPECT_EQ(window.ShownElementText(kButton1Row), "Button 3");
    EXPECT_EQ(RecordButton(Tick(mixer).data(), 0), 1);
    EXPECT_EQ(thread.starts, starts) << "the worker fed on throughout";
    EXPECT_TRUE(BoxTexts().empty());
  });
}

INSTANTIATE_TEST_SUITE_P(Events, AbsentControllerLoadTest,
                         ::testing::Values(AbsentCase{FileFrom::Start, true},
                                           AbsentCase{FileFrom::LoadButton, true},
                                           AbsentCase{FileFrom::Drop, true},
                                           AbsentCase{FileFrom::LoadButton, false}));

}  // namespace
}  // namespace zevra
