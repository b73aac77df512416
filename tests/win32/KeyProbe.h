// A window of the test's own that logs what reaches it of the keyboard and the mouse, each the
// way a program in front may read it: its window messages (virtual key, scan code and extended
// flag from lParam), a low-level keyboard hook (the same from the hook's record), a DirectInput
// keyboard (DIK codes: the scan code, 0x80 added for an E0 key) and raw mouse input (motion and
// buttons). It runs on a thread of its own and takes the focus.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zevra::test {

class KeyProbe {
 public:
  enum class Via { Message, Hook, DirectInput, RawMouse };
  struct Seen {
    Via via;
    bool down;      // a key or button down; false: up (or a motion)
    uint32_t vk;    // messages and hook; 0 for DirectInput
    uint32_t scan;  // scan code; DirectInput: the DIK code
    bool extended;
    int32_t dx = 0;  // raw mouse
    int32_t dy = 0;
    uint16_t buttons = 0;  // raw mouse: RI_MOUSE_* flags
    double ms = 0;         // since the probe started
  };

  KeyProbe();
  ~KeyProbe();
  KeyProbe(const KeyProbe&) = delete;
  KeyProbe& operator=(const KeyProbe&) = delete;

  bool Ready() const { return ready_; }
  HWND Window() const { return window_; }
  // The probe window in front, with the keyboard focus, and staying so for 200 ms: false when it
  // could not be.
  bool ToFront();
  // What was seen so far, and it forgotten.
  std::vector<Seen> Take();
  std::vector<Seen> Peek();
  double NowMs() const;
  // Adds a line to the log (a thread's own).
  void Add(const Seen& seen);

 private:
  void Run();
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);

  std::thread thread_;
  HANDLE started_ = nullptr;
  HWND window_ = nullptr;
  DWORD threadId_ = 0;
  bool ready_ = false;
  LARGE_INTEGER origin_{};
  LARGE_INTEGER frequency_{};
  std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace zevra::test
