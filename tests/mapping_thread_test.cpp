// Slot choices on the window thread while the worker ticks on its own thread (a ThreadSanitizer
// run checks that they share nothing unsafely).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "app/devices/Rescan.h"
#include "support/MixerFixture.h"
#include "support/PortableThreading.h"

namespace zevra {
namespace {

using test::TestGuid;

// Runs a real worker thread against choices made on this one. Axis, joystick and element advance
// at different rates: round 7 puts "A" with element 7 on axis 8, and round 15 puts "<clear>" on
// that same axis, so bindings are made, changed and dropped while ticks go on.
TEST(MappingWhileTheWorkerRuns, SlotChoicesAndRescansAreSafe) {
  test::MixerFixture<test::PortableStopEvent, test::StdWorkerThread> m;
  // Set before the first Rescan, which starts the worker. A short interval lets many ticks fall
  // among the choices.
  m.updateIntervalMs = 5;
  auto& a = m.input.AddJoystick(TestGuid(1), "A");
  m.input.AddJoystick(TestGuid(2), "B");
  Rescan(m.rescan);
  for (int round = 0; round < 300; ++round) {
    const int axis = round % 8 + 1;
    const int button = round % 16 + 1;
    m.ChooseAxisJoystick(axis, round % 3 == 0 ? "<clear>" : (round % 3 == 1 ? "A" : "B"));
    m.ChooseAxisElement(axis, round % 8);
    m.ChooseButtonJoystick(button, round % 2 == 0 ? "A" : "B");
    m.ChooseButtonElement(button, round % 32);
    a.SetAxis(round % 8, round);
    // Happens in rounds 99, 199 and 299, so the worker is also stopped and restarted between
    // choices.
    if (round % 100 == 99) Rescan(m.rescan);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  // The limit turns a worker that sends nothing into a failed check instead of a test that hangs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m.driver.Received(m.devicePath).size() < 3 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m.worker.StopUpdateWorker();
  EXPECT_GE(m.driver.Received(m.devicePath).size(), 3u);
  m.window.DeliverStatusTexts(m.link.Number);
}

// Controllers plugged in and out while the worker ticks on its own thread: the table changes
// under it without a stop, and no device is polled or read once released.
TEST(MappingWhileTheWorkerRuns, ControllersComeAndGoWithoutTheWorkerStopping) {
  test::MixerFixture<test::PortableStopEvent, test::StdWorkerThread> m;
  m.updateIntervalMs = 5;
  m.input.AddJoystick(TestGuid(1), "A");
  Rescan(m.rescan);
  m.ChooseAxisJoystick(1, "A");
  m.ChooseAxisElement(1, 0);
  // Taken after the Rescan, which does start a worker; the looks below must leave this number
  // unchanged.
  const int starts = m.thread.starts;
  std::vector<test::FakeSourceDevice*> plugged;
  for (int round = 0; round < 60; ++round) {
    // Even rounds plug a new GUID in and the next odd round removes it: round 0 adds 100, round 1
    // removes it, round 2 adds 102. Sixty rounds make thirty devices, and no GUID returns.
    const Guid guid = TestGuid(100 + static_cast<uint32_t>(round));
    if (round % 2 == 1) {
      m.input.RemoveJoystick(TestGuid(100 + static_cast<uint32_t>(round - 1)));
    } else {
      // The pointers are read after RemoveJoystick, so the fake input has to keep removed devices
      // alive until the test ends.
      plugged.push_back(&m.input.AddJoystick(guid, "B"));
    }
    m.LookAtListing();
    // A removed device may be released only after the worker has moved on to a plan without it, so
    // this is retried while the worker ticks, up to 200 times a millisecond apart.
    for (int wait = 0; wait < 200 && !ReleaseRetiredDevices(m.rescan); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(m.thread.starts, starts) << "the worker never stopped";
  // The worker must be stopped before the counts are read, so that no later tick can add a use
  // after release.
  m.worker.StopUpdateWorker();
  int released = 0;
  for (const test::FakeSourceDevice* device : plugged) {
    EXPECT_EQ(device->UsesAfterRelease(), 0);
    released += device->Releases();
  }
  EXPECT_EQ(released, 30) << "each unplugged one, once";
  m.window.DeliverStatusTexts(m.link.Number);
}

// The listing and the preparing of a new controller take as long as they take on the look
// thread; meanwhile the worker feeds the bound axis on, and the window is free.
TEST(MappingWhileTheWorkerRuns, TheWorkerFeedsOnWhileASlowLookListsAndPrepares) {
  test::MixerFixture<test::PortableStopEvent, test::StdWorkerThread> m;
  m.updateIntervalMs = 5;
  auto& stick = m.input.AddJoystick(TestGuid(1), "Stick");
  auto& headset = m.input.AddJoystick(TestGuid(2), "Headset");
  Rescan(m.rescan);
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 0);
  const int starts = m.thread.starts;

  // The gate holds the look thread in its slow step until set_value; from then on every wait
  // returns at once, so the second slow step passes straight through.
  std::promise<void> open;
  std::shared_future<void> gate = open.get_future().share();
  // Atomic because the look thread counts while this thread reads.
  std::atomic<int> slowSteps{0};
  m.input.slowStep = [&] {
    ++slowSteps;
    gate.wait();
  };
  m.input.RemoveJoystick(TestGuid(2));
  m.input.AddJoystick(TestGuid(3), "Pedals");
  ASSERT_TRUE(BeginLook(m.rescan));
  EXPECT_FALSE(BeginLook(m.rescan)) << "one look at a time";

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // Waits until the look is inside its listing, so that the records counted next are sent while it
  // is held there.
  while (slowSteps.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const size_t sentBefore = m.driver.Received(m.devicePath).size();
  stick.SetAxis(0, 1234);
  bool fed = false;
  while (!fed && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto sent = m.driver.Received(m.devicePath);
    // Five further records show that ticking goes on, and 1234 in the newest shows that the stick
    // is still read, not merely an old value repeated.
    fed = sent.size() >= sentBefore + 5 && RecordAxis(sent.back().data(), 0) == 1234;
  }
  EXPECT_TRUE(fed) << "the worker fed the stick while the listing was under way";
  EXPECT_EQ(slowSteps.load(), 1) << "still in the listing";
  EXPECT_EQ(m.sources.count, 2) << "the table is the window's until the look is done";

  open.set_value();
  EXPECT_EQ(m.FinishLook(), SourceUpdate::Changed);
  EXPECT_EQ(slowSteps.load(), 2) << "the listing, then the pedals' device";
  // The count is 2 before and after, with the headset gone and the pedals added, so only the names
  // prove the change.
  ASSERT_EQ(m.sources.count, 2);
  EXPECT_STREQ(m.sources.entries[0].name, "Stick");
  EXPECT_STREQ(m.sources.entries[1].name, "Pedals");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyIndex, 0);
  for (int wait = 0; wait < 20000 && !ReleaseRetiredDevices(m.rescan); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(headset.Releases(), 1) << "once the worker followed";
  EXPECT_EQ(m.thread.starts, starts) << "the worker never stopped";
  m.worker.StopUpdateWorker();
  EXPECT_EQ(headset.UsesAfterRelease(), 0);
  // The hook refers to local variables that are destroyed before the fixture, which was declared
  // first, so it must not stay set.
  m.input.slowStep = nullptr;
  m.window.DeliverStatusTexts(m.link.Number);
}

}  // namespace
}  // namespace zevra
