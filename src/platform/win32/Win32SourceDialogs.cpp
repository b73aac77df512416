#include "platform/win32/Win32SourceDialogs.h"

#include <windows.h>

#include "../res/resource.h"

namespace zevra {
namespace {

// What a dialog procedure needs: the request, which it fills on OK, and the check.
template <typename Request, typename Check>
struct Session {
  Request& request;
  Check problem;
};
using ZoneSession = Session<ZoneRequest, ZoneProblemCheck>;
using MergeSession = Session<MergeRequest, MergeProblemCheck>;
using BehaviourSession = Session<BehaviourRequest, BehaviourProblemCheck>;

void Fill(HWND dialog, int id, const char* const* texts, int count, int32_t selected) {
  for (int i = 0; i < count; ++i) {
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i]));
  }
  SendDlgItemMessageA(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

int32_t Selected(HWND dialog, int id) {
  return static_cast<int32_t>(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

void FillLists(HWND dialog, const SourceLists& lists, int32_t controller, int32_t axis) {
  Fill(dialog, IDC_SOURCE_CONTROLLER, lists.controllers, lists.controllerCount, controller);
  Fill(dialog, IDC_SOURCE_AXIS, lists.axes, lists.axisCount, axis);
}

// Says the problem and puts the focus where it is mended; true when there was one.
bool Refuse(HWND dialog, const char* problem, int mendAt) {
  if (problem == nullptr) return false;
  char title[128] = {};
  GetWindowTextA(dialog, title, sizeof title);
  MessageBoxA(dialog, problem, title, MB_OK | MB_ICONEXCLAMATION);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, mendAt)), TRUE);
  return true;
}

// The control that mends a problem of the lists, or the level.
int MendAt(const char* problem, const SourceLists& lists, int32_t controller) {
  if (problem == nullptr) return 0;
  return controller < 0 || controller >= lists.controllerCount ? IDC_SOURCE_CONTROLLER
                                                               : IDC_SOURCE_AXIS;
}

INT_PTR CALLBACK ZoneProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const ZoneRequest& request = reinterpret_cast<ZoneSession*>(lParam)->request;
    SetWindowTextA(dialog, request.title);
    FillLists(dialog, request.lists, request.controller, request.axis);
    CheckRadioButton(dialog, IDC_ZONE_ABOVE, IDC_ZONE_BELOW,
                     request.above ? IDC_ZONE_ABOVE : IDC_ZONE_BELOW);
    SendDlgItemMessageA(dialog, IDC_ZONE_LEVEL, EM_LIMITTEXT, kLevelTextSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_ZONE_LEVEL, request.level);
    return TRUE;
  }
  auto* session = reinterpret_cast<ZoneSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  if (LOWORD(wParam) == IDCANCEL) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  if (LOWORD(wParam) != IDOK) return FALSE;
  ZoneRequest chosen = session->request;
  chosen.controller = Selected(dialog, IDC_SOURCE_CONTROLLER);
  chosen.axis = Selected(dialog, IDC_SOURCE_AXIS);
  chosen.above = IsDlgButtonChecked(dialog, IDC_ZONE_ABOVE) == BST_CHECKED;
  GetDlgItemTextA(dialog, IDC_ZONE_LEVEL, chosen.level, static_cast<int>(sizeof chosen.level));
  const char* problem = session->problem(chosen);
  const int listProblem = MendAt(problem, chosen.lists, chosen.controller);
  const bool listsFine = chosen.controller >= 0 && chosen.axis >= 0;
  if (Refuse(dialog, problem, listsFine ? IDC_ZONE_LEVEL : listProblem)) return TRUE;
  session->request = chosen;
  EndDialog(dialog, 1);
  return TRUE;
}

void EnableMergeLists(HWND dialog) {
  const BOOL merged = Selected(dialog, IDC_MERGE_MODE) > 0 ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, IDC_SOURCE_CONTROLLER), merged);
  EnableWindow(GetDlgItem(dialog, IDC_SOURCE_AXIS), merged);
}

