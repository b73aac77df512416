// The adapters behind two ZevraMix at once, against the real system: a process named by its ID
// and start time, found running until it ends (also while a handle to it is held), and not found
// again under its freed ID; the named mutex every run shares, held by one at a time, waited for
// no longer than its bound, and taken over once a holder ends without letting go.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "platform/win32/Win32NamedMutex.h"
#include "platform/win32/Win32Processes.h"

namespace zevra {
namespace {

uint64_t StartOf(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  EXPECT_TRUE(GetProcessTimes(process, &created, &exited, &kernel, &user));
  return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

// This test program again, started suspended: a process that runs until it is ended.
PROCESS_INFORMATION StartChild() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string line = std::string("\"") + path + "\" --gtest_list_tests";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  EXPECT_TRUE(CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                             nullptr, &startup, &process));
  return process;
}

TEST(Win32Processes, ThisProcessIsItsIdAndStartTime) {
  Win32Processes processes;
  const ProcessStamp current = processes.Current();
  EXPECT_EQ(current.id, GetCurrentProcessId());
  EXPECT_EQ(current.started, StartOf(GetCurrentProcess()));
  EXPECT_NE(current.started, 0u);
  EXPECT_TRUE(processes.Runs(current));
}

TEST(Win32Processes, AProcessRunsUntilItEndsEvenWhileAHandleToItIsHeld) {
  Win32Processes processes;
  PROCESS_INFORMATION child = StartChild();
  const ProcessStamp stamp{child.dwProcessId, StartOf(child.hProcess)};
  EXPECT_TRUE(processes.Runs(stamp));
  EXPECT_FALSE(processes.Runs(ProcessStamp{stamp.id, stamp.started + 1}))
      << "its ID with another start time is another process";
  TerminateProcess(child.hProcess, 9);
  WaitForSingleObject(child.hProcess, 10000);
  EXPECT_FALSE(processes.Runs(stamp)) << "ended, though this test still holds a handle to it";
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  EXPECT_FALSE(processes.Runs(stamp));
}

TEST(Win32Processes, NoProcessHasAnIdThatWasNeverHandedOut) {
  Win32Processes processes;
  EXPECT_FALSE(processes.Runs(ProcessStamp{0xFFFFFFF0u, 1}));
}

std::wstring TestMutexName() {
  return L"Global\\ZevraMix.Test." + std::to_wstring(GetCurrentProcessId()) + L"." +
         std::to_wstring(GetTickCount());
}

// Another process's run is another handle of the same name; a thread of its own stands in for it,
// since a mutex is held by a thread.
TEST(Win32NamedMutex, IsHeldByOneAtATimeAndWaitedForNoLongerThanItsBound) {
  const std::wstring name = TestMutexName();
  Win32NamedMutex mine(name.c_str(), 50);
  ASSERT_TRUE(mine.Acquire());
  bool otherGotIt = true;
  DWORD waited = 0;
  std::thread([&] {
    Win32NamedMutex other(name.c_str(), 50);
    const DWORD start = GetTickCount();
    otherGotIt = other.Acquire();
    waited = GetTickCount() - start;
  }).join();
  EXPECT_FALSE(otherGotIt);
  EXPECT_LT(waited, 5000u) << "a bounded wait";
  mine.Release();
  std::thread([&] {
    Win32NamedMutex other(name.c_str(), 50);
    otherGotIt = other.Acquire();
    if (otherGotIt) other.Release();
  }).join();
  EXPECT_TRUE(otherGotIt);
}

TEST(Win32NamedMutex, IsTakenOverWhenItsHolderEndsWithoutLettingGo) {
  const std::wstring name = TestMutexName();
  Win32NamedMutex holder(name.c_str(), 50);
  std::thread([&] { ASSERT_TRUE(holder.Acquire()); }).join();  // ends holding it
  Win32NamedMutex next(name.c_str(), 50);
  EXPECT_TRUE(next.Acquire());
  next.Release();
}

TEST(Win32NamedMutex, SharesItsNameWithTheRunsOfEveryUser) {
  EXPECT_EQ(std::wstring(kHidingLockName).rfind(L"Global\\", 0), 0u);
  Win32NamedMutex lock(kHidingLockName);
  ASSERT_TRUE(lock.Acquire());
  lock.Release();
}

}  // namespace
}  // namespace zevra
