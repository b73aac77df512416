#include "platform/win32/Win32ModeChangeDialog.h"

#include <windows.h>

#include <string>

#include "../res/resource.h"

namespace zevra {
namespace {

constexpr int kLevelTextSize = 16;

struct Session {
  const ModeChangeDialogRequest& request;
  ModeChangeEntry& change;
};

LRESULT Send(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

void Add(HWND dialog, int id, UINT message, const char* text) {
  Send(dialog, id, message, 0, reinterpret_cast<LPARAM>(text));
}

int32_t Selected(HWND dialog, int id) {
  return static_cast<int32_t>(Send(dialog, id, CB_GETCURSEL));
}

// Selects the item at this position, or none for a position the list does not have.
void Select(HWND dialog, int id, int32_t position) {
  const auto count = static_cast<int32_t>(Send(dialog, id, CB_GETCOUNT));
  Send(dialog, id, CB_SETCURSEL,
       static_cast<WPARAM>(position >= 0 && position < count ? position : -1));
}

bool GoesToAMode(ModeChangeKind kind) {
  return kind == ModeChangeKind::Hold || kind == ModeChangeKind::Switch;
}

bool IsZone(const ModesRequest& request, int32_t element) {
  return element >= 0 && element >= request.firstZoneElement &&
         element < static_cast<int32_t>(request.elements.size());
}

ModeChangeKind ShownKind(HWND dialog) {
  const int32_t kind = Selected(dialog, IDC_MODE_CHANGE_KIND);
  return kind >= 0 && kind < kModeChangeKindCount ? static_cast<ModeChangeKind>(kind)
                                                  : ModeChangeKind::Hold;
}

// The mode list serves hold and switch, the cycle list cycle; back takes neither.
void ShowKind(HWND dialog) {
  const ModeChangeKind kind = ShownKind(dialog);
  EnableWindow(GetDlgItem(dialog, IDC_MODE_CHANGE_MODE), GoesToAMode(kind) ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, IDC_MODE_CHANGE_CYCLE),
               kind == ModeChangeKind::Cycle ? TRUE : FALSE);
}

// Only an axis zone takes a level.
void ShowLevel(HWND dialog, const ModesRequest& request) {
  const BOOL zone = IsZone(request, Selected(dialog, IDC_MODE_CHANGE_SOURCE)) ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, IDC_MODE_CHANGE_LEVEL_LABEL), zone);
  EnableWindow(GetDlgItem(dialog, IDC_MODE_CHANGE_LEVEL), zone);
}

void ShowSource(HWND dialog, const ModesRequest& request, const ModeChangeEntry& change) {
  Select(dialog, IDC_MODE_CHANGE_CONTROLLER, change.controller);
  Select(dialog, IDC_MODE_CHANGE_SOURCE, change.element);
  SetDlgItemTextA(dialog, IDC_MODE_CHANGE_LEVEL, change.level.c_str());
  ShowLevel(dialog, request);
}

void Fill(HWND dialog, const ModesRequest& request, const ModeChangeEntry& change) {
  for (const char* word : kModeChangeKindWords)
    Add(dialog, IDC_MODE_CHANGE_KIND, CB_ADDSTRING, word);
  Select(dialog, IDC_MODE_CHANGE_KIND, static_cast<int32_t>(change.kind));
  // Both mode lists hold Default and the modes, each at its number.
  Add(dialog, IDC_MODE_CHANGE_MODE, CB_ADDSTRING, kDefaultModeName);
  Add(dialog, IDC_MODE_CHANGE_CYCLE, LB_ADDSTRING, kDefaultModeName);
  for (const ModeEntry& mode : request.modes) {
    Add(dialog, IDC_MODE_CHANGE_MODE, CB_ADDSTRING, mode.name.c_str());
    Add(dialog, IDC_MODE_CHANGE_CYCLE, LB_ADDSTRING, mode.name.c_str());
  }
  Select(dialog, IDC_MODE_CHANGE_MODE, change.mode);
  for (int32_t mode : change.cycle) {
    if (mode >= 0) Send(dialog, IDC_MODE_CHANGE_CYCLE, LB_SETSEL, TRUE, mode);
  }
  for (const std::string& controller : request.controllers) {
    Add(dialog, IDC_MODE_CHANGE_CONTROLLER, CB_ADDSTRING, controller.c_str());
  }
  for (const std::string& element : request.elements) {
    Add(dialog, IDC_MODE_CHANGE_SOURCE, CB_ADDSTRING, element.c_str());
  }
  Send(dialog, IDC_MODE_CHANGE_LEVEL, EM_LIMITTEXT, kLevelTextSize - 1);
  ShowSource(dialog, request, change);
  ShowKind(dialog);
}

