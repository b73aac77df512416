/*
 * Times the key that another program sends in answer to a simulated button. A low-level hook on a
 * pump thread stamps the watched key's edges into shared atomics, while the measuring thread moves
 * the button and polls for a stamp other than the one it read beforehand. Both sides read the
 * performance counter, so their difference is the latency. The watched key and its stamps are
 * global, so measurements must not overlap.
 */
#include "KeyLatencyProbe.h"

#include <windows.h>

#include <atomic>
#include <random>
#include <thread>

namespace zevra::simulator {
namespace {

// A hook procedure gets no context argument, so the watched key and its last edge times are shared
// through globals.
std::atomic<uint32_t> g_watched{0};
std::atomic<int64_t> g_downAt{0};
std::atomic<int64_t> g_upAt{0};

int64_t Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    if (key->vkCode == g_watched.load()) {
      // With Alt held, a key going down arrives as WM_SYSKEYDOWN instead of WM_KEYDOWN.
      const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
      (down ? g_downAt : g_upAt).store(Now());
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Waits up to 2 s for the hook's time to change from `before`; the time from `from` in ms, or -1.
double WaitForEdge(const std::atomic<int64_t>& at, int64_t before, int64_t from, double perMs) {
  // The stamp was taken in the hook, so the coarseness of this polling does not enter the result.
  for (int i = 0; i < 2000; ++i) {
    const int64_t seen = at.load();
    if (seen != before) return static_cast<double>(seen - from) / perMs;
    Sleep(1);
  }
  return -1;
}

}  // namespace

KeyLatencySamples MeasureKeyLatency(SimulatorClient& simulator, uint32_t controller, int button,
                                    uint32_t vk, int presses, uint32_t spreadMs) {
  KeyLatencySamples samples;
  g_watched.store(vk);
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  const double perMs = static_cast<double>(frequency.QuadPart) / 1000.0;
  // The hook's own thread pumps its messages.
  std::atomic<DWORD> hookThread{0};
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::thread pump([&] {
    HHOOK hook = SetWindowsHookExA(WH_KEYBOARD_LL, &Hook, GetModuleHandleA(nullptr), 0);
    MSG message;
    // Gives this thread a message queue before its id is published; without one the WM_QUIT posted
    // at the end could be lost and the join would hang.
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
    hookThread.store(GetCurrentThreadId());
    SetEvent(ready);
    while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
    if (hook != nullptr) UnhookWindowsHookEx(hook);
  });
  WaitForSingleObject(ready, 5000);
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> spread(0, spreadMs);
  const int32_t axes[8] = {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384};
  for (int p = 0; p < presses; ++p) {
    Sleep(40 + spread(random));
    // Read before the press, so that even an immediate edge shows as a change.
    const int64_t downBefore = g_downAt.load();
    const int64_t pressedAt = Now();
    simulator.SetController(controller, axes, 1u << button);
    const double down = WaitForEdge(g_downAt, downBefore, pressedAt, perMs);
    Sleep(40 + spread(random));
    const int64_t upBefore = g_upAt.load();
    const int64_t releasedAt = Now();
    simulator.SetController(controller, axes, 0);
    const double up = WaitForEdge(g_upAt, upBefore, releasedAt, perMs);
    // If either edge is missing, neither time is kept, so downMs and upMs stay paired by index.
    if (down < 0 || up < 0) {
      ++samples.unseen;
      continue;
    }
    samples.downMs.push_back(down);
    samples.upMs.push_back(up);
  }
  PostThreadMessageA(hookThread.load(), WM_QUIT, 0, 0);
  pump.join();
  CloseHandle(ready);
  return samples;
}

}  // namespace zevra::simulator
