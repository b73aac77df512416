// Slot choices on the window thread while the worker ticks on its own thread (a ThreadSanitizer
// run checks that they share nothing unsafely).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "app/Rescan.h"
#include "support/MixerFixture.h"
#include "support/PortableThreading.h"

namespace zevra {
namespace {

using test::TestGuid;

TEST(MappingWhileTheWorkerRuns, SlotChoicesAndRescansAreSafe) {
  test::MixerFixture<test::PortableStopEvent, test::StdWorkerThread> m;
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
    if (round % 100 == 99) Rescan(m.rescan);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (m.driver.Received(m.devicePath).size() < 3 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  m.worker.StopUpdateWorker();
  EXPECT_GE(m.driver.Received(m.devicePath).size(), 3u);
  m.window.DeliverStatusTexts(m.link.statusCopies);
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
  const int starts = m.thread.starts;
  std::vector<test::FakeSourceDevice*> plugged;
  for (int round = 0; round < 60; ++round) {
    const Guid guid = TestGuid(100 + static_cast<uint32_t>(round));
    if (round % 2 == 1) {
      m.input.RemoveJoystick(TestGuid(100 + static_cast<uint32_t>(round - 1)));
    } else {
      plugged.push_back(&m.input.AddJoystick(guid, "B"));
    }
    UpdateSources(m.rescan);
    for (int wait = 0; wait < 200 && !ReleaseRetiredDevices(m.rescan); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  EXPECT_EQ(m.thread.starts, starts) << "the worker never stopped";
  m.worker.StopUpdateWorker();
  int released = 0;
  for (const test::FakeSourceDevice* device : plugged) {
    EXPECT_EQ(device->UsesAfterRelease(), 0);
    released += device->Releases();
  }
  EXPECT_EQ(released, 30) << "each unplugged one, once";
  m.window.DeliverStatusTexts(m.link.statusCopies);
}

}  // namespace
}  // namespace zevra
