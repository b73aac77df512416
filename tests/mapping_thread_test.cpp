// Slot choices on the window thread while the worker ticks on its own thread (a ThreadSanitizer
// run checks that they share nothing unsafely).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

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

}  // namespace
}  // namespace zevra
