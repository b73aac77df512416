/*
 * Edits the modes and mode changes in a modal dialog on a private copy of the request, which
 * replaces the caller's only when OK passes the rules. Command sends the controls' notifications
 * to functions that alter the copy and then show the lists from it again. List positions serve as
 * numbers: mode 0 is Default, mode n is modes[n - 1], and a change's line is its index. Since
 * setting a selection by program sends no notification, the functions that fill a list also
 * refresh the boxes and buttons depending on it.
 */
#include "platform/win32/Win32ModesDialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"
#include "platform/win32/Win32ModeChangeDialog.h"

namespace zevra {
namespace {

// Counts the terminator, so a mode's name has at most 63 characters.
constexpr size_t kNameTextSize = 64;

// The dialog's state: the request as edited so far, and what it calls.
struct Session {
  // The rules and the detector are borrowed from the caller and must outlive the dialog; the
  // working request is a copy.
  const ModesDialogRules& rules;
  ModeSourceDetect& detect;
  ModesRequest working;
  bool showing = false;  // the boxes are being filled: what they say is not the user's doing
};

// The position is the mode's number, 0 for Default; without a selection it is negative, which
// callers catch together with Default by testing for mode <= 0.
int SelectedMode(const ModalDialog& dialog) {
  return ListBox(dialog.Handle(), IDC_MODES_LIST).Selected();
}

int SelectedChange(const ModalDialog& dialog) {
  return ListBox(dialog.Handle(), IDC_MODES_CHANGES).Selected();
}

// Mode 3 is modes[2]. Zero and negative numbers give Default's name; a number above the count of
// modes must not be passed.
std::string NameOf(const ModesRequest& request, int mode) {
  return mode <= 0 ? kDefaultModeName : request.modes[static_cast<size_t>(mode - 1)].name;
}

// A control being disabled hands the keyboard focus to its list first, or the focus is lost.
void Enable(const ModalDialog& dialog, int id, bool enabled, int focusInstead) {
  if (!enabled && GetFocus() == dialog.Item(id)) dialog.FocusOn(focusInstead);
  dialog.Enable(id, enabled);
}

// Default counts towards the limit: 4 named modes make 5, and Add stays enabled while that is
// below kMaxModeCount. Remove needs a mode above 0, since Default cannot be removed.
void EnableButtons(const ModalDialog& dialog, const Session& session) {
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
void ShowChanges(const ModalDialog& dialog, const Session& session, int selected) {
  std::vector<std::string> lines;
  for (const ModeChangeEntry& change : session.working.changes) {
    lines.push_back(session.rules.describe(session.working, change));
  }
  const ListBox changes(dialog.Handle(), IDC_MODES_CHANGES);
  changes.Show(lines, selected);
  // With nothing to select, -1 clears the list's selection, and EnableButtons below then disables
  // Edit and Remove.
  if (selected < 0) SendMessageA(dialog.Item(IDC_MODES_CHANGES), LB_SETCURSEL, -1, 0);
  ListBox(dialog.Handle(), IDC_MODES_CHANGES).FitWidth(lines);
  EnableButtons(dialog, session);
}

// The selected mode's name and parent: Default has neither to change; a mode's parent is Default
// or another mode, never itself.
void ShowMode(const ModalDialog& dialog, Session& session) {
  const int mode = SelectedMode(dialog);
  // Setting the name box's text sends EN_CHANGE at once, which Command passes to Rename; the flag
  // makes Rename ignore it, or showing a mode would count as renaming it.
  session.showing = true;
  EditBox(dialog.Handle(), IDC_MODES_NAME).Show(NameOf(session.working, mode));
  const HWND parents = dialog.Item(IDC_MODES_PARENT);
  SendMessageA(parents, CB_RESETCONTENT, 0, 0);
  if (mode > 0) {
    const int32_t parent = session.working.modes[static_cast<size_t>(mode - 1)].parent;
    // Goes through Default and the modes but skips the selected one. With three modes and mode 2
    // selected, the items are added for 0, 1 and 3, so the third item stands for mode 3 and its
    // position alone would not tell that.
    for (int other = 0; other <= static_cast<int>(session.working.modes.size()); ++other) {
      if (other == mode) continue;
      const std::string name = NameOf(session.working, other);
      const auto at =
          SendMessageA(parents, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      // The item keeps the mode's number: the list leaves the mode itself out.
      SendMessageA(parents, CB_SETITEMDATA, static_cast<WPARAM>(at), other);
      if (other == parent) SendMessageA(parents, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
  }
  session.showing = false;
  // Default has nothing to edit here, so both boxes are disabled for it and the parent list stays
  // empty.
  Enable(dialog, IDC_MODES_NAME, mode > 0, IDC_MODES_LIST);
  Enable(dialog, IDC_MODES_PARENT, mode > 0, IDC_MODES_LIST);
  EnableButtons(dialog, session);
}

// Ends with ShowMode because the selected mode may be a different one now, and its name and parent
// must follow.
void ShowModes(const ModalDialog& dialog, Session& session, int selected) {
  std::vector<std::string> names;
  for (int mode = 0; mode <= static_cast<int>(session.working.modes.size()); ++mode) {
    names.push_back(NameOf(session.working, mode));
  }
  ListBox(dialog.Handle(), IDC_MODES_LIST).Show(names, selected);
  ShowMode(dialog, session);
}

// The name typed for the selected mode, in its list and in the changes that name it.
void Rename(const ModalDialog& dialog, Session& session) {
  // Runs at each change of the name box, so the working copy follows the typing. A name is taken
  // as it stands, even empty; the rules see the modes as a whole at OK.
  const int mode = SelectedMode(dialog);
  if (session.showing || mode <= 0) return;
  const std::string name =
      EditBox(dialog.Handle(), IDC_MODES_NAME).Text().substr(0, kNameTextSize - 1);
  session.working.modes[static_cast<size_t>(mode - 1)].name = name;
  const HWND list = dialog.Item(IDC_MODES_LIST);
  // A list box cannot change an item's text, so the line is deleted and inserted at the same
  // position. Deleting drops the selection, which is set again; that sends no LBN_SELCHANGE, so
  // the name box is not refilled under the user's typing.
  SendMessageA(list, LB_DELETESTRING, static_cast<WPARAM>(mode), 0);
  SendMessageA(list, LB_INSERTSTRING, static_cast<WPARAM>(mode),
               reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(mode), 0);
  ShowChanges(dialog, session, SelectedChange(dialog));
}

// The parent's number comes from the item's data, as ShowMode stored it, because the list leaves
// out the selected mode. Nothing is written while the boxes are being filled, for Default, or
// without a selection.
void ChooseParent(const ModalDialog& dialog, Session& session) {
  const int mode = SelectedMode(dialog);
  const HWND parents = dialog.Item(IDC_MODES_PARENT);
  const auto at = SendMessageA(parents, CB_GETCURSEL, 0, 0);
  if (session.showing || mode <= 0 || at == CB_ERR) return;
  session.working.modes[static_cast<size_t>(mode - 1)].parent =
      static_cast<int32_t>(SendMessageA(parents, CB_GETITEMDATA, static_cast<WPARAM>(at), 0));
}

// A new mode's name is selected for typing over.
void AddMode(const ModalDialog& dialog, Session& session) {
  // The rule adds the mode to the working copy and returns its number; 0 or less means none was
  // added, and the dialog stays as it is.
  const int32_t added = session.rules.add(session.working);
  if (added <= 0) return;
  ShowModes(dialog, session, added);
  dialog.FocusOn(IDC_MODES_NAME);
}

void RemoveMode(const ModalDialog& dialog, Session& session) {
  const int removed = SelectedMode(dialog);
  if (removed <= 0 || removed > static_cast<int>(session.working.modes.size())) return;
  // The rule has changed the working copy by the time ShowModes starts, and its answer is the mode
  // to select next. The changes are listed anew afterwards, as their lines are described from the
  // modes.
  ShowModes(dialog, session, session.rules.remove(session.working, removed));
  ShowChanges(dialog, session, SelectedChange(dialog));
}

// A change is checked against the modes and the other changes, never against itself.
void AddOrEditChange(const ModalDialog& dialog, Session& session, bool edit) {
  auto& changes = session.working.changes;
  const int count = static_cast<int>(changes.size());
  const int at = edit ? SelectedChange(dialog) : count;
  // Editing needs a selected change and adding needs room. The test is needed besides the disabled
  // buttons, since a double click on the list comes here without passing a button.
  if (edit ? at < 0 || at >= count : count >= kMaxModeChangeCount) return;
  ModesRequest others = session.working;
  ModeChangeEntry change;
  if (edit) {
    change = changes[static_cast<size_t>(at)];
    // The edited change is taken out of the copy, so the check does not find it clashing with its
    // own earlier state.
    others.changes.erase(others.changes.begin() + at);
  }
  // The request holds a reference to the copy, which has to live until the dialog returns.
  const ModeChangeDialogRequest request{others, session.rules.change, session.detect};
  if (RunModeChangeDialog(dialog.Instance(), dialog.Handle(), request, change)) {
    if (edit) {
      changes[static_cast<size_t>(at)] = change;
    } else {
      changes.push_back(change);
    }
  }
  // Runs after Cancel too, as the nested dialog may have taken the focus from a button.
  ShowChanges(dialog, session, at);
  dialog.FocusOn(IDC_MODES_CHANGES);
}

void RemoveChange(const ModalDialog& dialog, Session& session) {
  const int at = SelectedChange(dialog);
  auto& changes = session.working.changes;
  if (at < 0 || at >= static_cast<int>(changes.size())) return;
  changes.erase(changes.begin() + at);
  ShowChanges(dialog, session, at);
}

// Answers true for the dialog's own controls, even when the notification is one it does not act
// on, and false for other commands, such as Cancel, which are left to ModalDialog.
bool Command(const ModalDialog& dialog, Session& session, int id, int notification) {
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
      // Selecting another change alters nothing but which buttons apply; a double click does the
      // same as the Edit button.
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
    default:
      return false;
  }
}

}  // namespace

bool Win32ModesDialog::Run(ModesRequest& request, const ModesDialogRules& rules,
                           ModeSourceDetect& detect) {
  // Copies the caller's request, so edits before OK, and those given up with Cancel, do not reach
  // it.
  Session session{rules, detect, request};
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    EditBox(dialog.Handle(), IDC_MODES_NAME).Limit(kNameTextSize - 1);
    dialog.Check(IDC_MODES_NOTICE, session.working.notice);
    // Starts with Default selected, so the name and parent boxes are disabled until a mode is
    // chosen.
    ShowModes(dialog, session, 0);
    ShowChanges(dialog, session, 0);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int notification) {
    if (id != IDOK) return Command(dialog, session, id, notification);
    // The notice box has no handler in Command; its state is read here, before the check, so the
    // rules judge the request as it would be stored.
    session.working.notice = dialog.Checked(IDC_MODES_NOTICE);
    const char* problem = rules.modes(session.working);
    if (problem != nullptr) {
      // Nothing to mend in one box: the focus stays where it was.
      char title[128] = {};
      // The dialog's own title, cut to 127 characters if longer, becomes the message box's
      // caption.
      GetWindowTextA(dialog.Handle(), title, sizeof title);
      ShowMessageOf(dialog.Handle(), problem, title, MessageKind::Problem);
      return true;
    }
    request = session.working;
    dialog.End(1);
    return true;
  };
  return ModalDialog::Run(instance_, IDD_MODES, static_cast<HWND>(owner_.Handle()), callbacks) == 1;
}

}  // namespace zevra
