// The worker's schedule on a simulated clock: absolute deadlines an interval apart, a tick at
// once on input but at most one a millisecond, and the input events left alone when sending on
// input is off.
#include <gtest/gtest.h>

#include <random>

#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using test::ScriptedStopEvent;
using test::ScriptedWorkerThread;

// Runs the worker's whole loop on the test's own thread, against a StopEvent whose wait results
// come from a script and whose clock moves only in simulation. A test sets up sources, interval
// and script first, then calls Run, and afterwards reads what was noted: the timeout of each wait,
// the input events waited on, the clock and the records the driver received. Each TimedOut or
// Input in a script stands for one wait's result, and every script ends with Signalled, which lets
// the loop finish.
constexpr InputEvent kStickEvent = 7;

class WorkerScheduleTest : public ::testing::Test {
 protected:
  // The tests count on these defaults: 25 ms is the first timeout they expect. The context holds a
  // pointer to the flag, so a test can still switch it after the worker has been built.
  WorkerScheduleTest() {
    r.updateIntervalMs = 25;
    r.context.sendOnInput = &sendOnInput;
  }
  // Runs the worker on this thread until its script ends it.
  void Run() {
    ASSERT_EQ(worker.StartUpdateWorker(), 0);
    thread.RunToEnd();
    // The loop has already ended by its script; this joins the thread and clears it away, so that
    // one test can call Run twice.
    worker.StopUpdateWorker();
  }
  test::FakeSourceDevice& Stick() {
    auto& stick = r.AddSource("stick");
    // The source just added is the last entry, hence count - 1 both for its input event and for
    // the binding of virtual axis 0 to its axis 0.
    r.sources.entries[r.sources.count - 1].inputEvent = kStickEvent;
    r.BindAxis(0, r.sources.count - 1, 0);
    return stick;
  }

  test::WorkerRecords<ScriptedStopEvent> r;
  ScriptedWorkerThread thread;
  std::atomic<bool> sendOnInput{true};
  // Members are built in the order they are declared, so the worker has to stay below the records
  // and the thread it is given.
  UpdateWorker worker{r.context, thread};
};

TEST_F(WorkerScheduleTest, InputWakesTheWorkerLongBeforeTheIntervalWithTheNewValue) {
  Stick().SetAxis(0, 1234);
  r.stopEvent.script = {WaitResult::Input, WaitResult::Signalled};
  const int64_t start = r.stopEvent.clock.now;
  Run();
  ASSERT_EQ(r.Received().size(), 1u);
  EXPECT_EQ(RecordAxis(r.Received()[0].data(), 0), 1234);
  EXPECT_EQ(r.stopEvent.inputWaits.at(0), (std::vector<InputEvent>{kStickEvent}));
  EXPECT_EQ(r.stopEvent.waits.at(0), 25u) << "the wait would have lasted until the deadline";
  // The clock counts microseconds: 1000 is one millisecond, while a tick at the deadline would
  // have come 25000 later.
  EXPECT_LT(r.stopEvent.clock.now - start, 1000) << "the tick came a fraction of a ms later";
}

TEST_F(WorkerScheduleTest, TwoInputsInOneMillisecondGiveTheSecondTickAtItsEnd) {
  Stick();
  // Both inputs 100 us apart; the wait for the rest of the millisecond times out.
  r.stopEvent.script = {WaitResult::Input, WaitResult::Input, WaitResult::TimedOut,
                        WaitResult::Signalled};
  Run();
  EXPECT_EQ(r.Received().size(), 2u) << "no input is lost";
  ASSERT_GE(r.stopEvent.waits.size(), 3u);
  // With 100 us between the inputs about 900 us are left. Waits take whole milliseconds, so the
  // rest is rounded up to 1; rounded down to 0, the second tick would come too early.
  EXPECT_EQ(r.stopEvent.waits[2], 1u) << "the second tick waits for the millisecond's end";
  // Four results are used up: waits 0, 1 and 3 include the stick's event, wait 2 does not.
  EXPECT_EQ(r.stopEvent.inputWaits.size(), 3u) << "the rest-of-millisecond wait is StopEvent's";
}

TEST_F(WorkerScheduleTest, AStopDuringTheRestOfTheMillisecondEndsTheWorker) {
  Stick();
  r.stopEvent.script = {WaitResult::Input, WaitResult::Input, WaitResult::Signalled};
  Run();
  // Only the first input was sent. The second was still held back when the stop came, and its tick
  // is dropped.
  EXPECT_EQ(r.Received().size(), 1u);
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
}

TEST_F(WorkerScheduleTest, WithSendingOnInputOffTheInputEventsAreNeverWaitedOn) {
  Stick();
  // The stick does have an input event, so the flag alone keeps it out of the waits.
  sendOnInput = false;
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut, WaitResult::Signalled};
  Run();
  EXPECT_TRUE(r.stopEvent.inputWaits.empty());
  EXPECT_EQ(r.Received().size(), 2u) << "periodic records as before";
}

TEST_F(WorkerScheduleTest, AJoystickWithoutAnEventIsOnlyPolled) {
  // Sending on input stays on here, so it is the missing event alone that leaves only the timed
  // ticks.
  r.AddSource("old stick");  // no input event
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::Signalled};
  Run();
  EXPECT_TRUE(r.stopEvent.inputWaits.empty());
  EXPECT_EQ(r.Received().size(), 1u);
}

