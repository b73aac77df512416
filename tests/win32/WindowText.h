// The text of a window and of a dialog's control, read the one way the tests read them.
#pragma once

#include <windows.h>

#include <string>

namespace zevra::test {

// A window's title, or a control's text in this process.
inline std::string WindowText(HWND window) {
  char text[1024] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A control's text, also in another process (GetWindowText reads only this process's controls).
inline std::string ControlText(HWND dialog, int id) {
  char text[1024] = {};
  SendMessageA(GetDlgItem(dialog, id), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

}  // namespace zevra::test
