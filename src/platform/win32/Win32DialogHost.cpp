#include "platform/win32/Win32DialogHost.h"

#include <windows.h>

#include "../res/resource.h"
#include "platform/win32/MixerMessages.h"
#include "platform/win32/Win32DialogKit.h"
#include "platform/win32/Win32MainWindowEvents.h"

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

int Win32DialogHost::RunModal(MainWindowEvents& events) {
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
    KeepState(hwnd, lParam);
    auto* host = reinterpret_cast<Win32DialogHost*>(lParam);
    host->hwnd_ = hwnd;
    host->window_.Attach(hwnd);
  }
  auto* host = StateOf<Win32DialogHost>(hwnd);
  if (host == nullptr || host->events_ == nullptr) return FALSE;
  return host->Handle(message, wParam, lParam);
}

INT_PTR Win32DialogHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_WINDOWPOSCHANGING && keepHidden_) {
    reinterpret_cast<WINDOWPOS*>(lParam)->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
    return FALSE;
  }
  MainWindowDelivery delivery{*events_, window_, icon_, taskbarCreated_};
  const Delivered result = DeliverMainWindowMessage(delivery, message, wParam, lParam);
  if (message == WM_DESTROY) window_.Detach();
  if (!result.handled) return FALSE;
  // These answer through the procedure's own result, not DWLP_MSGRESULT.
  if (message == WM_QUERYDRAGICON || message == WM_INITDIALOG ||
      (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC)) {
    return result.value;
  }
  SetWindowLongPtrA(hwnd_, DWLP_MSGRESULT, result.value);
  return TRUE;
}

void Win32DialogHost::EndDialog(int result) {
  ::EndDialog(hwnd_, result);
}

namespace {

UINT CommandOf(MenuCommand command) {
  switch (command) {
    case MenuCommand::About:
      return kAboutCommand;
    case MenuCommand::Monitor:
      return kMonitorCommand;
    case MenuCommand::HideControllers:
      return kHideCommand;
    case MenuCommand::Games:
      return kGamesCommand;
    case MenuCommand::CheckSetup:
      return kCheckSetupCommand;
    case MenuCommand::PrintSheet:
      return kPrintSheetCommand;
    case MenuCommand::Keys:
      return kKeysCommand;
  }
  return 0;
}

}  // namespace

bool Win32DialogHost::AppendSystemMenuItem(const char* text, MenuCommand item) {
  const UINT command = CommandOf(item);
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return false;
  return AppendMenuA(menu, MF_SEPARATOR, 0, nullptr) != FALSE &&
         AppendMenuA(menu, MF_STRING, command, text) != FALSE;
}

bool Win32DialogHost::AppendSystemMenuText(const char* text, MenuCommand item) {
  const UINT command = CommandOf(item);
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  return menu != nullptr && AppendMenuA(menu, MF_STRING, command, text) != FALSE;
}

bool Win32DialogHost::SetSystemMenuItem(MenuCommand item, const char* text, bool checked,
                                        bool enabled) {
  const UINT command = CommandOf(item);
  HMENU menu = GetSystemMenu(hwnd_, FALSE);
  if (menu == nullptr) return false;
  const UINT state = MF_BYCOMMAND | MF_STRING | (checked ? MF_CHECKED : MF_UNCHECKED) |
                     (enabled ? MF_ENABLED : MF_GRAYED);
  return ModifyMenuA(menu, command, state, command, text) != FALSE;
}

std::string Win32DialogHost::AboutMenuText() {
  char text[128] = {};
  LoadStringA(static_cast<HINSTANCE>(instance_), IDS_ABOUTBOX, text, sizeof text);
  text[sizeof text - 1] = '\0';
  return text;
}

void Win32DialogHost::SetWindowIcons() {
  SendMessageA(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_));
  SendMessageA(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_));
}

void Win32DialogHost::RunAboutBox() {
  DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_ABOUTBOX), hwnd_,
                  &AboutProcedure, 0);
}

MessageAnswer Win32DialogHost::ShowMessageWithoutOwner(const char* text, const char* caption,
                                                       MessageKind kind) {
  return ShowMessageOf(nullptr, text, caption, kind);
}

}  // namespace zevra
