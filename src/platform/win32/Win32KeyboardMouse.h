// Keys and mouse through SendInput: each key with its virtual key and scan code together (and
// KEYEVENTF_EXTENDEDKEY for the E0 keys), so that a window sees the virtual key and a game reading
// DirectInput or raw input the scan code; the mouse by relative motion, buttons and wheel notches.
// It keeps every key and mouse button it sent down, so that they are let go whatever ends the
// program: at the end of a session (WM_ENDSESSION) and, through an unhandled exception filter,
// after a crash.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/KeyboardMousePort.h"

namespace zevra {

class Win32KeyboardMouse final : public KeyboardMousePort {
 public:
  Win32KeyboardMouse();
  ~Win32KeyboardMouse() override;
  Win32KeyboardMouse(const Win32KeyboardMouse&) = delete;
  Win32KeyboardMouse& operator=(const Win32KeyboardMouse&) = delete;

  int32_t Send(const OutputEvent* events, int32_t count) override;
  // An up for every key and mouse button this one sent down and did not let go; any thread.
  void ReleaseEverything();

 private:
  // By virtual key and extended flag: 0x100 and the scan code of a key held down, 0 for none.
  std::array<std::atomic<uint16_t>, 0x200> down_{};
  std::array<std::atomic<bool>, kMouseButtonCount> buttons_{};
  LPTOP_LEVEL_EXCEPTION_FILTER previousFilter_ = nullptr;
};

// The end of the session, or a crash: every key and mouse button the program's sender holds is
// let go now. Nothing when none was made.
void ReleaseHeldKeysNow();

}  // namespace zevra
