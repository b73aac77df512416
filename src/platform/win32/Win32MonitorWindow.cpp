/*
 * Shows live controller and joystick state in a modeless dialog that is redrawn from a timer. Open
 * creates the dialog, and each tick runs Refresh, which asks the content for a frame, updates the
 * two lists and then sets only the controls that differ from the frame shown before. The choices
 * made in the lists are kept here and handed to the content with the next request. However the
 * window is closed, the teardown happens in WM_DESTROY, which leaves the object ready to be opened
 * again.
 */
#include "platform/win32/Win32MonitorWindow.h"

#include <commctrl.h>

#include <cstdio>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 33;  // about 30 times a second

// The open monitor's window, for the message filter hook (a thread has one main window).
HWND g_openWindow = nullptr;

void SetText(HWND dialog, int id, const std::string& text) {
  SetDlgItemTextA(dialog, id, text.c_str());
}

}  // namespace

// While the window is open a second call only restores and raises it; the content passed then is
// not taken up.
bool Win32MonitorWindow::Open(MonitorContent& content) {
  if (hwnd_ != nullptr) {
    if (IsIconic(hwnd_)) ShowWindow(hwnd_, SW_RESTORE);
    SetForegroundWindow(hwnd_);
    BringWindowToTop(hwnd_);
    return true;
  }
  // The content must be in place before the dialog is created: WM_INITDIALOG arrives inside
  // CreateDialogParamA and its Refresh already asks for a frame.
  content_ = &content;
  content.Opened();
  // The new dialog's controls are empty, so what an earlier opening had listed, chosen and shown
  // must not count as already on screen.
  fresh_ = true;
  listed_.clear();
  chosen_ = -1;
  joysticksListed_.clear();
  chosenJoystick_ = -1;
  HWND created = CreateDialogParamA(
      static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_MONITOR),
      static_cast<HWND>(owner_.Handle()), &Procedure, reinterpret_cast<LPARAM>(this));
  if (created == nullptr) {
    // Opened was already called, so a failed creation has to be answered with Closed.
    content.Closed();
    content_ = nullptr;
    return false;
  }
  g_openWindow = created;
  // The filter is set for this thread only. If it cannot be set the window still opens and works,
  // without the dialog keys while the main window's loop runs.
  hook_ = SetWindowsHookExA(WH_MSGFILTER, &MessageFilter, nullptr, GetCurrentThreadId());
  ShowWindow(created, SW_SHOW);
  return true;
}

// DestroyWindow sends WM_DESTROY before it returns, and that clears hwnd_, so closing twice does
// nothing the second time.
void Win32MonitorWindow::Close() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
}

// IsDialogMessageA also dispatches the message it takes, so TRUE tells the modal loop to leave it
// alone. A negative code must go straight to the next hook.
LRESULT CALLBACK Win32MonitorWindow::MessageFilter(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && g_openWindow != nullptr &&
      IsDialogMessageA(g_openWindow, reinterpret_cast<MSG*>(lParam))) {
    return TRUE;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK Win32MonitorWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    KeepState(hwnd, lParam);
    // Set before Handle sees WM_INITDIALOG, because Handle addresses the controls through hwnd_
    // and Refresh returns at once while it is null.
    reinterpret_cast<Win32MonitorWindow*>(lParam)->hwnd_ = hwnd;
  }
  auto* self = StateOf<Win32MonitorWindow>(hwnd);
  return self == nullptr ? FALSE : self->Handle(message, wParam, lParam);
}

