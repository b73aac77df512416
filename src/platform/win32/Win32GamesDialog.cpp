#include "platform/win32/Win32GamesDialog.h"

#include <windows.h>
// windows.h first: the common dialogs build on its types.
#include <commdlg.h>

#include <string>
#include <utility>

#include "../res/resource.h"

namespace zevra {
namespace {

constexpr int kTextSize = 1024;
constexpr const char* kWhileTexts[] = {"in front", "running"};

struct Session {
  GamesRequest& request;
  GameRuleProblemCheck problem;
  HINSTANCE instance;
  GamesRequest working;
};

struct AddSession {
  const GamesRequest& games;
  GameRuleProblemCheck problem;
  GameRuleChoice rule;
};

std::string TextOf(HWND dialog, int id) {
  char text[kTextSize] = {};
  GetDlgItemTextA(dialog, id, text, kTextSize);
  return text;
}

// A file chosen in the open dialog into the box; the box's text is where it starts.
void Browse(HWND dialog, int box, const char* filter, const char* extension) {
  char file[kTextSize] = {};
  GetDlgItemTextA(dialog, box, file, kTextSize);
  OPENFILENAMEA open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = dialog;
  open.lpstrFilter = filter;
  open.lpstrFile = file;
  open.nMaxFile = kTextSize;
  open.lpstrDefExt = extension;
  open.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  if (GetOpenFileNameA(&open)) SetDlgItemTextA(dialog, box, file);
  SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, box)), TRUE);
}

std::string RuleLine(const GameRuleChoice& rule) {
  return rule.program + "\t" + rule.setup + "\t" +
         (rule.whileRunning ? "while running" : "while in front");
}

void ShowRules(HWND dialog, const GamesRequest& request, int selected) {
  HWND list = GetDlgItem(dialog, IDC_GAMES_LIST);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const GameRuleChoice& rule : request.rules) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(RuleLine(rule).c_str()));
  }
  if (!request.rules.empty()) {
    if (selected >= static_cast<int>(request.rules.size())) {
      selected = static_cast<int>(request.rules.size()) - 1;
    }
    SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(selected < 0 ? 0 : selected), 0);
  }
  SendMessageA(list, LB_SETHORIZONTALEXTENT, 1200, 0);
}

int SelectedRule(HWND dialog) {
  return static_cast<int>(SendDlgItemMessageA(dialog, IDC_GAMES_LIST, LB_GETCURSEL, 0, 0));
}

INT_PTR CALLBACK AddProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    const auto* session = reinterpret_cast<AddSession*>(lParam);
    for (const std::string& program : session->games.running) {
      SendDlgItemMessageA(dialog, IDC_GAME_PROGRAM, CB_ADDSTRING, 0,
                          reinterpret_cast<LPARAM>(program.c_str()));
    }
    SendDlgItemMessageA(dialog, IDC_GAME_PROGRAM, CB_LIMITTEXT, kTextSize - 1, 0);
    SendDlgItemMessageA(dialog, IDC_GAME_SETUP, EM_LIMITTEXT, kTextSize - 1, 0);
    for (const char* text : kWhileTexts) {
      SendDlgItemMessageA(dialog, IDC_GAME_WHILE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SendDlgItemMessageA(dialog, IDC_GAME_WHILE, CB_SETCURSEL, 0, 0);
    return TRUE;
  }
  auto* session = reinterpret_cast<AddSession*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_GAME_PROGRAM_BROWSE:
      Browse(dialog, IDC_GAME_PROGRAM, "Programs\0*.exe\0All files\0*\0", "exe");
      return TRUE;
    case IDC_GAME_SETUP_BROWSE:
      Browse(dialog, IDC_GAME_SETUP, "INI Files\0*.ini\0All files\0*\0", "ini");
      return TRUE;
    case IDOK: {
      GameRuleChoice rule;
      rule.program = TextOf(dialog, IDC_GAME_PROGRAM);
      rule.setup = TextOf(dialog, IDC_GAME_SETUP);
      rule.whileRunning = SendDlgItemMessageA(dialog, IDC_GAME_WHILE, CB_GETCURSEL, 0, 0) == 1;
      const char* problem = session->problem(rule);
      if (problem != nullptr) {
        MessageBoxA(dialog, problem, "Add a game", MB_OK | MB_ICONEXCLAMATION);
        const bool programFine = session->problem({rule.program, "x", false}) == nullptr;
        const int mend = programFine ? IDC_GAME_SETUP : IDC_GAME_PROGRAM;
        SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, mend)),
                     TRUE);
        return TRUE;
      }
      session->rule = std::move(rule);
      EndDialog(dialog, 1);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

