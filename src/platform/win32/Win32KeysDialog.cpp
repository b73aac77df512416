/*
 * Runs a modal list of rows and, over it, a modal editor for a single row. The list changes a copy
 * of the request that goes back to the caller on OK; the editor replaces its row once the check
 * finds no problem. Between those points the boxes themselves hold the state: Show fills them,
 * Read gathers them into an entry, and a changed choice makes the helpers read them again to pick
 * the source list and enable the boxes that matter. Choices are list positions, so the order of
 * the request's lists carries meaning.
 */
#include "platform/win32/Win32KeysDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

// Both sizes count a terminating null: 16 leaves room for 15 characters. The box limits and the
// cut in Text use the same size less one.
constexpr size_t kShortTextSize = 16;
constexpr size_t kSendsTextSize = 400;
// Position 1 means mouse, both where Show selects the kind and where ShownMouse tests it.
constexpr const char* kKinds[] = {"Key", "Mouse"};

// What one run of the row dialog works with. The references must outlive the dialog; the row is a
// copy that goes in as the starting values and comes out changed only on OK.
struct RowSession {
  const KeysRequest& others;  // the lists, and the rows beside the one shown
  const KeysDialogRules& rules;
  KeyRowDetect& detect;
  KeyRowEntry row;
};

int32_t Selected(const ModalDialog& dialog, int id) {
  return ComboBox(dialog.Handle(), id).Selected();
}

std::string Text(const ModalDialog& dialog, int id, size_t size) {
  // An edit control's limit holds back typing but not text set by the program, so the length is
  // cut here as well.
  return EditBox(dialog.Handle(), id).Text().substr(0, size - 1);
}

bool ShownMouse(const ModalDialog& dialog) {
  return Selected(dialog, IDC_KEY_KIND) == 1;
}

// Motions stand at the front of the mouse actions: with firstButtonAction at 4, positions 0 to 3
// are motions. No choice is negative and counts as none.
bool ShownMotion(const ModalDialog& dialog, const KeysRequest& request) {
  const int32_t action = Selected(dialog, IDC_KEY_MOUSE);
  return ShownMouse(dialog) && action >= 0 && action < request.firstButtonAction;
}

// The row as the boxes show it.
KeyRowEntry Read(const ModalDialog& dialog, const KeyRowEntry& given) {
  // Starting from the given row keeps whatever the boxes do not show. Disabled boxes are read too,
  // so the values of the kind not chosen stay in the row.
  KeyRowEntry row = given;
  row.mouse = ShownMouse(dialog);
  row.mouseAction = Selected(dialog, IDC_KEY_MOUSE);
  row.controller = Selected(dialog, IDC_KEY_CONTROLLER);
  row.element = Selected(dialog, IDC_KEY_SOURCE);
  row.level = Text(dialog, IDC_KEY_LEVEL, kShortTextSize);
  row.behaviour = Selected(dialog, IDC_KEY_BEHAVIOUR);
  row.amount = Text(dialog, IDC_KEY_AMOUNT, kShortTextSize);
  row.sends = Text(dialog, IDC_KEY_SENDS, kSendsTextSize);
  row.repeat = Text(dialog, IDC_KEY_REPEAT, kShortTextSize);
  row.speed = Text(dialog, IDC_KEY_SPEED, kShortTextSize);
  return row;
}

// Zones fill the end of the element list. With firstZoneElement at 40 and 44 elements, 40 to 43
// are zones, while 39 and 44 are not.
bool IsZone(const KeysRequest& request, int32_t element) {
  return element >= request.firstZoneElement &&
         element < static_cast<int32_t>(request.elements.size());
}

// A control being disabled hands the keyboard focus to the kind first, or the focus is lost.
void Enable(const ModalDialog& dialog, int id, bool enabled) {
  if (!enabled && GetFocus() == dialog.Item(id)) dialog.FocusOn(IDC_KEY_KIND);
  dialog.Enable(id, enabled);
}

