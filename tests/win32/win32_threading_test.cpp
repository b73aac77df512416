#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/win32/Win32Clock.h"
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

// Timed waits end on the high-resolution timer where the system has one; either way a wait
// times out, the event wins over the timer, input wins over a timer that fired meanwhile, and a
// timer left armed by a wait that ended early fires no later wait early.
TEST(Win32StopEvent, TimedWaitsKeepTheirResultsOnTheHighResolutionTimer) {
  Win32StopEvent event;
  ASSERT_TRUE(event.Create());
  std::printf("high-resolution timer: %s\n", event.HighResolution() ? "yes" : "no");
  HANDLE input = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(input, nullptr);
  const InputEvent events[] = {reinterpret_cast<InputEvent>(input)};
  EXPECT_EQ(event.Wait(3), WaitResult::TimedOut);
  EXPECT_EQ(event.WaitWithInput(3, events, 1), WaitResult::TimedOut);
  SetEvent(input);
  EXPECT_EQ(event.WaitWithInput(1000, events, 1), WaitResult::Input);
  Sleep(20);  // the timer that wait armed ran out meanwhile
  SetEvent(input);
  EXPECT_EQ(event.WaitWithInput(1000, events, 1), WaitResult::Input) << "input first";
  const DWORD before = GetTickCount();
  EXPECT_EQ(event.Wait(200), WaitResult::TimedOut);
  EXPECT_GE(GetTickCount() - before, 150u) << "the timer was armed anew";
  event.Set();
  EXPECT_EQ(event.WaitWithInput(1000, events, 1), WaitResult::Signalled);
  EXPECT_EQ(event.Wait(1000), WaitResult::Signalled);
  CloseHandle(input);
}

TEST(Win32Clock, AsksOnceToKeepTheTimerResolutionWhileHidden) {
  Win32Clock clock;
  // Windows 10 1709 and later take it; an older one (and Wine) has no such throttling to switch.
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (GetProcAddress(kernel, "SetProcessInformation") == nullptr) {
    EXPECT_FALSE(clock.KeepsResolutionHidden());
  }
  std::printf("timer resolution kept while hidden: %s\n",
              clock.KeepsResolutionHidden() ? "yes" : "no");
  const int64_t start = clock.NowMicroseconds();
  clock.UseFineTimer(true);
  Sleep(2);
  clock.UseFineTimer(false);
  EXPECT_GT(clock.NowMicroseconds(), start);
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