struct PeriodCase {
  int32_t intervalMs;
  int64_t lateByAtMostUs;  // how late each wake-up may come
};

class DeadlineSchedule : public WorkerScheduleTest,
                         public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(DeadlineSchedule, KeepsTheMeanPeriodAtTheIntervalOverAThousandJitteredTicks) {
  r.updateIntervalMs = GetParam().intervalMs;
  // Seeded with the interval, so a run with the same library draws the same delays again.
  std::mt19937 random(GetParam().intervalMs);
  std::uniform_int_distribution<int64_t> late(0, GetParam().lateByAtMostUs);
  // The lambda refers to both locals, which therefore have to live until Run returns.
  r.stopEvent.lateBy = [&] { return late(random); };
  for (int i = 0; i < 1000; ++i) r.stopEvent.script.push_back(WaitResult::TimedOut);
  r.stopEvent.script.push_back(WaitResult::Signalled);
  const int64_t start = r.stopEvent.clock.now;
  Run();
  ASSERT_EQ(r.Received().size(), 1000u) << "every wait ended at or after its deadline";
  const double meanMs = static_cast<double>(r.stopEvent.clock.now - start) / 1000.0 / 1000.0;
  // One percent is tight enough to show drift: delays of 0 to 3 ms average 1.5 ms, so at an
  // interval of 5 ms a schedule counted from each late wake-up would average about 6.5 ms, far
  // outside 4.95 to 5.05.
  EXPECT_NEAR(meanMs, GetParam().intervalMs, 0.01 * GetParam().intervalMs);
}

// Each delay stays below its interval, even 20 ms against 25, so no tick is late enough to make
// the schedule start anew.
INSTANTIATE_TEST_SUITE_P(Intervals, DeadlineSchedule,
                         ::testing::Values(PeriodCase{5, 3000}, PeriodCase{25, 3000},
                                           PeriodCase{25, 20000}));

TEST_F(WorkerScheduleTest, AfterAStallLongerThanAnIntervalTheScheduleStartsFromNow) {
  r.updateIntervalMs = 5;
  int wakeUps = 0;
  r.stopEvent.lateBy = [&] { return ++wakeUps == 2 ? 40000 : 0; };  // the second comes 40 ms late
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut, WaitResult::TimedOut,
                        WaitResult::Signalled};
  Run();
  // The deadlines are 5 and 10 ms in, but the second wake-up comes at 50 ms, with those from 15 ms
  // on already missed. The next one is set to 55 ms; catching up would have given a wait of 0.
  EXPECT_EQ(r.stopEvent.waits[2], 5u) << "a whole interval after the late tick, no catching up";
  EXPECT_EQ(r.Received().size(), 3u);
}

TEST_F(WorkerScheduleTest, ANewIntervalAppliesFromTheNextDeadline) {
  r.updateIntervalMs = 25;
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut, WaitResult::Signalled};
  // Start and run are called apart instead of through Run, to change the interval between them.
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  r.updateIntervalMs = 10;  // before the thread runs: its first deadline is already 10 away
  thread.RunToEnd();
  worker.StopUpdateWorker();
  EXPECT_EQ(r.stopEvent.waits[0], 10u);
  EXPECT_EQ(r.stopEvent.waits[1], 10u);
}

TEST_F(WorkerScheduleTest, TheTimerIsFineOnlyWhileTheIntervalIsBelowSixteenMs) {
  r.updateIntervalMs = 25;
  r.stopEvent.script = {WaitResult::Signalled};
  Run();
  EXPECT_TRUE(r.stopEvent.clock.fineTimer.empty());
  r.updateIntervalMs = 5;
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::Signalled};
  Run();
  // The first run left this list empty, so both entries belong to the second.
  EXPECT_EQ(r.stopEvent.clock.fineTimer, (std::vector<bool>{true, false}))
      << "raised while running, given back at the end";
}

TEST_F(WorkerScheduleTest, APulseEndsAtItsOwnTimeBetweenTwoIntervalsWithAFineTimer) {
  r.updateIntervalMs = 25;
  Stick().SetButton(0, 0x80);
  r.BindButton(0, 0, 0);
  r.mapping.Slot(SlotKind::Button, 0).behaviour = {BehaviourKind::Pulse, 110};
  // The behaviour was set after BindButton, so the plan has to be published again to carry it.
  PublishMixPlan(r.mapping, r.sources, r.records.plans);
  for (int i = 0; i < 8; ++i) r.stopEvent.script.push_back(WaitResult::TimedOut);
  r.stopEvent.script.push_back(WaitResult::Signalled);
  Run();
  // Pressed at the first tick, 25 ms in: the pulse ends at 135 ms, between the ticks at 125 and
  // 150, which come as before.
  EXPECT_EQ(r.stopEvent.waits, (std::deque<uint32_t>{25, 25, 25, 25, 25, 10, 15, 25, 25}));
  std::string pressed;
  for (const auto& record : r.Received()) pressed += static_cast<char>('0' + record[38]);
  // The eight ticks come at 25, 50, 75, 100, 125, 135, 150 and 175 ms: five pressed, then three
  // released, although the source button is held down throughout.
  EXPECT_EQ(pressed, "11111000");
  EXPECT_EQ(r.stopEvent.clock.fineTimer, (std::vector<bool>{true, false}))
      << "a behaviour keeps its time to the millisecond at any interval";
}

}  // namespace
}  // namespace zevra
