/*
 * Edits a working copy of the request in a modal list dialog and writes it back on OK, so
 * cancelling leaves the caller's request as it was. Adding a rule opens a second modal dialog over
 * the first, which hands back a rule once the caller's check finds no problem. Adding, removing
 * and moving change the copy first and then refill the list from it, so a list position is also an
 * index into the rules.
 */
#include "platform/win32/Win32GamesDialog.h"

#include <windows.h>
// windows.h first: the common dialogs build on its types.
#include <commdlg.h>

#include <string>
#include <utility>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

// Counts the terminating null, so the boxes are limited to 1023 characters and typed text fits the
// file buffer whole.
constexpr int kTextSize = 1024;
// The order carries meaning: OK takes position 1 as whileRunning, so "running" has to stay second.
constexpr const char* kWhileTexts[] = {"in front", "running"};
// Label and pattern pairs, each ended by a null; the literal's own terminator after the last one
// makes the double null that ends the list.
constexpr char kSetupFilter[] = "INI Files\0*.ini\0All files\0*\0";

// A file chosen in the open dialog into the box; the box's text is where it starts.
void Browse(const ModalDialog& dialog, int box, const char* filter, const char* extension) {
  char file[kTextSize] = {};
  // The same buffer carries the starting name in and the chosen name out. The copy stops at 1023
  // characters and ends with a null.
  lstrcpynA(file, EditBox(dialog.Handle(), box).Text().c_str(), kTextSize);
  OPENFILENAMEA open{};
  open.lStructSize = sizeof open;
  open.hwndOwner = dialog.Handle();
  open.lpstrFilter = filter;
  open.lpstrFile = file;
  open.nMaxFile = kTextSize;
  open.lpstrDefExt = extension;
  open.Flags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  // On cancel or failure the call returns zero and the box keeps its text; the focus goes back to
  // the box either way.
  if (GetOpenFileNameA(&open)) EditBox(dialog.Handle(), box).Show(file);
  dialog.FocusOn(box);
}

// The tabs part the line into columns at the stops that Run sets on the list.
std::string RuleLine(const GameRuleChoice& rule) {
  return rule.program + "\t" + rule.setup + "\t" +
         (rule.whileRunning ? "while running" : "while in front");
}

void ShowRules(const ModalDialog& dialog, const GamesRequest& request, int selected) {
  std::vector<std::string> lines;
  for (const GameRuleChoice& rule : request.rules) lines.push_back(RuleLine(rule));
  ListBox(dialog.Handle(), IDC_GAMES_LIST).Show(lines, selected);
  // A list box does not work out its scroll width from its strings, so it is given one here, in
  // pixels.
  SendDlgItemMessageA(dialog.Handle(), IDC_GAMES_LIST, LB_SETHORIZONTALEXTENT, 1200, 0);
}

// "Add a game": a program typed or picked from those running, its set-up file, and when it holds.
bool AddRule(const ModalDialog& games, const GamesRequest& request,
             const char* (*problem)(const GameRuleChoice&), GameRuleChoice& added) {
  // The callbacks refer to locals and parameters of this call, so they are good only until it
  // returns.
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    const ComboBox program(dialog.Handle(), IDC_GAME_PROGRAM);
    program.Show(request.running, -1);
    program.Limit(kTextSize - 1);
    EditBox(dialog.Handle(), IDC_GAME_SETUP).Limit(kTextSize - 1);
    ComboBox(dialog.Handle(), IDC_GAME_WHILE).Show(kWhileTexts, 2, 0);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int) {
    switch (id) {
      case IDC_GAME_PROGRAM_BROWSE:
        Browse(dialog, IDC_GAME_PROGRAM, "Programs\0*.exe\0All files\0*\0", "exe");
        return true;
      case IDC_GAME_SETUP_BROWSE:
        Browse(dialog, IDC_GAME_SETUP, kSetupFilter, "ini");
        return true;
      case IDOK: {
        GameRuleChoice rule;
        rule.program = ComboBox(dialog.Handle(), IDC_GAME_PROGRAM).Text();
        rule.setup = EditBox(dialog.Handle(), IDC_GAME_SETUP).Text();
        rule.whileRunning = ComboBox(dialog.Handle(), IDC_GAME_WHILE).Selected() == 1;
        const bool programFine = problem({rule.program, "x", false}) == nullptr;
        if (dialog.Refuse(problem(rule), programFine ? IDC_GAME_SETUP : IDC_GAME_PROGRAM)) {
          return true;
        }
        // Written only after the check passes, so the caller's rule is untouched when the dialog
        // is cancelled.
        added = std::move(rule);
        dialog.End(1);
        return true;
      }
      default:
        return false;
    }
  };
  return ModalDialog::Run(games.Instance(), IDD_GAME, games.Handle(), callbacks) == 1;
}