INT_PTR Win32MonitorWindow::Handle(UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // The controls of a row are reached as base ID plus index, so their IDs in the resource
      // header must be consecutive: the eighth bar is IDC_MONITOR_AXIS_BAR + 7.
      for (int i = 0; i < 8; ++i) {
        SendDlgItemMessageA(hwnd_, IDC_MONITOR_AXIS_BAR + i, PBM_SETRANGE32, 0, 32767);
        SendDlgItemMessageA(hwnd_, IDC_MONITOR_SOURCE_AXIS_BAR + i, PBM_SETRANGE32, 0, 32767);
      }
      SetTimer(hwnd_, kRefreshTimer, kRefreshMs, nullptr);
      // Fills the controls at once instead of leaving them blank until the first tick.
      Refresh();
      return TRUE;
    case WM_TIMER:
      if (wParam == kRefreshTimer) Refresh();
      return TRUE;
    case WM_COMMAND:
      // IsDialogMessageA turns Escape into this command.
      if (LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(hwnd_);
      } else if (LOWORD(wParam) == IDC_MONITOR_SOURCE_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(hwnd_, IDC_MONITOR_SOURCE_LIST, CB_GETCURSEL, 0, 0);
        chosen_ = at == CB_ERR ? -1 : static_cast<int32_t>(at);
        Refresh();
      } else if (LOWORD(wParam) == IDC_MONITOR_JOYSTICK_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
        const LRESULT at =
            SendDlgItemMessageA(hwnd_, IDC_MONITOR_JOYSTICK_LIST, CB_GETCURSEL, 0, 0);
        // The position in the list is not the joystick's number. The number is the item's data, so
        // the first entry may stand for joystick 3, and 3 is what is kept.
        const LRESULT number =
            at == CB_ERR ? CB_ERR
                         : SendDlgItemMessageA(hwnd_, IDC_MONITOR_JOYSTICK_LIST, CB_GETITEMDATA,
                                               static_cast<WPARAM>(at), 0);
        chosenJoystick_ = number == CB_ERR ? -1 : static_cast<int32_t>(number);
        Refresh();
      }
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return TRUE;
    case WM_DESTROY:
      KillTimer(hwnd_, kRefreshTimer);
      if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
      hook_ = nullptr;
      g_openWindow = nullptr;
      // Cleared before Closed is called, so a Close made from there finds no window to destroy.
      hwnd_ = nullptr;
      if (content_ != nullptr) content_->Closed();
      content_ = nullptr;
      return TRUE;
    default:
      return FALSE;
  }
}

// Rebuilds the list only when the names changed, and carries the choice over by name, not
// position. With A and B listed and B chosen (1), new names B and C give 0. Of equal names the
// first is taken. Neither the reset nor CB_SETCURSEL sends CBN_SELCHANGE, so this does not lead
// back into Refresh.
void Win32MonitorWindow::ShowSources(const std::vector<std::string>& names) {
  if (!fresh_ && names == listed_) return;
  const std::string chosenName =
      chosen_ >= 0 && static_cast<size_t>(chosen_) < listed_.size() ? listed_[chosen_] : "";
  HWND list = GetDlgItem(hwnd_, IDC_MONITOR_SOURCE_LIST);
  SendMessageA(list, CB_RESETCONTENT, 0, 0);
  chosen_ = -1;
  for (size_t i = 0; i < names.size(); ++i) {
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(names[i].c_str()));
    if (chosen_ < 0 && names[i] == chosenName) chosen_ = static_cast<int32_t>(i);
  }
  if (chosen_ < 0 && !names.empty()) chosen_ = 0;  // the first controller, until another is chosen
  // With no names chosen_ is still -1, which clears the selection.
  SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(chosen_), 0);
  listed_ = names;
}

// The joysticks fed, in the list by name with their numbers as item data, the one shown chosen.
void Win32MonitorWindow::ShowJoysticks(const MonitorFrame& frame) {
  HWND list = GetDlgItem(hwnd_, IDC_MONITOR_JOYSTICK_LIST);
  if (fresh_ || frame.joystickNames != joysticksListed_) {
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < frame.joystickNames.size(); ++i) {
      const LRESULT at = SendMessageA(list, CB_ADDSTRING, 0,
                                      reinterpret_cast<LPARAM>(frame.joystickNames[i].c_str()));
      // The number is attached at the position the list returned for the string, and only if the
      // frame has a number for that index.
      if (at >= 0 && i < frame.joystickNumbers.size()) {
        SendMessageA(list, CB_SETITEMDATA, static_cast<WPARAM>(at),
                     static_cast<LPARAM>(frame.joystickNumbers[i]));
      }
    }
    joysticksListed_ = frame.joystickNames;
  }
  // shownJoystick is a position in the list, unlike chosenJoystick_, which is a number. An
  // unchanged selection is left alone; -1 equals CB_ERR, so no joystick with nothing selected also
  // counts as unchanged.
  if (SendMessageA(list, CB_GETCURSEL, 0, 0) != frame.shownJoystick) {
    SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(frame.shownJoystick), 0);
  }
}