// Which boxes serve the row shown: a key row's behaviour, key and repeat; a mouse row's action and
// its speed (motion and the wheel); a zone's level; the amount of a behaviour that takes one.
void ShowWhatServes(const ModalDialog& dialog, const KeysRequest& request) {
  const bool mouse = ShownMouse(dialog);
  const int32_t action = Selected(dialog, IDC_KEY_MOUSE);
  const bool motion = ShownMotion(dialog, request);
  // The wheel takes the last two mouse actions: of 11 actions, positions 9 and 10. Adding an
  // action after them would break this test.
  const bool wheel = mouse && action >= static_cast<int32_t>(request.mouseActions.size()) - 2;
  // For a motion the source box lists axes, so its position says nothing about elements and must
  // not be tested as a zone.
  const bool zone = !motion && IsZone(request, Selected(dialog, IDC_KEY_SOURCE));
  const int32_t behaviour = Selected(dialog, IDC_KEY_BEHAVIOUR);
  // A behaviour takes an amount when its label is not empty. The range tests come first because
  // they guard the index into the labels.
  const bool amount = !mouse && behaviour >= 0 &&
                      behaviour < static_cast<int32_t>(request.amountLabels.size()) &&
                      !request.amountLabels[static_cast<size_t>(behaviour)].empty();
  if (amount) {
    // The label is rewritten only for a behaviour with an amount; otherwise the last text stays,
    // greyed with its box.
    SetWindowTextA(dialog.Item(IDC_KEY_AMOUNT_LABEL),
                   request.amountLabels[static_cast<size_t>(behaviour)].c_str());
  }
  for (const int id : {IDC_KEY_MOUSE_LABEL, IDC_KEY_MOUSE}) Enable(dialog, id, mouse);
  for (const int id : {IDC_KEY_SPEED_LABEL, IDC_KEY_SPEED}) Enable(dialog, id, motion || wheel);
  for (const int id : {IDC_KEY_LEVEL_LABEL, IDC_KEY_LEVEL}) Enable(dialog, id, zone);
  for (const int id : {IDC_KEY_AMOUNT_LABEL, IDC_KEY_AMOUNT}) Enable(dialog, id, amount);
  for (const int id : {IDC_KEY_BEHAVIOUR_LABEL, IDC_KEY_BEHAVIOUR, IDC_KEY_HOTKEY_LABEL,
                       IDC_KEY_HOTKEY, IDC_KEY_NAMES_LABEL, IDC_KEY_NAMES, IDC_KEY_SENDS_LABEL,
                       IDC_KEY_SENDS, IDC_KEY_REPEAT_LABEL, IDC_KEY_REPEAT}) {
    Enable(dialog, id, !mouse);
  }
}

// The source list: the axes for a motion, the buttons, hats and zones else; the choice kept while
// the list stays the same.
void ShowSources(const ModalDialog& dialog, const RowSession& session, int32_t selected) {
  const bool motion = ShownMotion(dialog, session.others);
  ComboBox(dialog.Handle(), IDC_KEY_SOURCE)
      .Show(motion ? session.others.axes : session.others.elements, selected);
}

// Sets the controller, source and level apart from the other boxes, so that a detected source can
// be shown without disturbing the rest. The kind and mouse action must be in their boxes already,
// since they decide which source list is shown.
void ShowSource(const ModalDialog& dialog, const RowSession& session, const KeyRowEntry& row) {
  ComboBox(dialog.Handle(), IDC_KEY_CONTROLLER).Select(row.controller);
  ShowSources(dialog, session, row.element);
  EditBox(dialog.Handle(), IDC_KEY_LEVEL).Show(row.level);
}

