// Sleep and resume in the running program: asleep, every record rests and nothing is read or sent;
// back, every link opens afresh and every controller is acquired again without a rescan, one that
// does not come back is looked for, and one message names what is still missing a while after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/devices/PowerWatch.h"
#include "app/window/SlotChoices.h"
#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::SetUpStep;
using test::TestGuid;

class PowerTest : public test::AppFixture {
 protected:
  // The stick feeds X and button 1, the throttle Y.
  void Bind(MainWindow& mixer) {
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 0);
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Button, 0), 0, 0);
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 1), 1, 0);
    input.Device(TestGuid(1)).SetAxis(0, 30000);
    input.Device(TestGuid(1)).SetButton(0, 0x80);
    input.Device(TestGuid(2)).SetAxis(0, 2000);
  }
  void Tick(MainWindow& mixer) { RunUpdateTick(mixer.Parts().workerContext); }
  test::FakeDriver::Record Last() { return driver.Received("\\\\.\\ZevraIOCTL1").back(); }
  size_t Sent() { return driver.Received("\\\\.\\ZevraIOCTL1").size(); }
};

TEST_F(PowerTest, AsleepEveryRecordRestsOnceAndNothingIsReadOrSentUntilTheResume) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(mixer);
    Tick(mixer);
    ASSERT_EQ(RecordAxis(Last().data(), 0), 30000);
    ASSERT_EQ(Last()[38], 1);
    Events().Suspending();
    Tick(mixer);
    EXPECT_EQ(RecordAxis(Last().data(), 0), kAxisCentre);
    EXPECT_EQ(RecordAxis(Last().data(), 1), kAxisCentre);
    EXPECT_EQ(Last()[38], 0) << "nothing pressed while asleep";
    const size_t sent = Sent();
    const int reads = input.Device(TestGuid(1)).Reads();
    for (int tick = 0; tick < 5; ++tick) Tick(mixer);
    EXPECT_EQ(Sent(), sent) << "nothing sent while asleep";
    EXPECT_EQ(input.Device(TestGuid(1)).Reads(), reads) << "nor read";

    const int starts = thread.starts;
    const size_t opens = driver.Opens().size();
    Events().Resumed();
    EXPECT_EQ(driver.Opens().size(), opens + 1) << "the fed link opened afresh";
    EXPECT_EQ(thread.starts, starts) << "no rescan";
    EXPECT_EQ(deviceChanges.resumeArmedMs, kResumeCheckMs);
    Tick(mixer);
    EXPECT_EQ(RecordAxis(Last().data(), 0), 30000);
    EXPECT_EQ(Last()[38], 1);
    Events().ResumeTimeOver();
    EXPECT_TRUE(window.MessageBoxes().empty()) << "every controller came back";
  });
}

// A controller lost before the sleep is read anew after it: the window acquired it again.
TEST_F(PowerTest, AControllerLostAcrossTheSleepIsReadAgainWithoutARescan) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(mixer);
    Tick(mixer);
    input.Device(TestGuid(1)).SetReadResult(kDiErrInputLost);
    Tick(mixer);
    Events().Suspending();
    Tick(mixer);
    input.Device(TestGuid(1)).SetReadResult(kDiOk);
    const int starts = thread.starts;
    Events().Resumed();
    Tick(mixer);
    EXPECT_EQ(RecordAxis(Last().data(), 0), 30000);
    EXPECT_EQ(thread.starts, starts);
  });
}

// One that does not come back is looked for as a plug would be; ten seconds after the resume one
// message names every controller the set-up reads that is still missing, once.
TEST_F(PowerTest, ControllersStillMissingAfterTheResumeAreNamedInOneMessage) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(mixer);
    Tick(mixer);
    Events().Suspending();
    Tick(mixer);
    for (const Guid& guid : {TestGuid(1), TestGuid(2)}) {  // unplugged while asleep
      input.Device(guid).FailAt(SetUpStep::Acquire);
      input.Device(guid).SetReadResult(kDiErrInputLost);
      input.RemoveJoystick(guid);
    }
    Events().Resumed();
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs) << "looked for as on a plug";
    LookAtListing();
    Tick(mixer);
    EXPECT_EQ(RecordAxis(Last().data(), 0), kAxisCentre) << "their rows rest";
    EXPECT_TRUE(window.MessageBoxes().empty()) << "not before the check";
    Events().ResumeTimeOver();
    ASSERT_EQ(window.MessageBoxes().size(), 1u);
    EXPECT_EQ(window.MessageBoxes()[0].text,
              "Back from sleep, these controllers are still missing:\n\n    Stick\n    "
              "Throttle\n\nZevraMix feeds their rows again as soon as they are plugged in.");
    EXPECT_EQ(window.MessageBoxes()[0].caption, "Controllers missing");
    Events().ResumeTimeOver();
    EXPECT_EQ(window.MessageBoxes().size(), 1u) << "once";
  });
}

TEST_F(PowerTest, AControllerBackWithinTheCheckIsNotNamed) {
  RunProgram("", [&](MainWindow& mixer) {
    Bind(mixer);
    input.Device(TestGuid(2)).FailAt(SetUpStep::Acquire);
    Events().Suspending();
    Events().Resumed();
    EXPECT_EQ(deviceChanges.armedMs, kDeviceChangeSettleMs) << "the throttle did not come back";
    input.Device(TestGuid(2)).FailAt(SetUpStep::None);
    LookAtListing();
    Events().ResumeTimeOver();
    EXPECT_TRUE(window.MessageBoxes().empty());
  });
}

}  // namespace
}  // namespace zevra
