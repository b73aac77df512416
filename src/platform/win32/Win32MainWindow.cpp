/*
 * Puts the program's state on the main window and turns notices into messages posted to it. Row
 * methods check the row number, then find that row's boxes through kRowControls. Lists are matched
 * by the value stored with an item, except the element boxes, which go by position. Post does not
 * wait for the window to handle a message, so the sender can carry on with its work.
 */
#include "platform/win32/Win32MainWindow.h"

#include <windows.h>

#include <climits>

#include "../res/resource.h"
#include "platform/win32/MixerMessages.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

HWND AsHwnd(void* handle) {
  return static_cast<HWND>(handle);
}

// Guards the arrays indexed by row, kRowControls and inherited_; callers with a row outside them
// do nothing.
bool ValidRow(int row) {
  return row >= 0 && row < kMainWindowRows;
}

// A list already showing what it should is left alone: selecting again redraws the box, and a
// load shows every row while the worker feeds on.
bool ShowsValue(Win32ChoiceLists& lists, int listId, int32_t value) {
  const int32_t shown = lists.SelectedPosition(listId);
  // kNoChoice matches an empty selection. Other values are compared with the data stored on the
  // selected item, not with its position.
  if (value == kNoChoice) return shown == CB_ERR;
  return shown != CB_ERR && lists.ItemData(listId, shown) == value;
}

void FillList(Win32ChoiceLists& lists, int listId, const std::vector<ListItem>& items) {
  lists.Reset(listId);
  for (const ListItem& item : items) {
    // The value is attached at the position AddText returns, so text and value stay together
    // wherever the list puts the item.
    lists.SetItemData(listId, lists.AddText(listId, item.text.c_str()), item.value);
  }
}

}  // namespace

// False when there is no window or the message could not be queued. The value travels in lParam
// for Status and SourceLost but in wParam for LookDone and ModeChanged, and the window procedure
// has to read it from the same place. The last two notices carry no value.
bool Win32MainWindow::Post(WindowNotice notice, intptr_t value) {
  // Loaded once, so the handle tested is the one posted to.
  HWND hwnd = AsHwnd(hwnd_.load());
  if (hwnd == nullptr) return false;
  switch (notice) {
    case WindowNotice::Status:
      return PostMessageA(hwnd, WM_MIXER_STATUS, 0, value) != FALSE;
    case WindowNotice::SourceLost:
      return PostMessageA(hwnd, WM_MIXER_SOURCE_LOST, 0, value) != FALSE;
    case WindowNotice::LookDone:
      return PostMessageA(hwnd, WM_MIXER_LOOKED, static_cast<WPARAM>(value), 0) != FALSE;
    case WindowNotice::ModeChanged:
      return PostMessageA(hwnd, WM_MIXER_MODE, static_cast<WPARAM>(value), 0) != FALSE;
    case WindowNotice::WorkerEnded:
      return PostMessageA(hwnd, WM_MIXER_WORKER_ENDED, 0, 0) != FALSE;
    case WindowNotice::KeysRefused:
      return PostMessageA(hwnd, WM_MIXER_KEYS_REFUSED, 0, 0) != FALSE;
  }
  return false;
}

void Win32MainWindow::SetTitle(const char* text) {
  SetWindowTextA(AsHwnd(hwnd_.load()), text);
}

void Win32MainWindow::ShowVirtualJoysticks(const std::vector<ListItem>& items) {
  FillList(lists_, IDC_VIRTUAL_JOYSTICK_LIST, items);
}

void Win32MainWindow::ShowChosenVirtualJoystick(int32_t value) {
  lists_.SelectByData(IDC_VIRTUAL_JOYSTICK_LIST, value);
}

void Win32MainWindow::ShowControllers(const std::vector<ListItem>& items) {
  // This fills the boxes without choosing anything; ShowRowController then sets the choice for a
  // row.
  for (const RowControls& row : kRowControls) FillList(lists_, row.controllerBox, items);
}