void Show(const ModalDialog& dialog, const RowSession& session) {
  const KeysRequest& request = session.others;
  const KeyRowEntry& row = session.row;
  // The kind and the mouse action go first because the source list depends on them. ShowWhatServes
  // comes last, when the behaviour and the source it reads are in place.
  ComboBox(dialog.Handle(), IDC_KEY_KIND).Show(kKinds, 2, row.mouse ? 1 : 0);
  ComboBox(dialog.Handle(), IDC_KEY_MOUSE).Show(request.mouseActions, row.mouseAction);
  // Filled without a choice here; ShowSource selects the row's controller further down.
  ComboBox(dialog.Handle(), IDC_KEY_CONTROLLER).Show(request.controllers, -1);
  ComboBox(dialog.Handle(), IDC_KEY_BEHAVIOUR).Show(request.behaviours, row.behaviour);
  // Nothing is selected, as this list is a picker that copies a name into the sends box and not a
  // value of the row.
  ComboBox(dialog.Handle(), IDC_KEY_NAMES).Show(request.keyNames, -1);
  for (const int id : {IDC_KEY_LEVEL, IDC_KEY_AMOUNT, IDC_KEY_REPEAT, IDC_KEY_SPEED}) {
    EditBox(dialog.Handle(), id).Limit(kShortTextSize - 1);
  }
  EditBox(dialog.Handle(), IDC_KEY_SENDS).Limit(kSendsTextSize - 1);
  EditBox(dialog.Handle(), IDC_KEY_AMOUNT).Show(row.amount);
  EditBox(dialog.Handle(), IDC_KEY_SENDS).Show(row.sends);
  EditBox(dialog.Handle(), IDC_KEY_REPEAT).Show(row.repeat);
  EditBox(dialog.Handle(), IDC_KEY_SPEED).Show(row.speed);
  // The hot-key box takes any key with its modifiers; the lone modifiers come from the list.
  SendMessageA(dialog.Item(IDC_KEY_HOTKEY), HKM_SETRULES, 0, 0);
  ShowSource(dialog, session, row);
  ShowWhatServes(dialog, request);
}

// The key pressed in the hot-key box, by its name, is what the row sends.
void TakeHotKey(const ModalDialog& dialog, const RowSession& session) {
  const auto value =
      static_cast<WORD>(SendMessageA(dialog.Item(IDC_KEY_HOTKEY), HKM_GETHOTKEY, 0, 0));
  // The low byte is the virtual key and the high byte the modifiers. Ctrl+Shift+A arrives as
  // 0x0341: key 0x41, flags 0x03, which is shift 1 plus control 2.
  const auto vk = static_cast<uint8_t>(LOBYTE(value));
  const auto flags = static_cast<uint8_t>(HIBYTE(value));
  // Zero means the hot-key box is empty; what the row sends is then left as it was.
  if (vk == 0) return;
  const std::string text =
      session.rules.hotKeyText(vk, (flags & HOTKEYF_CONTROL) != 0, (flags & HOTKEYF_SHIFT) != 0,
                               (flags & HOTKEYF_ALT) != 0, (flags & HOTKEYF_EXT) != 0);
  // An empty text means there is no name to show for the key, so the earlier text stays.
  if (!text.empty()) EditBox(dialog.Handle(), IDC_KEY_SENDS).Show(text);
}

// The chosen name replaces the whole text of the sends box. The range test covers a notice that
// comes with nothing selected.
void TakeListedKey(const ModalDialog& dialog, const RowSession& session) {
  const int32_t at = Selected(dialog, IDC_KEY_NAMES);
  if (at < 0 || at >= static_cast<int32_t>(session.others.keyNames.size())) return;
  EditBox(dialog.Handle(), IDC_KEY_SENDS).Show(session.others.keyNames[static_cast<size_t>(at)]);
}

// Detect runs a modal dialog of its own; this one takes no input meanwhile, and shows the source
// that was picked.
void Detect(const ModalDialog& dialog, RowSession& session) {
  // Detection gets a copy made from the boxes as they stand, so session.row does not change before
  // OK.
  KeyRowEntry detected = Read(dialog, session.row);
  EnableWindow(dialog.Handle(), FALSE);
  const bool picked = session.detect.Detect(detected);
  // Enabled again before it is made active and given the focus, since a disabled window takes no
  // keyboard input.
  EnableWindow(dialog.Handle(), TRUE);
  SetActiveWindow(dialog.Handle());
  if (picked) ShowSource(dialog, session, detected);
  // The detected source may be a zone where the old one was not, or the reverse, so the level box
  // has to be looked at again.
  ShowWhatServes(dialog, session.others);
  dialog.FocusOn(IDC_KEY_DETECT);
}

