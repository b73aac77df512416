/*
 * Turns output events into SendInput records and remembers which keys and buttons are down, so
 * that they can be let go later. The constructor publishes the sender in a global pointer and
 * installs the crash filter; the destructor releases what is held, puts the earlier filter back
 * and clears the pointer. The held state is atomic because a release may run on a different thread
 * from Send.
 */
#include "platform/win32/Win32KeyboardMouse.h"

namespace zevra {
namespace {

// The exception filter gets no context of its own, so it reaches the sender through this pointer;
// null means there is nothing to release.
std::atomic<Win32KeyboardMouse*> g_sender{nullptr};

// The filter runs on the crashing thread before the process ends: the keys go up first, then the
// filter before ours (or the system's default) decides.
LPTOP_LEVEL_EXCEPTION_FILTER g_previous = nullptr;
LONG WINAPI ReleaseOnCrash(EXCEPTION_POINTERS* exception) {
  ReleaseHeldKeysNow();
  return g_previous != nullptr ? g_previous(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// Gives 0 to 0x1FF, the size of down_. The extended flag keeps twins apart: the main Enter is
// 0x0D, the keypad's 0x10D.
int Index(const KeyCode& key) {
  return key.vk | (key.extended ? 0x100 : 0);
}

INPUT KeyInput(uint8_t vk, uint8_t scan, bool extended, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  // KEYEVENTF_SCANCODE stays unset, because with it the system would ignore the virtual key.
  input.ki.wVk = vk;
  input.ki.wScan = scan;
  input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (up ? KEYEVENTF_KEYUP : 0);
  return input;
}

INPUT ButtonInput(MouseButton button, bool up) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  switch (button) {
    case MouseButton::Left:
      input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
      break;
    case MouseButton::Right:
      input.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
      break;
    case MouseButton::Middle:
      input.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
      break;
    case MouseButton::X1:
    case MouseButton::X2:
      input.mi.dwFlags = up ? MOUSEEVENTF_XUP : MOUSEEVENTF_XDOWN;
      // Both X buttons share the same flags; mouseData tells them apart.
      input.mi.mouseData = button == MouseButton::X1 ? XBUTTON1 : XBUTTON2;
      break;
  }
  return input;
}

}  // namespace

Win32KeyboardMouse::Win32KeyboardMouse() {
  g_sender.store(this);
  g_previous = SetUnhandledExceptionFilter(&ReleaseOnCrash);
  previousFilter_ = g_previous;
}

Win32KeyboardMouse::~Win32KeyboardMouse() {
  ReleaseEverything();
  SetUnhandledExceptionFilter(previousFilter_);
  g_sender.store(nullptr);
}

// Works in batches from a buffer on the stack, 150 events going as 64, 64 and 22, and returns how
// many the system took.
int32_t Win32KeyboardMouse::Send(const OutputEvent* events, int32_t count) {
  constexpr int32_t kBatch = 64;
  INPUT inputs[kBatch];
  int32_t taken = 0;
  for (int32_t from = 0; from < count; from += kBatch) {
    const int32_t n = count - from < kBatch ? count - from : kBatch;
    for (int32_t i = 0; i < n; ++i) {
      const OutputEvent& event = events[from + i];
      INPUT& input = inputs[i];
      switch (event.kind) {
        case OutputEventKind::KeyDown:
        case OutputEventKind::KeyUp: {
          const bool up = event.kind == OutputEventKind::KeyUp;
          input = KeyInput(event.key.vk, event.key.scan, event.key.extended, up);
          // The 0x100 bit marks the key as held even if its scan code is 0; the low byte keeps the
          // scan code for the release. Scan code 0x1E is stored as 0x11E.
          down_[Index(event.key)].store(up ? 0 : static_cast<uint16_t>(0x100 | event.key.scan));
          break;
        }
        case OutputEventKind::ButtonDown:
        case OutputEventKind::ButtonUp: {
          const bool up = event.kind == OutputEventKind::ButtonUp;
          input = ButtonInput(event.button, up);
          buttons_[static_cast<int>(event.button) % kMouseButtonCount].store(!up);
          break;
        }
        case OutputEventKind::Move:
          input = INPUT{};
          input.type = INPUT_MOUSE;
          input.mi.dx = event.dx;
          input.mi.dy = event.dy;
          input.mi.dwFlags = MOUSEEVENTF_MOVE;
          break;
        case OutputEventKind::Wheel:
          input = INPUT{};
          input.type = INPUT_MOUSE;
          // The wheel is measured in units of WHEEL_DELTA, 120 a notch, so two notches give 240.
          input.mi.mouseData = static_cast<DWORD>(event.notches * WHEEL_DELTA);
          input.mi.dwFlags = MOUSEEVENTF_WHEEL;
          break;
      }
    }
    const UINT sent = SendInput(static_cast<UINT>(n), inputs, sizeof(INPUT));
    taken += static_cast<int32_t>(sent);
    // After a short batch the rest is not sent, so later events do not go out past a gap.
    if (static_cast<int32_t>(sent) < n) break;
  }
  return taken;
}

void Win32KeyboardMouse::ReleaseEverything() {
  for (int i = 0; i < static_cast<int>(down_.size()); ++i) {
    // The exchange reads and clears in one step, so of two releases running at once only one sends
    // the up.
    const uint16_t held = down_[i].exchange(0);
    if (held == 0) continue;
    // Undoes Index and the stored value: position 0x10D gives virtual key 0x0D with the extended
    // flag, and the low byte of the entry is the scan code.
    INPUT input = KeyInput(static_cast<uint8_t>(i & 0xFF), static_cast<uint8_t>(held & 0xFF),
                           (i & 0x100) != 0, true);
    SendInput(1, &input, sizeof input);
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    if (!buttons_[b].exchange(false)) continue;
    INPUT input = ButtonInput(static_cast<MouseButton>(b), true);
    SendInput(1, &input, sizeof input);
  }
}

void ReleaseHeldKeysNow() {
  Win32KeyboardMouse* sender = g_sender.load();
  if (sender != nullptr) sender->ReleaseEverything();
}

}  // namespace zevra
