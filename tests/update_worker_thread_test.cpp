// The worker on a real thread with a real event: start, stop, input lost, and the window thread
// changing slots, the interval and the virtual joystick while it ticks (run under ThreadSanitizer).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/window/IntervalBox.h"
#include "app/window/VirtualJoystickChoice.h"
#include "input/UpdateWorker.h"
#include "support/PortableThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using test::PortableStopEvent;
using test::StdWorkerThread;

// Waits until the condition holds; gives up after a generous bound so a fault fails, not hangs.
template <typename Condition>
bool Eventually(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class UpdateWorkerThreadTest : public ::testing::Test {
 protected:
  UpdateWorkerThreadTest() { r.updateIntervalMs = 5; }
  test::WorkerRecords<PortableStopEvent> r;
  StdWorkerThread thread;
  UpdateWorker worker{r.context, thread};
};

TEST_F(UpdateWorkerThreadTest, StartsSendsAndStops) {
  auto& source = r.AddSource();
  source.SetAxis(1, 3210);
  r.BindAxis(0, 0, 1);
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  ASSERT_TRUE(Eventually([&] { return r.Received().size() >= 3; }));
  worker.StopUpdateWorker();
  EXPECT_EQ(worker.LastExitCode(), 0);
  EXPECT_FALSE(r.stopEvent.IsSignalled());
  const auto records = r.Received();
  EXPECT_EQ(records.back()[5], 3210 & 0xFF);
  EXPECT_EQ(records.back()[6], 3210 >> 8);
  const size_t sent = records.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(r.Received().size(), sent) << "nothing is sent after the stop";
}

TEST_F(UpdateWorkerThreadTest, InputWakesTheRealWorkerAndAStopEndsItWhileInputKeepsComing) {
  r.updateIntervalMs = 1000;  // no periodic tick within the test
  auto& stick = r.AddSource();
  r.sources.entries[0].inputEvent = 3;
  r.BindAxis(0, 0, 0);
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  ASSERT_TRUE(Eventually([&] { return r.stopEvent.InputWaits() >= 1; }));
  stick.SetAxis(0, 2222);
  r.stopEvent.FireInput(3);
  ASSERT_TRUE(Eventually([&] { return !r.Received().empty(); })) << "long before the interval";
  EXPECT_EQ(RecordAxis(r.Received().back().data(), 0), 2222);

  std::atomic<bool> firing{true};
  std::thread storm([&] {
    while (firing.load()) r.stopEvent.FireInput(3);
  });
  ASSERT_TRUE(Eventually([&] { return r.Received().size() >= 5; }));
  worker.StopUpdateWorker();  // StopEvent wins over the input that keeps coming
  firing = false;
  storm.join();
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
  EXPECT_FALSE(worker.HasThread());
}

TEST_F(UpdateWorkerThreadTest, AStopThatCannotBeSignalledStillJoinsTheThread) {
  r.AddSource();
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  ASSERT_TRUE(Eventually([&] { return r.Received().size() >= 2; }));
  r.stopEvent.failSet = true;
  worker.StopUpdateWorker();  // returns once the thread has seen the stop after its wait
  EXPECT_FALSE(worker.HasThread());
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
  EXPECT_FALSE(r.stopEvent.IsSignalled());
}

TEST_F(UpdateWorkerThreadTest, ALostSourceIsPostedOnceAndTheWorkerGoesOn) {
  auto& source = r.AddSource();
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  ASSERT_TRUE(Eventually([&] { return !r.Received().empty(); }));
  source.SetReadResult(kDiErrInputLost);
  std::vector<test::FakeMainWindow::Posted> posted;
  ASSERT_TRUE(Eventually([&] {
    auto more = r.window.TakeOtherNotices();
    posted.insert(posted.end(), more.begin(), more.end());
    return !posted.empty();
  }));
  const size_t sent = r.Received().size();
  ASSERT_TRUE(Eventually([&] { return r.Received().size() > sent + 2; })) << "it goes on";
  EXPECT_EQ(r.window.TakeOtherNotices().size(), 0u);
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].notice, WindowNotice::SourceLost);
  worker.StopUpdateWorker();
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
  source.SetReadResult(kDiOk);
  ASSERT_EQ(worker.StartUpdateWorker(), 0) << "a rescan starts a new worker";
  ASSERT_TRUE(Eventually([&] { return r.Received().size() > sent; }));
  worker.StopUpdateWorker();
}

TEST_F(UpdateWorkerThreadTest, WindowThreadChangesWhileTheWorkerTicks) {
  r.window.ShowVirtualJoysticks({{"Virtual joystick 1", 0}, {"Virtual joystick 2", 1}});
  VirtualJoysticks joysticks;
  joysticks.units = {0, 1};
  VirtualJoystickParts choice{joysticks, r.records.outputs, r.window, r.driver};
  r.driver.AddDevice("\\\\.\\ZevraIOCTL2");
  auto& a = r.AddSource();
  auto& b = r.AddSource();
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  for (int round = 0; round < 200; ++round) {
    r.BindAxis(round % 8, round % 3 - 1, round % 8);
    r.BindButton(round % 16, round % 3 - 1, round % 32);
    a.SetAxis(round % 8, round);
    b.SetButton(round % 32, static_cast<uint8_t>(round));
    if (round % 20 == 0) {
      // The joystick shown opens its link while the worker lets go of the other one's.
      ShowVirtualJoystick(choice, ListedNumber((round / 20) % 2));
      PublishMixPlan(r.records.rows, joysticks.number, r.sources, r.records.plans);
      ApplyUpdateInterval(r.window, r.updateIntervalMs, round % 40 == 0 ? "5" : "6");
      r.window.DeliverStatusTexts(r.link.Number);
      r.window.DeliverStatusTexts(r.records.outputs.Link(2).Number);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // The last plans feed joystick 1 alone: once the worker takes one, it lets go of the other
  // link, however few ticks came since the last switch.
  EXPECT_TRUE(Eventually([&] { return r.driver.OpenHandles() == 1; }));
  worker.StopUpdateWorker();
  EXPECT_EQ(worker.LastExitCode(), 0);
  EXPECT_EQ(r.driver.OpenHandles(), 1);
}

}  // namespace
}  // namespace zevra
