// The on-screen notice: a small topmost tool window at the top of the screen, layered and
// transparent to the mouse, shown without activation so that the game keeps the focus; a timer
// hides it again.
#pragma once

#include <windows.h>

#include <string>

#include "platform/NoticePort.h"

namespace zevra {

inline constexpr char kNoticeClassName[] = "ZevraMixNotice";

class Win32Notice final : public NoticePort {
 public:
  Win32Notice() = default;
  ~Win32Notice() override;
  Win32Notice(const Win32Notice&) = delete;
  Win32Notice& operator=(const Win32Notice&) = delete;

  void Show(const char* text) override;

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  bool Create();

  HWND hwnd_ = nullptr;
  std::string text_;
};

}  // namespace zevra
