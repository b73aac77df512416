// A real top-level window with the controls the link and the worker speak to (list 1018, status
// line 1081, interval box 1083, the first row's sorted controller box 1000 and element box 1008,
// and the mode list 1087), handling the status and source-lost notices as the program does.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "platform/win32/MainWindowControls.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra::test {

// The first slot row's joystick box, which the test window has too.
inline constexpr int kAxis1JoystickBox = kRowControls[0].controllerBox;

class TestWindow {
 public:
  TestWindow();
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND Handle() const { return hwnd_; }
  Win32MainWindow& Port() { return port_; }
  Win32ChoiceLists& Lists() { return port_.Lists(); }
  std::string ControlText(int id) const;
  std::string Title() const;
  int RescansReceived() const { return rescans_; }

  // The virtual joystick whose statuses this window shows, as the program's window shows the
  // chosen one's; with none (-1), status messages are ignored.
  int32_t statusNumber = -1;

  // Handles this thread's messages until the condition holds or the bound runs out.
  bool PumpUntil(const std::function<bool()>& condition, DWORD limitMs = 20000);

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  HWND hwnd_ = nullptr;
  Win32MainWindow port_;
  int rescans_ = 0;
};

}  // namespace zevra::test