void Win32MainWindow::ShowRowController(int row, int32_t value) {
  if (!ValidRow(row)) return;
  const int box = kRowControls[row].controllerBox;
  if (!ShowsValue(lists_, box, value)) lists_.SelectByData(box, value);
}

void Win32MainWindow::ShowRowElements(int row, const std::vector<std::string>& items) {
  if (!ValidRow(row)) return;
  const int box = kRowControls[row].elementBox;
  lists_.Reset(box);
  for (const std::string& item : items)
    lists_.SetItemData(box, lists_.AddText(box, item.c_str()), 0);
}

void Win32MainWindow::ShowRowElement(int row, int32_t position) {
  if (!ValidRow(row)) return;
  const int box = kRowControls[row].elementBox;
  // A position outside the list becomes CB_ERR, which stands for no selection: with 8 items, both
  // -1 and 8 do so. The test below then skips a box that already shows the right thing.
  const int32_t wanted = position < 0 || position >= lists_.Count(box) ? CB_ERR : position;
  if (lists_.SelectedPosition(box) != wanted) lists_.Select(box, wanted);
}

void Win32MainWindow::ShowModes(const std::vector<ListItem>& items, int32_t chosen) {
  // The items must be in before the choice, which is looked up by their stored values.
  FillList(lists_, IDC_MODE_LIST, items);
  lists_.SelectByData(IDC_MODE_LIST, chosen);
}

void Win32MainWindow::ShowRowInherited(int row, bool inherited) {
  // An unchanged mark returns early and spares the two boxes a repaint.
  if (!ValidRow(row) || inherited_[row] == inherited) return;
  // Stored before the boxes are invalidated, because ShowsInherited answers from it.
  inherited_[row] = inherited;
  HWND hwnd = AsHwnd(dialog_);
  // The boxes take their text colour from the window when they paint next.
  InvalidateRect(GetDlgItem(hwnd, kRowControls[row].controllerBox), nullptr, TRUE);
  InvalidateRect(GetDlgItem(hwnd, kRowControls[row].elementBox), nullptr, TRUE);
}

bool Win32MainWindow::ShowsInherited(void* control) const {
  HWND hwnd = AsHwnd(control);
  // Control ids are unique only within one parent, so a control that is not a direct child of this
  // dialog is turned away before its id is looked up.
  if (hwnd == nullptr || GetParent(hwnd) != AsHwnd(dialog_)) return false;
  const int row = RowOfControl(GetDlgCtrlID(hwnd));
  return ValidRow(row) && inherited_[row];
}

void Win32MainWindow::ShowStatus(const char* text) {
  SetDlgItemTextA(AsHwnd(hwnd_.load()), IDC_STATUS_FIELD, text);
}

void Win32MainWindow::ShowInterval(const char* text) {
  SetDlgItemTextA(AsHwnd(hwnd_.load()), IDC_UPDATE_INTERVAL, text);
}

// The size counts the terminating null: 16 returns at most 15 characters, and 0 returns an empty
// text without asking the window.
std::string Win32MainWindow::IntervalText(size_t size) {
  std::string text(size, '\0');
  if (size == 0) return text;
  // The call takes an int, so a larger size is capped rather than turned negative by the cast.
  const int limit = size > INT_MAX ? INT_MAX : static_cast<int>(size);
  GetDlgItemTextA(AsHwnd(hwnd_.load()), IDC_UPDATE_INTERVAL, text.data(), limit);
  // Cuts the buffer at the first null. It starts filled with nulls, so an empty field gives an
  // empty string.
  text.resize(std::char_traits<char>::length(text.c_str()));
  return text;
}

MessageAnswer Win32MainWindow::ShowMessage(const char* text, const char* caption,
                                           MessageKind kind) {
  return ShowMessageOf(AsHwnd(hwnd_.load()), text, caption, kind);
}

}  // namespace zevra