// Maps the field a check complains about to the box that gets the focus. A problem tied to no
// field falls through to the kind box.
int BoxOf(KeyRowField field) {
  switch (field) {
    case KeyRowField::Controller:
      return IDC_KEY_CONTROLLER;
    case KeyRowField::Element:
      return IDC_KEY_SOURCE;
    case KeyRowField::Level:
      return IDC_KEY_LEVEL;
    case KeyRowField::Behaviour:
      return IDC_KEY_BEHAVIOUR;
    case KeyRowField::Amount:
      return IDC_KEY_AMOUNT;
    case KeyRowField::Sends:
      return IDC_KEY_SENDS;
    case KeyRowField::Repeat:
      return IDC_KEY_REPEAT;
    case KeyRowField::MouseAction:
      return IDC_KEY_MOUSE;
    case KeyRowField::Speed:
      return IDC_KEY_SPEED;
    case KeyRowField::None:
      break;
  }
  return IDC_KEY_KIND;
}

// True on OK, the row holding the choices.
bool RunRowDialog(void* instance, HWND owner, RowSession& session) {
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) { Show(dialog, session); };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    switch (id) {
      case IDC_KEY_KIND:
      case IDC_KEY_MOUSE:
        // Combo boxes also report focus and drop-down changes, which need no work here. Selecting
        // from code sends no CBN_SELCHANGE, so refilling the source list does not call back into
        // this handler.
        if (code == CBN_SELCHANGE) {
          ShowSources(dialog, session, Selected(dialog, IDC_KEY_SOURCE));
          ShowWhatServes(dialog, session.others);
        }
        return true;
      case IDC_KEY_SOURCE:
      case IDC_KEY_BEHAVIOUR:
        if (code == CBN_SELCHANGE) ShowWhatServes(dialog, session.others);
        return true;
      case IDC_KEY_HOTKEY:
        if (code == EN_CHANGE) TakeHotKey(dialog, session);
        return true;
      case IDC_KEY_NAMES:
        if (code == CBN_SELCHANGE) TakeListedKey(dialog, session);
        return true;
      case IDC_KEY_DETECT:
        Detect(dialog, session);
        return true;
      case IDOK: {
        const KeyRowEntry chosen = Read(dialog, session.row);
        // The entry is checked while still separate from the session; a refusal leaves the dialog
        // open and session.row as it was.
        const KeyRowProblem problem = session.rules.check(session.others, chosen);
        if (dialog.Refuse(problem.text, BoxOf(problem.at))) return true;
        session.row = chosen;
        dialog.End(1);
        return true;
      }
      default:
        return false;
    }
  };
  return ModalDialog::Run(instance, IDD_KEY_ROW, owner, callbacks) == 1;
}

// The state of the list dialog: the copy of the request that its commands change, and the rules
// and detector it passes on to each row dialog.
struct ListSession {
  const KeysDialogRules& rules;
  KeyRowDetect& detect;
  KeysRequest working;
};

int SelectedRow(const ModalDialog& dialog) {
  return ListBox(dialog.Handle(), IDC_KEYS_LIST).Selected();
}

// Edit and Remove need a selected row. The focus moves to the list before its button is disabled,
// as a disabled button would leave the keyboard without effect.
void EnableButtons(const ModalDialog& dialog) {
  const bool row = SelectedRow(dialog) >= 0;
  for (const int id : {IDC_KEYS_EDIT, IDC_KEYS_REMOVE}) {
    if (!row && GetFocus() == dialog.Item(id)) dialog.FocusOn(IDC_KEYS_LIST);
    dialog.Enable(id, row);
  }
}

