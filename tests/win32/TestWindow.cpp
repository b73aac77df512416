/*
 * Builds a top-level window with child controls, attaches a window port to it, and turns two
 * program messages into a status display and a count that a test can check. The constructor hands
 * its object to window creation, and the window procedure keeps that pointer in the window's extra
 * bytes to find the object again. Posted messages are handled only while the creating thread
 * dispatches them, which PumpUntil does.
 */
#include "TestWindow.h"
#include "WindowText.h"

#include "../res/resource.h"
#include "app/window/StatusLine.h"
#include "platform/win32/MixerMessages.h"

namespace zevra::test {
namespace {

constexpr char kClassName[] = "ZevraMixTestWindow";

void RegisterOnce(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  // Room for one pointer, 8 bytes in a 64-bit build, which Procedure keeps at offset 0.
  windowClass.cbWndExtra = sizeof(void*);
  RegisterClassA(&windowClass);
  registered = true;
}

void AddChild(HWND parent, const char* className, DWORD style, int id) {
  // For a child window the menu parameter carries the control ID.
  CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 100, 200, parent,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                  nullptr);
}

}  // namespace

TestWindow::TestWindow() {
  RegisterOnce(&Procedure);
  hwnd_ = CreateWindowExA(0, kClassName, "test", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                          nullptr, GetModuleHandleA(nullptr), this);
  AddChild(hwnd_, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, IDC_VIRTUAL_JOYSTICK_LIST);
  AddChild(hwnd_, "COMBOBOX", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, kAxis1JoystickBox);
  AddChild(hwnd_, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, kRowControls[0].elementBox);
  AddChild(hwnd_, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, IDC_MODE_LIST);
  AddChild(hwnd_, "STATIC", SS_CENTER, IDC_STATUS_FIELD);
  AddChild(hwnd_, "EDIT", ES_NUMBER | WS_BORDER, IDC_UPDATE_INTERVAL);
  port_.Attach(hwnd_);
}

TestWindow::~TestWindow() {
  port_.Detach();
  DestroyWindow(hwnd_);
}

LRESULT CALLBACK TestWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for a message that comes before WM_NCCREATE, such as WM_GETMINMAXINFO; such messages take
  // the default branch, which does not use it.
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(hwnd, 0));
  switch (message) {
    case WM_MIXER_STATUS:
      if (self->statusNumber >= 0) ShowPostedStatus(self->port_, self->statusNumber, lParam);
      return 0;
    case WM_MIXER_SOURCE_LOST:
      ++self->rescans_;
      return 0;
    default:
      return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

std::string TestWindow::ControlText(int id) const {
  // Qualified, because the member of the same name hides the free function here.
  return test::ControlText(hwnd_, id);
}

std::string TestWindow::Title() const {
  return WindowText(hwnd_);
}

bool TestWindow::PumpUntil(const std::function<bool()>& condition, DWORD limitMs) {
  const DWORD start = GetTickCount();
  while (!condition()) {
    if (GetTickCount() - start > limitMs) return false;
    // Wakes for input or after 5 ms, so a condition that another thread fulfils without a message
    // is noticed too.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  return true;
}

}  // namespace zevra::test
