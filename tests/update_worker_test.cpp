// The worker's start, stop and loop with a scripted thread and StopEvent: deterministic.
#include <gtest/gtest.h>

#include "app/MessageTexts.h"
#include "input/UpdateWorker.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using test::ScriptedStopEvent;
using test::ScriptedWorkerThread;

// Checks what starting, stopping and failing leave behind: the record, the exit code, StopEvent
// and the notices to the window. StartUpdateWorker only makes the scripted thread; its loop runs
// later, inside RunToEnd or inside the join of StopUpdateWorker, so a test can change things in
// between. Scripts here may end without Signalled, because once they are used up a set StopEvent
// ends the next wait.
class UpdateWorkerTest : public ::testing::Test {
 protected:
  test::WorkerRecords<ScriptedStopEvent> r;
  ScriptedWorkerThread thread;
  UpdateWorker worker{r.context, thread};
};

TEST_F(UpdateWorkerTest, StartResetsTheRecordBeforeTheThreadExists) {
  r.state.SetAxis(0, 1);
  r.state.SetButton(0, 1);
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  EXPECT_TRUE(worker.HasThread());
  // The thread has not run yet, so the values set above can only have been cleared by the start
  // itself.
  EXPECT_EQ(r.state.Axis(0), kAxisCentre);
  EXPECT_EQ(r.state.Button(0), 0);
}

// The worker only answers -3; the caller tells the user (Rescan notes the message).
TEST_F(UpdateWorkerTest, AThreadThatCannotBeCreatedIsReportedToTheCaller) {
  thread.failStart = true;
  EXPECT_EQ(worker.StartUpdateWorker(), -3);
  EXPECT_FALSE(worker.HasThread());
  EXPECT_TRUE(r.window.MessageBoxes().empty()) << "shown by no one in the middle of the work";
  EXPECT_STREQ(kThreadStartFailedText, "AfxBeginThread failed...");
  // After a failed start there is no thread, so a stop must neither join nor set the event.
  worker.StopUpdateWorker();
  EXPECT_EQ(thread.joins, 0);
  EXPECT_EQ(r.stopEvent.sets, 0);
}

TEST_F(UpdateWorkerTest, StopWithoutAWorkerDoesNothing) {
  worker.StopUpdateWorker();
  EXPECT_EQ(r.stopEvent.sets, 0);
  EXPECT_EQ(r.stopEvent.resets, 0);
  EXPECT_FALSE(r.stopEvent.signalled);
}

TEST_F(UpdateWorkerTest, StopSignalsJoinsAndLeavesStopEventReset) {
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut};
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();  // runs the scripted thread: two ticks, then the set event ends it
  EXPECT_EQ(r.Received().size(), 2u);
  EXPECT_EQ(worker.LastExitCode(), 0);
  EXPECT_FALSE(worker.HasThread());
  EXPECT_FALSE(r.stopEvent.signalled);
  EXPECT_EQ(thread.joins, 1);
  // A second stop finds no thread, so the count of joins stays at 1.
  worker.StopUpdateWorker();
  EXPECT_EQ(thread.joins, 1);
}

// A wait that fails ends the thread with its own code: what it fed goes to rest and is sent so
// once, and the window is told, which starts it again.
TEST_F(UpdateWorkerTest, AFailedWaitRestsTheRecordsAndTellsTheWindow) {
  test::FakeSourceDevice& stick = r.AddSource();
  stick.SetAxis(0, 30000);
  stick.SetButton(0, 0x80);
  r.BindAxis(0, 0, 0);
  r.BindButton(0, 0, 0);
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::Failed};
  worker.StartUpdateWorker();
  // Run without a stop on purpose: with a stop requested, the same failed wait would end the
  // worker as stopped and tell the window nothing, as the next test shows.
  thread.RunToEnd();
  EXPECT_EQ(thread.exitCode, kWorkerExitWaitFailed);
  const auto records = r.Received();
  ASSERT_EQ(records.size(), 2u) << "the tick, then the rest";
  EXPECT_EQ(RecordAxis(records[0].data(), 0), 30000);
  EXPECT_EQ(RecordAxis(records[1].data(), 0), kAxisCentre);
  EXPECT_EQ(records[1][38], 0);
  const auto told = r.window.TakeOtherNotices();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].notice, WindowNotice::WorkerEnded);
  r.window.DeliverStatusTexts(r.link.Number);
}

