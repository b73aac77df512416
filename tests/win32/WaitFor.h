// Waits, from a test, for something another thread or process does: polls the condition until it
// holds, and gives up after a bound generous enough that a fault fails the test, never hangs it.
#pragma once

#include <windows.h>

namespace zevra::test {

template <typename Condition>
bool WaitFor(Condition condition, DWORD limitMs = 20000) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > limitMs) return false;
    Sleep(10);
  }
  return true;
}

}  // namespace zevra::test
