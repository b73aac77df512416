#include "platform/win32/Win32ModesDialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32ModeChangeDialog.h"

namespace zevra {
namespace {

constexpr int kNameTextSize = 64;

struct Session {
  ModesRequest& request;
  const ModesDialogChecks& checks;
  ModeSourceDetect& detect;
  HINSTANCE instance;
  ModesRequest working;
  bool showing = false;  // the boxes are being filled: what they say is not the user's doing
};

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

LPARAM Text(const std::string& text) {
  return reinterpret_cast<LPARAM>(text.c_str());
}

int SelectedMode(HWND dialog) {
  return static_cast<int>(Send(dialog, IDC_MODES_LIST, LB_GETCURSEL));
}

int SelectedChange(HWND dialog) {
  return static_cast<int>(Send(dialog, IDC_MODES_CHANGES, LB_GETCURSEL));
}

std::string NameOf(const ModesRequest& request, int mode) {
  return mode <= 0 ? kDefaultModeName : request.modes[static_cast<size_t>(mode - 1)].name;
}

void Focus(HWND dialog, int id) {
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// A control being disabled hands the keyboard focus to its list first, or the focus is lost.
void Enable(HWND dialog, int id, bool enabled, int focusInstead) {
  HWND control = GetDlgItem(dialog, id);
  if (!enabled && GetFocus() == control) Focus(dialog, focusInstead);
  EnableWindow(control, enabled ? TRUE : FALSE);
}

void EnableButtons(HWND dialog, const Session& session) {
  const auto modes = static_cast<int>(session.working.modes.size());
  const auto changes = static_cast<int>(session.working.changes.size());
  const bool change = SelectedChange(dialog) >= 0;
  Enable(dialog, IDC_MODES_ADD, modes + 1 < kMaxModeCount, IDC_MODES_LIST);
  Enable(dialog, IDC_MODES_REMOVE, SelectedMode(dialog) > 0, IDC_MODES_LIST);
  Enable(dialog, IDC_MODES_CHANGE_ADD, changes < kMaxModeChangeCount, IDC_MODES_CHANGES);
  Enable(dialog, IDC_MODES_CHANGE_EDIT, change, IDC_MODES_CHANGES);
  Enable(dialog, IDC_MODES_CHANGE_REMOVE, change, IDC_MODES_CHANGES);
}

// The list scrolls across as far as its widest line reaches.
void FitWidth(HWND list) {
  HDC dc = GetDC(list);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0));
  HGDIOBJ before = SelectObject(dc, font);
  LONG widest = 0;
  const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string text(static_cast<size_t>(SendMessageA(list, LB_GETTEXTLEN, i, 0)) + 1, '\0');
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size() - 1), &size);
    if (size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, before);
  ReleaseDC(list, dc);
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

void ShowChanges(HWND dialog, const Session& session, int selected) {
  const auto& changes = session.working.changes;
  Send(dialog, IDC_MODES_CHANGES, LB_RESETCONTENT);
  for (const ModeChangeEntry& change : changes) {
    Send(dialog, IDC_MODES_CHANGES, LB_ADDSTRING, 0,
         Text(session.checks.describe(session.working, change)));
  }
  if (selected >= static_cast<int>(changes.size())) selected = static_cast<int>(changes.size()) - 1;
  if (selected >= 0) Send(dialog, IDC_MODES_CHANGES, LB_SETCURSEL, static_cast<WPARAM>(selected));
  FitWidth(GetDlgItem(dialog, IDC_MODES_CHANGES));
  EnableButtons(dialog, session);
}

// The selected mode's name and parent: Default has neither to change; a mode's parent is Default
// or another mode, never itself.
void ShowMode(HWND dialog, Session& session) {
  const int mode = SelectedMode(dialog);
  session.showing = true;
  SetDlgItemTextA(dialog, IDC_MODES_NAME, NameOf(session.working, mode).c_str());
  Send(dialog, IDC_MODES_PARENT, CB_RESETCONTENT);
  if (mode > 0) {
    const int32_t parent = session.working.modes[static_cast<size_t>(mode - 1)].parent;
    for (int other = 0; other <= static_cast<int>(session.working.modes.size()); ++other) {
      if (other == mode) continue;
      const auto at =
          Send(dialog, IDC_MODES_PARENT, CB_ADDSTRING, 0, Text(NameOf(session.working, other)));
      Send(dialog, IDC_MODES_PARENT, CB_SETITEMDATA, static_cast<WPARAM>(at), other);
      if (other == parent) Send(dialog, IDC_MODES_PARENT, CB_SETCURSEL, static_cast<WPARAM>(at));
    }
  }
  session.showing = false;
  Enable(dialog, IDC_MODES_NAME, mode > 0, IDC_MODES_LIST);
  Enable(dialog, IDC_MODES_PARENT, mode > 0, IDC_MODES_LIST);
  EnableButtons(dialog, session);
}