// The list scrolls across as far as its widest line reaches.
void ShowRows(const ModalDialog& dialog, const ListSession& session, int selected) {
  std::vector<std::string> lines;
  // One line for each row in the same order, so that a list position can be used as a row index.
  for (const KeyRowEntry& row : session.working.rows) {
    lines.push_back(session.rules.describe(session.working, row));
  }
  const int count = static_cast<int>(lines.size());
  // Brings a position past the end back to the last row: removing position 2 of three leaves two
  // rows and selects 1. An empty list gives -1.
  if (selected >= count) selected = count - 1;
  ListBox(dialog.Handle(), IDC_KEYS_LIST).Show(lines, selected);
  if (selected < 0) SendMessageA(dialog.Item(IDC_KEYS_LIST), LB_SETCURSEL, -1, 0);
  ListBox(dialog.Handle(), IDC_KEYS_LIST).FitWidth(lines);
  // Has to follow the selection above, because it reads it back from the list.
  EnableButtons(dialog);
}

// A row is checked against the others, never against itself.
void AddOrEdit(const ModalDialog& dialog, ListSession& session, bool edit) {
  auto& rows = session.working.rows;
  const int count = static_cast<int>(rows.size());
  // For a new row this is the position it will get, so ShowRows selects it after OK. After Cancel
  // it is one past the end and ShowRows falls back to the last row.
  const int at = edit ? SelectedRow(dialog) : count;
  if (edit && (at < 0 || at >= count)) return;
  // A full copy, since taking the edited row out for the check must not touch the working rows.
  // The row dialog refers to it, so it lives until that dialog has closed.
  KeysRequest others = session.working;
  KeyRowEntry row;
  if (edit) {
    row = rows[static_cast<size_t>(at)];
    others.rows.erase(others.rows.begin() + at);
  } else {
    // A new row starts from the values the request supplies for one, not from an empty entry.
    row = session.working.added;
  }
  RowSession rowSession{others, session.rules, session.detect, row};
  // The list dialog is the owner and takes no commands while the row dialog is up, so the position
  // found above still names the same row.
  if (RunRowDialog(dialog.Instance(), dialog.Handle(), rowSession)) {
    if (edit) {
      rows[static_cast<size_t>(at)] = rowSession.row;
    } else {
      rows.push_back(rowSession.row);
    }
  }
  ShowRows(dialog, session, at);
  dialog.FocusOn(IDC_KEYS_LIST);
}

void Remove(const ModalDialog& dialog, ListSession& session) {
  const int at = SelectedRow(dialog);
  auto& rows = session.working.rows;
  if (at < 0 || at >= static_cast<int>(rows.size())) return;
  rows.erase(rows.begin() + at);
  ShowRows(dialog, session, at);
  // With no rows left, Edit and Remove are disabled and the list is empty, so the focus goes to
  // the button that still has a use.
  if (rows.empty()) dialog.FocusOn(IDC_KEYS_ADD);
}

}  // namespace

bool Win32KeysDialog::Run(KeysRequest& request, const KeysDialogRules& rules,
                          KeyRowDetect& detect) {
  // The row dialog's hot-key box is a common control of its own.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_HOTKEY_CLASS};
  InitCommonControlsEx(&controls);
  ListSession session{rules, detect, request};
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(session.working.title.c_str());
    ShowRows(dialog, session, 0);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    switch (id) {
      case IDC_KEYS_LIST:
        // A changed selection only affects the buttons; a double click edits the row, and
        // AddOrEdit does nothing when none is selected.
        if (code == LBN_SELCHANGE) EnableButtons(dialog);
        if (code == LBN_DBLCLK) AddOrEdit(dialog, session, true);
        return true;
      case IDC_KEYS_ADD:
        AddOrEdit(dialog, session, false);
        return true;
      case IDC_KEYS_EDIT:
        AddOrEdit(dialog, session, true);
        return true;
      case IDC_KEYS_REMOVE:
        Remove(dialog, session);
        return true;
      case IDOK:
        // The one place where the caller's request changes; leaving the dialog another way drops
        // the working copy.
        request = session.working;
        dialog.End(1);
        return true;
      default:
        return false;
    }
  };
  return ModalDialog::Run(instance_, IDD_KEYS, static_cast<HWND>(owner_.Handle()), callbacks) == 1;
}

}  // namespace zevra
