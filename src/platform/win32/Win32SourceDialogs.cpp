/*
 * Runs three dialogs on one pattern and passes the fourth on to RunAxisToolsDialog. Each of the
 * three fills its controls from the caller's request, and on OK reads them into a copy that the
 * caller's check judges. A refused copy leaves the dialog open; an accepted one is written back to
 * the request and ends the dialog with 1, which becomes true. No other path writes to the request,
 * so a cancelled dialog leaves it as it was.
 */
#include "platform/win32/Win32SourceDialogs.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32AxisToolsDialog.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

void ShowLists(const ModalDialog& dialog, const SourceLists& lists, int32_t controller,
               int32_t axis) {
  ComboBox(dialog.Handle(), IDC_SOURCE_CONTROLLER).Show(lists.controllers, controller);
  ComboBox(dialog.Handle(), IDC_SOURCE_AXIS).Show(lists.axes, axis);
}

int32_t Selected(const ModalDialog& dialog, int id) {
  return ComboBox(dialog.Handle(), id).Selected();
}

// The control that mends a problem of the lists: the controller's, unless one is chosen.
int ListToMend(const SourceLists& lists, int32_t controller) {
  // Both ends are tested because -1 stands for no selection. Controller 2 of 3 leads to the axis
  // list, -1 to the controller list.
  const bool chosen =
      controller >= 0 && controller < static_cast<int32_t>(lists.controllers.size());
  return chosen ? IDC_SOURCE_AXIS : IDC_SOURCE_CONTROLLER;
}

bool RunZone(void* instance, HWND owner, ZoneRequest& request, ZoneProblemCheck problem) {
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(request.title.c_str());
    ShowLists(dialog, request.lists, request.controller, request.axis);
    CheckRadioButton(dialog.Handle(), IDC_ZONE_ABOVE, IDC_ZONE_BELOW,
                     request.above ? IDC_ZONE_ABOVE : IDC_ZONE_BELOW);
    const EditBox level(dialog.Handle(), IDC_ZONE_LEVEL);
    level.Limit(kLevelTextSize - 1);
    level.Show(request.level);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int) {
    if (id != IDOK) return false;
    // Starts as a full copy, so the check also sees the title and lists, which no control gives
    // back.
    ZoneRequest chosen = request;
    chosen.controller = Selected(dialog, IDC_SOURCE_CONTROLLER);
    chosen.axis = Selected(dialog, IDC_SOURCE_AXIS);
    chosen.above = dialog.Checked(IDC_ZONE_ABOVE);
    chosen.level = EditBox(dialog.Handle(), IDC_ZONE_LEVEL).Text();
    const bool listsFine = chosen.controller >= 0 && chosen.axis >= 0;
    // The level is to blame only when both lists have a selection; otherwise the first list
    // without one gets the focus.
    const int mendAt = listsFine ? IDC_ZONE_LEVEL : ListToMend(chosen.lists, chosen.controller);
    // True means the command is dealt with, not that the dialog ends: the user can mend the entry
    // and press OK again.
    if (dialog.Refuse(problem(chosen), mendAt)) return true;
    request = chosen;
    dialog.End(1);
    return true;
  };
  return ModalDialog::Run(instance, IDD_ZONE, owner, callbacks) == 1;
}

bool RunMerge(void* instance, HWND owner, MergeRequest& request, MergeProblemCheck problem) {
  const auto enableLists = [](const ModalDialog& dialog) {
    // Mode 0, like no selection at all (-1), leaves nothing to merge with, so both source lists
    // are greyed.
    const bool merged = Selected(dialog, IDC_MERGE_MODE) > 0;
    dialog.Enable(IDC_SOURCE_CONTROLLER, merged);
    dialog.Enable(IDC_SOURCE_AXIS, merged);
  };
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(request.title.c_str());
    ComboBox(dialog.Handle(), IDC_MERGE_MODE).Show(request.modes, request.mode);
    ShowLists(dialog, request.lists, request.controller, request.axis);
    // Filling the lists does not set their enabled state, so it is brought in line with the mode
    // here as well as on each change.
    enableLists(dialog);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    if (id == IDC_MERGE_MODE) {
      // A combo box also reports events such as opening and closing its list; these are taken
      // without effect.
      if (code == CBN_SELCHANGE) enableLists(dialog);
      return true;
    }
    if (id != IDOK) return false;
    MergeRequest chosen = request;
    chosen.mode = Selected(dialog, IDC_MERGE_MODE);
    chosen.controller = Selected(dialog, IDC_SOURCE_CONTROLLER);
    chosen.axis = Selected(dialog, IDC_SOURCE_AXIS);
    const int mendAt =
        chosen.mode < 0 ? IDC_MERGE_MODE : ListToMend(chosen.lists, chosen.controller);
    if (dialog.Refuse(problem(chosen), mendAt)) return true;
    request = chosen;
    dialog.End(1);
    return true;
  };
  return ModalDialog::Run(instance, IDD_MERGE, owner, callbacks) == 1;
}

