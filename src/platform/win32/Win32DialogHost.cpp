#include "platform/win32/Win32DialogHost.h"

#include <windows.h>

#include "../res/resource.h"
#include "platform/WindowMessages.h"

namespace zevra {
namespace {

INT_PTR CALLBACK AboutProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    ::EndDialog(hwnd, LOWORD(wParam));
    return TRUE;
  }
  return FALSE;
}

}  // namespace

Win32DialogHost::Win32DialogHost(void* instance, Win32MainWindow& window)
    : instance_(instance),
      window_(window),
      icon_(LoadIconA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(IDR_MAINFRAME))),
      taskbarCreated_(RegisterWindowMessageA("TaskbarCreated")) {}

int Win32DialogHost::RunModal(DialogEventSink& events) {
  events_ = &events;
  const INT_PTR result =
      DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_ZEVRAMIX_DIALOG),
                      nullptr, &DialogProcedure, reinterpret_cast<LPARAM>(this));
  // The registration as main window ends with the modal run, whatever happened in it.
  window_.Detach();
  hwnd_ = nullptr;
  events_ = nullptr;
  return static_cast<int>(result);
}

INT_PTR CALLBACK Win32DialogHost::DialogProcedure(HWND hwnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, DWLP_USER, lParam);
    auto* host = reinterpret_cast<Win32DialogHost*>(lParam);
    host->hwnd_ = hwnd;
    host->window_.Attach(hwnd);
  }
  auto* host = reinterpret_cast<Win32DialogHost*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (host == nullptr || host->events_ == nullptr) return FALSE;
  return host->Handle(message, wParam, lParam);
}

INT_PTR Win32DialogHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && keepHidden_) {
    reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    return FALSE;
  }
  // The registered message's number is known only now; the event table has a fixed one.
  if (taskbarCreated_ != 0 && message == taskbarCreated_) message = WM_MIXER_TASKBAR_CREATED;
  const EventResult result = events_->HandleEvent(message, wParam, lParam);
  if (message == WM_DESTROY) window_.Detach();
  if (!result.handled) return FALSE;
  if (message == WM_QUERYDRAGICON) return result.value;  // returned directly, not as a result
  SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result.value);
  return TRUE;
}

void Win32DialogHost::EndDialog(int result) {
  ::EndDialog(hwnd_, result);
}

bool Win32DialogHost::AppendSystemMenuItem(const char* text, uint32_t command) {
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return false;
  return AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) != FALSE &&
         AppendMenuA(menu, MF_STRING, command, text) != FALSE;
}

bool Win32DialogHost::AppendSystemMenuText(const char* text, uint32_t command) {
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  return menu != nullptr && AppendMenuA(menu, MF_STRING, command, text) != FALSE;
}

bool Win32DialogHost::SetSystemMenuItem(uint32_t command, const char* text, bool checked,
                                        bool enabled) {
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return false;
  const UINT state = MF_BYCOMMAND | MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED) |
                     (enabled ? MF_ENABLED : MF_GRAYED);
  return ModifyMenuA(menu, command, state, command, text) != FALSE;
}

void Win32DialogHost::LoadText(int id, char* buffer, size_t size) {
  if (size == 0) return;
  buffer[0] = '\0';
  const int limit = size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
  LoadStringA(static_cast<HINSTANCE>(instance_), static_cast<UINT>(id), buffer, limit);
  buffer[size - 1] = '\0';
}

void Win32DialogHost::SetWindowIcons() {
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void Win32DialogHost::RunAboutBox() {
  DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_ABOUTBOX), hwnd_,
                  &AboutProcedure, 0);
}

bool Win32DialogHost::PaintMinimisedIcon() {
  HWND hwnd = hwnd_;
  if (!IsIconic(hwnd)) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  SendMessageA(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  RECT client;
  GetClientRect(hwnd, &client);
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  DrawIcon(dc, x, y, static_cast<HICON>(icon_));
  EndPaint(hwnd, &paint);
  return true;
}

intptr_t Win32DialogHost::DragIcon() {
  return reinterpret_cast<intptr_t>(icon_);
}

int Win32DialogHost::ShowMessageBoxWithoutOwner(const char* text, const char* caption,
                                                uint32_t flags) {
  return MessageBoxA(nullptr, text, caption, flags);
}

}  // namespace zevra