void Move(HWND dialog, Session& session, int by) {
  const int at = SelectedRule(dialog);
  const int to = at + by;
  auto& rules = session.working.rules;
  if (at < 0 || to < 0 || to >= static_cast<int>(rules.size())) return;
  std::swap(rules[static_cast<size_t>(at)], rules[static_cast<size_t>(to)]);
  ShowRules(dialog, session.working, to);
}

INT_PTR CALLBACK GamesProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(dialog, DWLP_USER, lParam);
    auto* session = reinterpret_cast<Session*>(lParam);
    const GamesRequest& request = session->working;
    CheckDlgButton(dialog, IDC_GAMES_SWITCH, request.switching ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_GAMES_NOTICE, request.notice ? BST_CHECKED : BST_UNCHECKED);
    const INT stops[] = {64, 172};
    SendDlgItemMessageA(dialog, IDC_GAMES_LIST, LB_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops));
    ShowRules(dialog, request, 0);
    SendDlgItemMessageA(dialog, IDC_GAMES_OTHERWISE, EM_LIMITTEXT, kTextSize - 1, 0);
    SetDlgItemTextA(dialog, IDC_GAMES_OTHERWISE, request.otherwise.c_str());
    return TRUE;
  }
  auto* session = reinterpret_cast<Session*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (session == nullptr || message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDCANCEL:
      EndDialog(dialog, 0);
      return TRUE;
    case IDC_GAMES_ADD: {
      AddSession add{session->working, session->problem, {}};
      if (DialogBoxParamA(session->instance, MAKEINTRESOURCEA(IDD_GAME), dialog, &AddProcedure,
                          reinterpret_cast<LPARAM>(&add)) == 1) {
        // A first rule is meant to switch: the box is checked with it, for the user to see.
        if (session->working.rules.empty()) CheckDlgButton(dialog, IDC_GAMES_SWITCH, BST_CHECKED);
        session->working.rules.push_back(add.rule);
        ShowRules(dialog, session->working, static_cast<int>(session->working.rules.size()) - 1);
      }
      SendMessageA(dialog, WM_NEXTDLGCTL,
                   reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDC_GAMES_LIST)), TRUE);
      return TRUE;
    }
    case IDC_GAMES_REMOVE: {
      const int at = SelectedRule(dialog);
      auto& rules = session->working.rules;
      if (at >= 0 && at < static_cast<int>(rules.size())) {
        rules.erase(rules.begin() + at);
        ShowRules(dialog, session->working, at);
      }
      return TRUE;
    }
    case IDC_GAMES_UP:
      Move(dialog, *session, -1);
      return TRUE;
    case IDC_GAMES_DOWN:
      Move(dialog, *session, 1);
      return TRUE;
    case IDC_GAMES_OTHERWISE_BROWSE:
      Browse(dialog, IDC_GAMES_OTHERWISE, "INI Files\0*.ini\0All files\0*\0", "ini");
      return TRUE;
    case IDOK:
      session->working.switching = IsDlgButtonChecked(dialog, IDC_GAMES_SWITCH) == BST_CHECKED;
      session->working.notice = IsDlgButtonChecked(dialog, IDC_GAMES_NOTICE) == BST_CHECKED;
      session->working.otherwise = TextOf(dialog, IDC_GAMES_OTHERWISE);
      session->request = session->working;
      EndDialog(dialog, 1);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

bool Win32GamesDialog::Run(GamesRequest& request, GameRuleProblemCheck problem) {
  Session session{request, problem, static_cast<HINSTANCE>(instance_), request};
  return DialogBoxParamA(session.instance, MAKEINTRESOURCEA(IDD_GAMES),
                         static_cast<HWND>(owner_.Handle()), &GamesProcedure,
                         reinterpret_cast<LPARAM>(&session)) == 1;
}

}  // namespace zevra
