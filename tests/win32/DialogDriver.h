// Driving a real dialog as a user does: the dialog run on a thread of its own, found by its
// title, keys and typing posted to whatever has the focus, each handled before the next, and
// whatever the thread still shows cancelled when a test stopped half-way.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "WaitFor.h"

namespace zevra::test {

// A visible dialog or box of this process with this title (any, for null), other than `other`.
inline HWND ShownDialog(const char* title, HWND other = nullptr) {
  HWND found = nullptr;
  WaitFor([&] {
    for (HWND at = FindWindowExA(nullptr, nullptr, "#32770", title); at != nullptr;
         at = FindWindowExA(nullptr, at, "#32770", title)) {
      DWORD process = 0;
      GetWindowThreadProcessId(at, &process);
      if (at != other && IsWindowVisible(at) && process == GetCurrentProcessId()) {
        found = at;
        return true;
      }
    }
    return false;
  });
  return found;
}

// The visible dialog with this title that `owner` owns, or null; looked for once.
inline HWND Shown(const char* title, HWND owner) {
  for (HWND at = FindWindowExA(nullptr, nullptr, "#32770", title); at != nullptr;
       at = FindWindowExA(nullptr, at, "#32770", title)) {
    if (IsWindowVisible(at) && GetWindow(at, GW_OWNER) == owner) return at;
  }
  return nullptr;
}

// A list box's lines, and a drop-down list's chosen text.
inline std::vector<std::string> ListTexts(HWND list) {
  std::vector<std::string> texts;
  const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[300] = {};
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    texts.emplace_back(text);
  }
  return texts;
}

inline std::string ComboText(HWND box) {
  const auto at = SendMessageA(box, CB_GETCURSEL, 0, 0);
  char text[300] = {};
  if (at != CB_ERR) SendMessageA(box, CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(text));
  return text;
}

// The control with the keyboard focus on the window's thread.
inline HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  return info.hwndFocus;
}

// Each input is handled before the next is posted to whatever has the focus then: a message sent
// to the dialog's thread is taken only at its next look at its queue, so the second of two comes
// after the posted input was dispatched.
inline void Settle(HWND window) {
  for (int i = 0; i < 2; ++i) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 2000, &answer);
  }
}
inline void PressKey(HWND dialog, WPARAM key) {
  HWND focus = FocusOf(dialog);
  PostMessageA(focus, WM_KEYDOWN, key, 0);
  Settle(focus);
}
inline void PressAlt(HWND dialog, char letter) {
  HWND focus = FocusOf(dialog);
  PostMessageA(focus, WM_SYSCHAR, letter, 0x20000000);
  Settle(focus);
}
inline void TypeText(HWND dialog, const std::string& text) {
  for (char c : text) {
    HWND focus = FocusOf(dialog);
    PostMessageA(focus, WM_CHAR, static_cast<unsigned char>(c), 0);
    Settle(focus);
  }
}

// A dialog's run on a thread of its own, as the window thread would run it.
class DialogThread {
 public:
  DialogThread() = default;
  DialogThread(const DialogThread&) = delete;
  DialogThread& operator=(const DialogThread&) = delete;
  // Cancels whatever the thread still shows, until the dialog's run ends.
  ~DialogThread() {
    if (!thread_.joinable()) return;
    while (!ended_) {
      EnumThreadWindows(
          id_,
          [](HWND window, LPARAM) {
            PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            return TRUE;
          },
          0);
      Sleep(50);
    }
    thread_.join();
  }

  void Start(std::function<void()> run) {
    thread_ = std::thread([this, run = std::move(run)] {
      id_ = GetCurrentThreadId();
      run();
      ended_ = true;
    });
  }
  bool Ended() const { return ended_; }
  // Waits for the run's end; false when it did not end in time.
  bool Join() {
    if (!WaitFor([&] { return ended_.load(); })) return false;
    thread_.join();
    return true;
  }

 private:
  std::thread thread_;
  std::atomic<DWORD> id_{0};
  std::atomic<bool> ended_{false};
};

}  // namespace zevra::test