// The chosen kind's sentence and amount label; the amount is typed only for a kind that takes
// one, and starts from the kind's own default when the unit changes or nothing is typed.
void ShowBehaviourKind(const ModalDialog& dialog, const BehaviourRequest& request, int32_t kind,
                       int32_t before) {
  const auto offered = [&](int32_t at) {
    return at >= 0 && at < static_cast<int32_t>(request.kinds.size());
  };
  if (!offered(kind)) return;
  const BehaviourKindChoice& chosen = request.kinds[kind];
  SetDlgItemTextA(dialog.Handle(), IDC_BEHAVIOUR_SENTENCE, chosen.sentence.c_str());
  SetDlgItemTextA(dialog.Handle(), IDC_BEHAVIOUR_AMOUNT_LABEL, chosen.amountLabel.c_str());
  const bool takes = !chosen.amountLabel.empty();
  dialog.Enable(IDC_BEHAVIOUR_AMOUNT_LABEL, takes);
  dialog.Enable(IDC_BEHAVIOUR_AMOUNT, takes);
  // On opening there is no earlier kind, so the amount that came with the request stays, even an
  // empty one.
  if (!takes || !offered(before)) return;
  const EditBox amount(dialog.Handle(), IDC_BEHAVIOUR_AMOUNT);
  const bool sameUnit = request.kinds[before].amountLabel == chosen.amountLabel;
  // Going from one kind to another with the same label keeps a typed 20. Going by way of a kind
  // without an amount does not: its empty label differs from the next one, so the default replaces
  // the 20.
  if (!sameUnit || amount.Text().empty()) amount.Show(chosen.amountDefault);
}

bool RunBehaviour(void* instance, HWND owner, BehaviourRequest& request,
                  BehaviourProblemCheck problem) {
  // Kept outside the callbacks because the combo box already holds the new selection when
  // CBN_SELCHANGE arrives; the kind before it can be known only from here.
  int32_t shownKind = request.kind;
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) {
    dialog.SetTitle(request.title.c_str());
    std::vector<std::string> names;
    for (const BehaviourKindChoice& kind : request.kinds) names.push_back(kind.name);
    ComboBox(dialog.Handle(), IDC_BEHAVIOUR_KIND).Show(names, request.kind);
    const EditBox amount(dialog.Handle(), IDC_BEHAVIOUR_AMOUNT);
    amount.Limit(kLevelTextSize - 1);
    amount.Show(request.amount);
    ShowBehaviourKind(dialog, request, request.kind, -1);
  };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    if (id == IDC_BEHAVIOUR_KIND) {
      if (code == CBN_SELCHANGE) {
        const int32_t kind = Selected(dialog, IDC_BEHAVIOUR_KIND);
        ShowBehaviourKind(dialog, request, kind, shownKind);
        // Updated after the call above, which still needs the old kind to compare the units.
        shownKind = kind;
      }
      return true;
    }
    if (id != IDOK) return false;
    BehaviourRequest chosen = request;
    chosen.kind = Selected(dialog, IDC_BEHAVIOUR_KIND);
    chosen.amount = EditBox(dialog.Handle(), IDC_BEHAVIOUR_AMOUNT).Text();
    const int mendAt = chosen.kind < 0 ? IDC_BEHAVIOUR_KIND : IDC_BEHAVIOUR_AMOUNT;
    if (dialog.Refuse(problem(chosen), mendAt)) return true;
    request = chosen;
    dialog.End(1);
    return true;
  };
  return ModalDialog::Run(instance, IDD_BEHAVIOUR, owner, callbacks) == 1;
}

}  // namespace

bool Win32SourceDialogs::RunZone(ZoneRequest& request, ZoneProblemCheck problem) {
  // The qualified name is needed: inside the class, plain RunZone would find this member and hide
  // the function above that does the work. The same holds for the next two.
  return zevra::RunZone(instance_, static_cast<HWND>(owner_.Handle()), request, problem);
}

bool Win32SourceDialogs::RunMerge(MergeRequest& request, MergeProblemCheck problem) {
  return zevra::RunMerge(instance_, static_cast<HWND>(owner_.Handle()), request, problem);
}

bool Win32SourceDialogs::RunBehaviour(BehaviourRequest& request, BehaviourProblemCheck problem) {
  return zevra::RunBehaviour(instance_, static_cast<HWND>(owner_.Handle()), request, problem);
}

bool Win32SourceDialogs::RunAxisTools(AxisToolsRequest& request, const AxisToolsRules& rules,
                                      ToolSourceDetect& detect) {
  return RunAxisToolsDialog(instance_, owner_.Handle(), request, rules, detect);
}

}  // namespace zevra