INT_PTR CALLBACK MergeProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const MergeRequest& request = reinterpret_cast<MergeSession*>(lParam)->request;
    SetWindowTextA(dialog, request.title);
    Fill(dialog, IDC_MERGE_MODE, request.modes, request.modeCount, request.mode);
    FillLists(dialog, request.lists, request.controller, request.axis);
    EnableMergeLists(dialog);
    return TRUE;
  }
  auto* session = reinterpret_cast<MergeSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_MERGE_MODE:
      if (HIWORD(wParam) == CBN_SELCHANGE) EnableMergeLists(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDOK: {
      MergeRequest chosen = session->request;
      chosen.mode = Selected(dialog, IDC_MERGE_MODE);
      chosen.controller = Selected(dialog, IDC_SOURCE_CONTROLLER);
      chosen.axis = Selected(dialog, IDC_SOURCE_AXIS);
      const char* problem = session->problem(chosen);
      const int mendAt =
          chosen.mode < 0 ? IDC_MERGE_MODE : MendAt(problem, chosen.lists, chosen.controller);
      if (Refuse(dialog, problem, mendAt)) return TRUE;
      session->request = chosen;
      EndDialog(dialog, 1);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// The chosen kind's sentence and amount label; the amount is typed only for a kind that takes
// one, and starts from the kind's own default when the unit changes or nothing is typed.
void ShowBehaviourKind(HWND dialog, const BehaviourRequest& request, int32_t kind, int32_t before) {
  if (kind < 0 || kind >= request.kindCount) return;
  SetDlgItemTextA(dialog, IDC_BEHAVIOUR_SENTENCE, request.sentences[kind]);
  const char* label = request.amountLabels[kind];
  SetDlgItemTextA(dialog, IDC_BEHAVIOUR_AMOUNT_LABEL, label);
  const BOOL takes = label[0] != '\0' ? TRUE : FALSE;
  EnableWindow(GetDlgItem(dialog, IDC_BEHAVIOUR_AMOUNT_LABEL), takes);
  EnableWindow(GetDlgItem(dialog, IDC_BEHAVIOUR_AMOUNT), takes);
  if (!takes || before < 0 || before >= request.kindCount) return;
  char typed[kLevelTextSize] = {};
  GetDlgItemTextA(dialog, IDC_BEHAVIOUR_AMOUNT, typed, static_cast<int>(sizeof typed));
  const bool sameUnit = lstrcmpA(request.amountLabels[before], label) == 0;
  if (!sameUnit || typed[0] == '\0') {
    SetDlgItemTextA(dialog, IDC_BEHAVIOUR_AMOUNT, request.amountDefaults[kind]);
  }
}

INT_PTR CALLBACK BehaviourProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const BehaviourRequest& request = reinterpret_cast<BehaviourSession*>(lParam)->request;
    SetWindowTextA(dialog, request.title);
    Fill(dialog, IDC_BEHAVIOUR_KIND, request.kinds, request.kindCount, request.kind);
    SendDlgItemMessageA(dialog, IDC_BEHAVIOUR_AMOUNT, EM_LIMITTEXT, kLevelTextSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_BEHAVIOUR_AMOUNT, request.amount);
    ShowBehaviourKind(dialog, request, request.kind, -1);
    SetWindowLongPtrA(GetDlgItem(dialog, IDC_BEHAVIOUR_KIND), GWLP_USERDATA, request.kind);
    return TRUE;
  }
  auto* session = reinterpret_cast<BehaviourSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDC_BEHAVIOUR_KIND:
      if (HIWORD(wParam) == CBN_SELCHANGE) {
        // The kind shown before is kept on the list itself.
        const HWND list = GetDlgItem(dialog, IDC_BEHAVIOUR_KIND);
        const auto before = static_cast<int32_t>(GetWindowLongPtrA(list, GWLP_USERDATA));
        const int32_t kind = Selected(dialog, IDC_BEHAVIOUR_KIND);
        ShowBehaviourKind(dialog, session->request, kind, before);
        SetWindowLongPtrA(list, GWLP_USERDATA, kind);
      }
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDOK: {
      BehaviourRequest chosen = session->request;
      chosen.kind = Selected(dialog, IDC_BEHAVIOUR_KIND);
      GetDlgItemTextA(dialog, IDC_BEHAVIOUR_AMOUNT, chosen.amount,
                      static_cast<int>(sizeof chosen.amount));
      const char* problem = session->problem(chosen);
      const int mendAt = chosen.kind < 0 ? IDC_BEHAVIOUR_KIND : IDC_BEHAVIOUR_AMOUNT;
      if (Refuse(dialog, problem, mendAt)) return TRUE;
      session->request = chosen;
      EndDialog(dialog, 1);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

bool Win32SourceDialogs::RunZone(ZoneRequest& request, ZoneProblemCheck problem) {
  ZoneSession session{request, problem};
  return DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_ZONE),
                         static_cast<HWND>(owner_.Handle()), &ZoneProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

bool Win32SourceDialogs::RunMerge(MergeRequest& request, MergeProblemCheck problem) {
  MergeSession session{request, problem};
  return DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_MERGE),
                         static_cast<HWND>(owner_.Handle()), &MergeProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

bool Win32SourceDialogs::RunBehaviour(BehaviourRequest& request, BehaviourProblemCheck problem) {
  BehaviourSession session{request, problem};
  return DialogBoxParamA(static_cast<HINSTANCE>(instance_), MAKEINTRESOURCEA(IDD_BEHAVIOUR),
                         static_cast<HWND>(owner_.Handle()), &BehaviourProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

}  // namespace zevra