// The change as the boxes show it; the mode of a kind without one stays as it was.
ModeChangeEntry Read(HWND dialog, const ModeChangeEntry& given) {
  ModeChangeEntry change = given;
  change.kind = ShownKind(dialog);
  if (GoesToAMode(change.kind)) change.mode = Selected(dialog, IDC_MODE_CHANGE_MODE);
  change.cycle.clear();
  if (change.kind == ModeChangeKind::Cycle) {
    const auto count = static_cast<int32_t>(Send(dialog, IDC_MODE_CHANGE_CYCLE, LB_GETCOUNT));
    for (int32_t mode = 0; mode < count; ++mode) {
      if (Send(dialog, IDC_MODE_CHANGE_CYCLE, LB_GETSEL, static_cast<WPARAM>(mode)) > 0) {
        change.cycle.push_back(mode);
      }
    }
  }
  change.controller = Selected(dialog, IDC_MODE_CHANGE_CONTROLLER);
  change.element = Selected(dialog, IDC_MODE_CHANGE_SOURCE);
  char level[kLevelTextSize] = {};
  GetDlgItemTextA(dialog, IDC_MODE_CHANGE_LEVEL, level, kLevelTextSize);
  change.level = level;
  return change;
}

// The box that mends the problem: a missing choice, else the one whose value put right takes
// the problem away; the source when none does (one another change uses, say).
int MendAt(const ModeChangeDialogRequest& request, const ModeChangeEntry& change) {
  if (change.controller < 0) return IDC_MODE_CHANGE_CONTROLLER;
  if (change.element < 0) return IDC_MODE_CHANGE_SOURCE;
  const auto fine = [&](const ModeChangeEntry& probe) {
    return request.check(request.others, probe) == nullptr;
  };
  ModeChangeEntry probe = change;
  if (IsZone(request.others, change.element)) {
    probe.level = "50";
    if (fine(probe)) return IDC_MODE_CHANGE_LEVEL;
    probe.level = change.level;
  }
  const auto modeCount = static_cast<int32_t>(request.others.modes.size()) + 1;
  if (GoesToAMode(change.kind)) {
    if (change.mode < 0) return IDC_MODE_CHANGE_MODE;
    for (probe.mode = 0; probe.mode < modeCount; ++probe.mode) {
      if (fine(probe)) return IDC_MODE_CHANGE_MODE;
    }
  }
  if (change.kind == ModeChangeKind::Cycle) {
    probe.cycle.clear();
    for (int32_t mode = 0; mode < modeCount; ++mode) probe.cycle.push_back(mode);
    if (fine(probe)) return IDC_MODE_CHANGE_CYCLE;
  }
  return IDC_MODE_CHANGE_SOURCE;
}

void Focus(HWND dialog, int id) {
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), TRUE);
}

// Detect runs a modal dialog of its own; this one takes no input meanwhile, and shows the source
// that was picked.
void Detect(HWND dialog, const Session& session) {
  ModeChangeEntry detected = Read(dialog, session.change);
  EnableWindow(dialog, FALSE);
  const bool picked = session.request.detect.Detect(detected);
  EnableWindow(dialog, TRUE);
  SetActiveWindow(dialog);
  if (picked) ShowSource(dialog, session.request.others, detected);
  Focus(dialog, IDC_MODE_CHANGE_DETECT);
}

void Accept(HWND dialog, const Session& session) {
  const ModeChangeEntry change = Read(dialog, session.change);
  const char* problem = session.request.check(session.request.others, change);
  if (problem != nullptr) {
    char title[128] = {};
    GetWindowTextA(dialog, title, sizeof title);
    MessageBoxA(dialog, problem, title, MB_OK | MB_ICONEXCLAMATION);
    Focus(dialog, MendAt(session.request, change));
    return;
  }
  session.change = change;
  EndDialog(dialog, 1);
}

INT_PTR CALLBACK ChangeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const auto* session = reinterpret_cast<Session*>(lParam);
    Fill(dialog, session->request.others, session->change);
    return TRUE;
  }
  const auto* session = reinterpret_cast<Session*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_MODE_CHANGE_KIND:
      if (HIWORD(wParam) == CBN_SELCHANGE) ShowKind(dialog);
      return TRUE;
    case IDC_MODE_CHANGE_SOURCE:
      if (HIWORD(wParam) == CBN_SELCHANGE) ShowLevel(dialog, session->request.others);
      return TRUE;
    case IDC_MODE_CHANGE_DETECT:
      Detect(dialog, *session);
      return TRUE;
    case IDOK:
      Accept(dialog, *session);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool RunModeChangeDialog(void* instance, void* owner, const ModeChangeDialogRequest& request,
                         ModeChangeEntry& change) {
  Session session{request, change};
  return DialogBoxParamA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(IDD_MODE_CHANGE),
                         static_cast<HWND>(owner), &ChangeProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

}  // namespace zevra