// Swaps the selected rule with its neighbour and lets the selection follow it. With three rules,
// moving position 2 down gives 3 and nothing happens. With no selection, -1 moved down would give
// 0, which is why the old position is tested too.
void Move(const ModalDialog& dialog, GamesRequest& working, int by) {
  const int at = ListBox(dialog.Handle(), IDC_GAMES_LIST).Selected();
  const int to = at + by;
  auto& rules = working.rules;
  if (at < 0 || to < 0 || to >= static_cast<int>(rules.size())) return;
  std::swap(rules[static_cast<size_t>(at)], rules[static_cast<size_t>(to)]);
  ShowRules(dialog, working, to);
}

}  // namespace

bool Win32GamesDialog::Run(GamesRequest& request, const GamesDialogRules& rules) {
  GamesRequest working = request;
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.Check(IDC_GAMES_SWITCH, working.switching);
    dialog.Check(IDC_GAMES_NOTICE, working.notice);
    // Stops in dialog units, not pixels: the set-up file starts at 64 and the condition at 172.
    const INT stops[] = {64, 172};
    SendDlgItemMessageA(dialog.Handle(), IDC_GAMES_LIST, LB_SETTABSTOPS, 2,
                        reinterpret_cast<LPARAM>(stops));
    ShowRules(dialog, working, 0);
    const EditBox otherwise(dialog.Handle(), IDC_GAMES_OTHERWISE);
    otherwise.Limit(kTextSize - 1);
    otherwise.Show(working.otherwise);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int) {
    switch (id) {
      case IDC_GAMES_ADD: {
        GameRuleChoice added;
        if (AddRule(dialog, working, rules.problem, added)) {
          // The tick is read into the copy before the rule is added and shown from it afterwards,
          // so an unsaved tick is kept and a change made by adding shows up.
          working.switching = dialog.Checked(IDC_GAMES_SWITCH);
          rules.add(working, added);
          dialog.Check(IDC_GAMES_SWITCH, working.switching);
          ShowRules(dialog, working, static_cast<int>(working.rules.size()) - 1);
        }
        dialog.FocusOn(IDC_GAMES_LIST);
        return true;
      }
      case IDC_GAMES_REMOVE: {
        const int at = ListBox(dialog.Handle(), IDC_GAMES_LIST).Selected();
        auto& list = working.rules;
        if (at >= 0 && at < static_cast<int>(list.size())) {
          list.erase(list.begin() + at);
          // The rule after the removed one moves into its place: removing position 1 of three
          // selects the one that was at 2.
          ShowRules(dialog, working, at);
        }
        return true;
      }
      case IDC_GAMES_UP:
        Move(dialog, working, -1);
        return true;
      case IDC_GAMES_DOWN:
        Move(dialog, working, 1);
        return true;
      case IDC_GAMES_OTHERWISE_BROWSE:
        Browse(dialog, IDC_GAMES_OTHERWISE, kSetupFilter, "ini");
        return true;
      case IDOK:
        // The ticks and the last box are not followed while the user changes them, so they are
        // collected here before the copy goes back to the caller.
        working.switching = dialog.Checked(IDC_GAMES_SWITCH);
        working.notice = dialog.Checked(IDC_GAMES_NOTICE);
        working.otherwise = EditBox(dialog.Handle(), IDC_GAMES_OTHERWISE).Text();
        request = working;
        dialog.End(1);
        return true;
      default:
        return false;
    }
  };
  return ModalDialog::Run(instance_, IDD_GAMES, static_cast<HWND>(owner_.Handle()), callbacks) == 1;
}

}  // namespace zevra