void ShowModes(HWND dialog, Session& session, int selected) {
  Send(dialog, IDC_MODES_LIST, LB_RESETCONTENT);
  for (int mode = 0; mode <= static_cast<int>(session.working.modes.size()); ++mode) {
    Send(dialog, IDC_MODES_LIST, LB_ADDSTRING, 0, Text(NameOf(session.working, mode)));
  }
  Send(dialog, IDC_MODES_LIST, LB_SETCURSEL, static_cast<WPARAM>(selected));
  ShowMode(dialog, session);
}

// The name typed for the selected mode, in its list and in the changes that name it.
void Rename(HWND dialog, Session& session) {
  const int mode = SelectedMode(dialog);
  if (session.showing || mode <= 0) return;
  char name[kNameTextSize] = {};
  GetDlgItemTextA(dialog, IDC_MODES_NAME, name, kNameTextSize);
  session.working.modes[static_cast<size_t>(mode - 1)].name = name;
  Send(dialog, IDC_MODES_LIST, LB_DELETESTRING, static_cast<WPARAM>(mode));
  Send(dialog, IDC_MODES_LIST, LB_INSERTSTRING, static_cast<WPARAM>(mode),
       reinterpret_cast<LPARAM>(name));
  Send(dialog, IDC_MODES_LIST, LB_SETCURSEL, static_cast<WPARAM>(mode));
  ShowChanges(dialog, session, SelectedChange(dialog));
}

void ChooseParent(HWND dialog, Session& session) {
  const int mode = SelectedMode(dialog);
  const auto at = Send(dialog, IDC_MODES_PARENT, CB_GETCURSEL);
  if (session.showing || mode <= 0 || at == CB_ERR) return;
  session.working.modes[static_cast<size_t>(mode - 1)].parent =
      static_cast<int32_t>(Send(dialog, IDC_MODES_PARENT, CB_GETITEMDATA, static_cast<WPARAM>(at)));
}

// A new mode is named after its number, or the next number no mode's name has; its name is
// selected for typing over.
void AddMode(HWND dialog, Session& session) {
  auto& modes = session.working.modes;
  const int number = static_cast<int>(modes.size()) + 1;
  if (number >= kMaxModeCount) return;
  std::string name;
  for (int n = number;; ++n) {
    name = "Mode " + std::to_string(n);
    bool taken = false;
    for (const ModeEntry& mode : modes) taken = taken || mode.name == name;
    if (!taken) break;
  }
  modes.push_back({name, 0, 0});
  ShowModes(dialog, session, number);
  Focus(dialog, IDC_MODES_NAME);
}

// A number that named the removed mode names `instead`; the later ones move down one.
int32_t Renumbered(int32_t mode, int32_t removed, int32_t instead) {
  if (mode == removed) mode = instead;
  return mode > removed ? mode - 1 : mode;
}

void RemoveMode(HWND dialog, Session& session) {
  const int removed = SelectedMode(dialog);
  auto& modes = session.working.modes;
  if (removed <= 0 || removed > static_cast<int>(modes.size())) return;
  // Its children fall back to its own parent, so that what they inherit stays as it was.
  const int32_t grandparent = modes[static_cast<size_t>(removed - 1)].parent;
  modes.erase(modes.begin() + (removed - 1));
  for (ModeEntry& mode : modes) mode.parent = Renumbered(mode.parent, removed, grandparent);
  for (ModeChangeEntry& change : session.working.changes) {
    change.mode = Renumbered(change.mode, removed, 0);
    // A cycle leaves the removed mode out.
    std::vector<int32_t> cycle;
    for (const int32_t mode : change.cycle) {
      if (mode != removed) cycle.push_back(Renumbered(mode, removed, 0));
    }
    change.cycle = cycle;
  }
  const int left = static_cast<int>(modes.size());
  ShowModes(dialog, session, removed <= left ? removed : left);
  ShowChanges(dialog, session, SelectedChange(dialog));
}

