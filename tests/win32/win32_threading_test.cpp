#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"

namespace zevra {
namespace {

TEST(Win32StopEvent, IsManualResetAndStartsNotSignalled) {
  Win32StopEvent event;
  ASSERT_TRUE(event.Create());
  EXPECT_EQ(event.Wait(0), WaitResult::TimedOut);
  event.Set();
  EXPECT_EQ(event.Wait(0), WaitResult::Signalled);
  EXPECT_EQ(event.Wait(0), WaitResult::Signalled) << "a wait does not reset it";
  event.Reset();
  EXPECT_EQ(event.Wait(1), WaitResult::TimedOut);
}

TEST(Win32StopEvent, AWaitOnAClosedEventFails) {
  Win32StopEvent event;
  ASSERT_TRUE(event.Create());
  event.Close();
  EXPECT_EQ(event.Wait(0), WaitResult::Failed);
}

TEST(Win32WorkerThread, RunsTheEntryAndReturnsItsExitCode) {
  Win32WorkerThread thread;
  int ran = 0;
  ASSERT_TRUE(thread.Start(
      [](void* context) -> int32_t {
        ++*static_cast<int*>(context);
        return 1;
      },
      &ran));
  EXPECT_EQ(thread.Join(), 1);
  EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace zevra
