/*
 * Turns calls into CB_ messages to the combo box with the given control ID, keeping no copy of
 * positions or data, so the controls themselves hold the state.
 */
#include "platform/win32/Win32ChoiceLists.h"

#include <windows.h>

namespace zevra {
namespace {

// Narrowing the answer to 32 bits keeps CB_ERR at -1, also where LRESULT has 64.
int32_t Send(void* dialog, int listId, UINT message, WPARAM wParam, LPARAM lParam) {
  return static_cast<int32_t>(
      SendDlgItemMessageA(static_cast<HWND>(dialog), listId, message, wParam, lParam));
}

}  // namespace

int32_t Win32ChoiceLists::SelectedPosition(int listId) {
  return Send(dialog_, listId, CB_GETCURSEL, 0, 0);
}

int32_t Win32ChoiceLists::ItemData(int listId, int32_t position) {
  return Send(dialog_, listId, CB_GETITEMDATA, static_cast<WPARAM>(position), 0);
}

void Win32ChoiceLists::Select(int listId, int32_t position) {
  Send(dialog_, listId, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int32_t Win32ChoiceLists::Count(int listId) {
  return Send(dialog_, listId, CB_GETCOUNT, 0, 0);
}

void Win32ChoiceLists::Reset(int listId) {
  Send(dialog_, listId, CB_RESETCONTENT, 0, 0);
}

int32_t Win32ChoiceLists::AddText(int listId, const char* text) {
  return Send(dialog_, listId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void Win32ChoiceLists::SetItemData(int listId, int32_t position, int32_t data) {
  Send(dialog_, listId, CB_SETITEMDATA, static_cast<WPARAM>(position), static_cast<LPARAM>(data));
}

void Win32ChoiceLists::SelectByData(int listId, int32_t data) {
  // Searching for -1 is skipped, as an item carrying that data would match. The search runs from
  // the end: with data 5, 7, 5, asking for 5 selects position 2.
  if (data != CB_ERR) {
    for (int32_t position = Count(listId) - 1; position >= 0; --position) {
      if (ItemData(listId, position) == data) {
        Select(listId, position);
        return;
      }
    }
  }
  Select(listId, CB_ERR);
}

int32_t Win32ChoiceLists::SelectedData(int listId) {
  // With no selection, position -1 is asked for and the combo box answers CB_ERR.
  return ItemData(listId, SelectedPosition(listId));
}

}  // namespace zevra
