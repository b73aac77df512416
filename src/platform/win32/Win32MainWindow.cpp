#include "platform/win32/Win32MainWindow.h"

#include <windows.h>

#include <climits>

namespace zevra {
namespace {

HWND AsHwnd(void* handle) {
  return static_cast<HWND>(handle);
}

}  // namespace

bool Win32MainWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  HWND hwnd = AsHwnd(hwnd_.load());
  return hwnd != nullptr && PostMessageA(hwnd, message, wParam, lParam) != FALSE;
}

void Win32MainWindow::SetTitle(const char* text) {
  SetWindowTextA(AsHwnd(hwnd_.load()), text);
}

void Win32MainWindow::SetControlText(int controlId, const char* text) {
  SetDlgItemTextA(AsHwnd(hwnd_.load()), controlId, text);
}

void Win32MainWindow::GetControlText(int controlId, char* buffer, size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  const int limit = size > INT_MAX ? INT_MAX : static_cast<int>(size);
  GetDlgItemTextA(AsHwnd(hwnd_.load()), controlId, buffer, limit);
  buffer[size - 1] = '\0';
}

int Win32MainWindow::ShowMessageBox(const char* text, const char* caption, uint32_t flags) {
  return MessageBoxA(AsHwnd(hwnd_.load()), text, caption, flags);
}

}  // namespace zevra