TEST_F(UpdateWorkerTest, AFailedWaitAfterAStopEndsTheWorkerAsStopped) {
  r.stopEvent.script = {WaitResult::Failed};
  // The loop is called directly, without a start or a thread, so the request set by hand is
  // already there when the failed wait returns. No notice may follow, since the window would
  // answer it by starting the worker again.
  r.context.stopRequested.store(true);
  EXPECT_EQ(RunUpdateWorker(r.context), kWorkerExitStopped);
  EXPECT_TRUE(r.window.TakeOtherNotices().empty());
}

TEST_F(UpdateWorkerTest, ALostSourceDoesNotEndTheWorker) {
  // No slot is bound to this source, yet it is read and its loss is told.
  r.AddSource().SetReadResult(kDiErrInputLost);
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut, WaitResult::TimedOut};
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();  // the three ticks, then the stop
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
  EXPECT_EQ(r.window.TakeOtherNotices().size(), 1u) << "the window is told once";
  EXPECT_EQ(r.Received().size(), 3u) << "the worker went on sending";
}

TEST_F(UpdateWorkerTest, EachWaitReadsTheIntervalAnew) {
  r.stopEvent.script = {WaitResult::TimedOut, WaitResult::TimedOut, WaitResult::Signalled};
  worker.StartUpdateWorker();
  // Changed after the start but before the loop runs: a first wait of 40 shows that the start does
  // not fix the interval.
  r.updateIntervalMs = 40;
  thread.RunToEnd();
  ASSERT_EQ(r.stopEvent.waits.size(), 3u);
  EXPECT_EQ(r.stopEvent.waits[0], 40u);
  worker.StopUpdateWorker();
}

TEST_F(UpdateWorkerTest, ARestartBeginsWithCentredAxesAndReleasedButtons) {
  auto& source = r.AddSource();
  source.SetAxis(0, 9);
  source.SetButton(0, 0xFF);
  r.BindAxis(0, 0, 0);
  r.BindButton(0, 0, 0);
  r.stopEvent.script = {WaitResult::TimedOut};
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();
  EXPECT_EQ(r.state.Axis(0), 9);
  // An unbound slot normally keeps its last value, here 9 and pressed. Unbinding both slots before
  // the second start means that rest values in its record can come only from the reset at the
  // start.
  r.BindAxis(0, -1, 0);
  r.BindButton(0, -1, 0);
  r.stopEvent.script = {WaitResult::TimedOut};
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();
  const auto records = r.Received();
  // Each run has a single TimedOut and so sends one record; the second is the one from the
  // restart.
  ASSERT_EQ(records.size(), 2u);
  // Bytes 5 and 6 are the low end of the first axis, lowest byte first: 0x00 and 0x40 make 0x4000,
  // or 16384, the centre.
  EXPECT_EQ(records[1][5], 0x00);
  EXPECT_EQ(records[1][6], 0x40);
  EXPECT_EQ(records[1][38], 0);
}

TEST_F(UpdateWorkerTest, AStopWhoseSignalFailsStillEndsTheThread) {
  // The event never becomes set, so the worker has to notice the stop request itself, after its
  // wait and before the tick that would follow.
  r.stopEvent.failSet = true;
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();  // the scripted thread runs now: its first wait times out
  EXPECT_FALSE(worker.HasThread());
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped);
  EXPECT_TRUE(r.Received().empty()) << "it ends before another tick";
  r.stopEvent.failSet = false;
  worker.StartUpdateWorker();
  worker.StopUpdateWorker();
  // One wait for each run: the first timed out and found the stop request, the second was ended by
  // the event.
  EXPECT_EQ(r.stopEvent.waits.size(), 2u) << "a new start runs until a working stop";
}

}  // namespace
}  // namespace zevra