// A change is checked against the modes and the other changes, never against itself.
void AddOrEditChange(HWND dialog, Session& session, bool edit) {
  auto& changes = session.working.changes;
  const int count = static_cast<int>(changes.size());
  const int at = edit ? SelectedChange(dialog) : count;
  if (edit ? at < 0 || at >= count : count >= kMaxModeChangeCount) return;
  ModesRequest others = session.working;
  ModeChangeEntry change;
  if (edit) {
    change = changes[static_cast<size_t>(at)];
    others.changes.erase(others.changes.begin() + at);
  }
  const ModeChangeDialogRequest request{others, session.checks.change, session.detect};
  if (RunModeChangeDialog(session.instance, dialog, request, change)) {
    if (edit) {
      changes[static_cast<size_t>(at)] = change;
    } else {
      changes.push_back(change);
    }
  }
  ShowChanges(dialog, session, at);
  Focus(dialog, IDC_MODES_CHANGES);
}

void RemoveChange(HWND dialog, Session& session) {
  const int at = SelectedChange(dialog);
  auto& changes = session.working.changes;
  if (at < 0 || at >= static_cast<int>(changes.size())) return;
  changes.erase(changes.begin() + at);
  ShowChanges(dialog, session, at);
}

void Accept(HWND dialog, Session& session) {
  session.working.notice = IsDlgButtonChecked(dialog, IDC_MODES_NOTICE) == BST_CHECKED;
  const char* problem = session.checks.modes(session.working);
  if (problem != nullptr) {
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    MessageBoxA(dialog, problem, title, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  session.request = session.working;
  EndDialog(dialog, 1);
}

bool Command(HWND dialog, Session& session, int id, UINT notification) {
  switch (id) {
    case IDC_MODES_LIST:
      if (notification == LBN_SELCHANGE) ShowMode(dialog, session);
      return true;
    case IDC_MODES_NAME:
      if (notification == EN_CHANGE) Rename(dialog, session);
      return true;
    case IDC_MODES_PARENT:
      if (notification == CBN_SELCHANGE) ChooseParent(dialog, session);
      return true;
    case IDC_MODES_CHANGES:
      if (notification == LBN_SELCHANGE) EnableButtons(dialog, session);
      if (notification == LBN_DBLCLK) AddOrEditChange(dialog, session, true);
      return true;
    case IDC_MODES_ADD:
      AddMode(dialog, session);
      return true;
    case IDC_MODES_REMOVE:
      RemoveMode(dialog, session);
      return true;
    case IDC_MODES_CHANGE_ADD:
      AddOrEditChange(dialog, session, false);
      return true;
    case IDC_MODES_CHANGE_EDIT:
      AddOrEditChange(dialog, session, true);
      return true;
    case IDC_MODES_CHANGE_REMOVE:
      RemoveChange(dialog, session);
      return true;
    case IDOK:
      Accept(dialog, session);
      return true;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return true;
    default:
      return false;
  }
}

INT_PTR CALLBACK ModesProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* session = reinterpret_cast<Session*>(lParam);
    Send(dialog, IDC_MODES_NAME, EM_LIMITTEXT, kNameTextSize - 1);
    CheckDlgButton(dialog, IDC_MODES_NOTICE, session->working.notice ? BST_CHECKED : BST_UNCHECKED);
    ShowModes(dialog, *session, 0);
    ShowChanges(dialog, *session, 0);
    return TRUE;
  }
  auto* session = reinterpret_cast<Session*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  return Command(dialog, *session, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
}

}  // namespace

bool Win32ModesDialog::Run(ModesRequest& request, const ModesDialogChecks& checks,
                           ModeSourceDetect& detect) {
  Session session{request, checks, detect, static_cast<HINSTANCE>(instance_), request};
  return DialogBoxParamA(session.instance, MAKEINTRESOURCEA(IDD_MODES),
                         static_cast<HWND>(owner_.Handle()), &ModesProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

}  // namespace zevra
