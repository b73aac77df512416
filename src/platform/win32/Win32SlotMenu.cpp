/*
 * Works out which slot row a context menu request is about, and runs a popup menu for it. Both
 * halves split on the same test: a keyboard request has no usable point, so the row comes from the
 * control named in the message and the menu's place from the focused one.
 */
#include "platform/win32/Win32SlotMenu.h"

#include <windows.h>
#include <windowsx.h>

#include "platform/win32/MainWindowControls.h"

namespace zevra {
namespace {

constexpr int kLabelWidthDlu = 38;  // a row's label lies this far left of its joystick box

// Shift+F10 and the menu key give the point (-1, -1).
bool FromKeyboard(intptr_t point) {
  return GET_X_LPARAM(point) == -1 && GET_Y_LPARAM(point) == -1;
}

RECT ControlRect(HWND dialog, int id) {
  RECT rect{};
  if (HWND control = GetDlgItem(dialog, id)) GetWindowRect(control, &rect);
  return rect;
}

}  // namespace

int RowOfContextMenu(void* dialogHandle, uintptr_t window, intptr_t point) {
  HWND dialog = static_cast<HWND>(dialogHandle);
  if (FromKeyboard(point)) {
    return RowOfControl(GetDlgCtrlID(reinterpret_cast<HWND>(window)));
  }
  // Screen coordinates, read as signed values, since a monitor left of or above the main one gives
  // negative ones.
  const POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  RECT label{0, 0, kLabelWidthDlu, 0};
  // Turns dialog units into pixels in place, so the label's width follows the dialog's font.
  MapDialogRect(dialog, &label);
  for (int i = 0; i < kMainWindowRows; ++i) {
    const RECT box = ControlRect(dialog, kRowControls[i].controllerBox);
    const RECT element = ControlRect(dialog, kRowControls[i].elementBox);
    // With the box starting at 200 and a label of 60 pixels, the row starts at 140; it ends at the
    // right edge of the element box, so the gap between the boxes counts too.
    const RECT row{box.left - label.right, box.top, element.right, box.bottom};
    if (PtInRect(&row, at)) return i;
  }
  return -1;
}

uint32_t Win32SlotMenu::Track(MenuPlace place, const MenuItem* items, int count) {
  const intptr_t point = place.value;
  HWND dialog = static_cast<HWND>(window_.Handle());
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return 0;
  for (int i = 0; i < count; ++i) AppendMenuA(menu, MF_STRING, items[i].command, items[i].text);
  POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
  if (FromKeyboard(point)) {
    RECT focused{};
    if (HWND focus = GetFocus()) GetWindowRect(focus, &focused);
    at = {focused.left, focused.bottom};
  }
  // With TPM_RETURNCMD the choice comes back as the result instead of a WM_COMMAND; 0 means that
  // nothing was chosen.
  const BOOL command = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, at.x,
                                      at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
  return static_cast<uint32_t>(command);
}

}  // namespace zevra