void Win32MonitorWindow::ShowAxis(int bar, int value, int32_t position) {
  SendDlgItemMessageA(hwnd_, bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
  char text[16];
  std::snprintf(text, sizeof text, "%d", position);
  SetDlgItemTextA(hwnd_, value, text);
}

void Win32MonitorWindow::ShowCheck(int id, bool checked) {
  CheckDlgButton(hwnd_, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void Win32MonitorWindow::Refresh() {
  if (content_ == nullptr || hwnd_ == nullptr) return;
  MonitorFrame frame;
  content_->Frame(chosen_, chosenJoystick_, frame);
  ShowSources(frame.sourceNames);
  // ShowSources may have changed chosen_, and the frame then describes another source than the
  // list shows. If the frame came back for -1 and the list settled on 0, it is fetched again for 0
  // before any values are drawn.
  if (frame.shownSource != chosen_) content_->Frame(chosen_, chosenJoystick_, frame);
  ShowJoysticks(frame);
  // fresh_ is cleared only at the end, because the two list methods above read it as well.
  const bool all = fresh_;
  // Only what changed is set again, so nothing flickers.
  for (int i = 0; i < 8; ++i) {
    if (all || frame.sentAxes[i] != shown_.sentAxes[i]) {
      ShowAxis(IDC_MONITOR_AXIS_BAR + i, IDC_MONITOR_AXIS_VALUE + i, frame.sentAxes[i]);
    }
    if (all || frame.axisSources[i] != shown_.axisSources[i]) {
      SetText(hwnd_, IDC_MONITOR_AXIS_SOURCE + i, frame.axisSources[i]);
    }
    if (all || frame.sourceAxes[i] != shown_.sourceAxes[i]) {
      ShowAxis(IDC_MONITOR_SOURCE_AXIS_BAR + i, IDC_MONITOR_SOURCE_AXIS_VALUE + i,
               frame.sourceAxes[i]);
    }
  }
  for (int b = 0; b < 16; ++b) {
    if (all || frame.sentButtons[b] != shown_.sentButtons[b]) {
      ShowCheck(IDC_MONITOR_BUTTON + b, frame.sentButtons[b]);
    }
  }
  for (int b = 0; b < 32; ++b) {
    if (all || frame.sourceButtons[b] != shown_.sourceButtons[b]) {
      ShowCheck(IDC_MONITOR_SOURCE_BUTTON + b, frame.sourceButtons[b]);
    }
  }
  if (all || frame.buttonSources != shown_.buttonSources) {
    SetText(hwnd_, IDC_MONITOR_BUTTON_SOURCES, frame.buttonSources);
  }
  if (all || frame.sourceHats != shown_.sourceHats) {
    SetText(hwnd_, IDC_MONITOR_SOURCE_HATS, frame.sourceHats);
  }
  if (all || frame.lastMoved != shown_.lastMoved) {
    SetText(hwnd_, IDC_MONITOR_LAST_MOVED, frame.lastMoved);
  }
  if (all || frame.hidden != shown_.hidden) SetText(hwnd_, IDC_MONITOR_HIDDEN, frame.hidden);
  if (all || frame.keysHeld != shown_.keysHeld) {
    SetText(hwnd_, IDC_MONITOR_KEYS_HELD, frame.keysHeld);
  }
  // An empty caption leaves the title as it is.
  if ((all || frame.caption != shown_.caption) && !frame.caption.empty()) {
    SetWindowTextA(hwnd_, frame.caption.c_str());
  }
  // Stored after all comparisons; the next tick is measured against it.
  shown_ = frame;
  fresh_ = false;
}

}  // namespace zevra
