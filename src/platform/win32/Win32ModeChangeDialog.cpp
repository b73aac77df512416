/*
 * Edits one mode change in a modal dialog whose boxes hold the state until OK. RunModeChangeDialog
 * fills them through Show, and its command callback keeps the boxes enabled to suit the chosen
 * kind and source. OK reads the boxes into a separate entry and has the request's check judge it;
 * a problem is shown with the focus where MendAt points, and the caller's change is written only
 * when there is none. Positions in the lists are the numbers stored in the change, so the fill
 * order must match that numbering.
 */
#include "platform/win32/Win32ModeChangeDialog.h"

#include <windows.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

// Counts the terminator, so a level has at most 15 characters.
constexpr int kLevelTextSize = 16;

bool GoesToAMode(ModeChangeKind kind) {
  return kind == ModeChangeKind::Hold || kind == ModeChangeKind::Switch;
}

// Zones fill the end of the element list: with firstZoneElement 10 and 14 elements, 10 to 13 are
// zones. The test against 0 keeps an empty selection, -1, out even if firstZoneElement is
// negative.
bool IsZone(const ModesRequest& request, int32_t element) {
  return element >= 0 && element >= request.firstZoneElement &&
         element < static_cast<int32_t>(request.elements.size());
}

int32_t Selected(const ModalDialog& dialog, int id) {
  return ComboBox(dialog.Handle(), id).Selected();
}

// A position in the kind list is the enum's value; no selection, or a position outside the range,
// counts as Hold.
ModeChangeKind ShownKind(const ModalDialog& dialog) {
  const int32_t kind = Selected(dialog, IDC_MODE_CHANGE_KIND);
  return kind >= 0 && kind < kModeChangeKindCount ? static_cast<ModeChangeKind>(kind)
                                                  : ModeChangeKind::Hold;
}

// The mode list serves hold and switch, the cycle list cycle; back takes neither.
void ShowKind(const ModalDialog& dialog) {
  const ModeChangeKind kind = ShownKind(dialog);
  dialog.Enable(IDC_MODE_CHANGE_MODE, GoesToAMode(kind));
  dialog.Enable(IDC_MODE_CHANGE_CYCLE, kind == ModeChangeKind::Cycle);
}

// Only an axis zone takes a level.
void ShowLevel(const ModalDialog& dialog, const ModesRequest& request) {
  const bool zone = IsZone(request, Selected(dialog, IDC_MODE_CHANGE_SOURCE));
  dialog.Enable(IDC_MODE_CHANGE_LEVEL_LABEL, zone);
  dialog.Enable(IDC_MODE_CHANGE_LEVEL, zone);
}

// Touches just the source's boxes, so Detect can use it without undoing the kind and modes the
// user has set. ShowLevel comes last because it reads the new selection, and selecting by program
// sends no CBN_SELCHANGE.
void ShowSource(const ModalDialog& dialog, const ModesRequest& request,
                const ModeChangeEntry& change) {
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_CONTROLLER).Select(change.controller);
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_SOURCE).Select(change.element);
  EditBox(dialog.Handle(), IDC_MODE_CHANGE_LEVEL).Show(change.level);
  ShowLevel(dialog, request);
}

void Show(const ModalDialog& dialog, const ModesRequest& request, const ModeChangeEntry& change) {
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_KIND)
      .Show(kModeChangeKindWords, kModeChangeKindCount, static_cast<int>(change.kind));
  // Both mode lists hold Default and the modes, each at its number.
  std::vector<std::string> modes{kDefaultModeName};
  // Default takes position 0, so modes[0] stands at 1 and modes[1] at 2.
  for (const ModeEntry& mode : request.modes) modes.push_back(mode.name);
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_MODE).Show(modes, change.mode);
  const ListBox cycle(dialog.Handle(), IDC_MODE_CHANGE_CYCLE);
  cycle.Show(modes, -1);
  cycle.Choose(std::vector<int>(change.cycle.begin(), change.cycle.end()));
  // The controller and element lists must be filled before ShowSource can select in them.
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_CONTROLLER).Show(request.controllers, -1);
  ComboBox(dialog.Handle(), IDC_MODE_CHANGE_SOURCE).Show(request.elements, -1);
  EditBox(dialog.Handle(), IDC_MODE_CHANGE_LEVEL).Limit(kLevelTextSize - 1);
  ShowSource(dialog, request, change);
  ShowKind(dialog);
}

// The change as the boxes show it; the mode of a kind without one stays as it was.
ModeChangeEntry Read(const ModalDialog& dialog, const ModeChangeEntry& given) {
  ModeChangeEntry change = given;
  change.kind = ShownKind(dialog);
  if (GoesToAMode(change.kind)) change.mode = Selected(dialog, IDC_MODE_CHANGE_MODE);
  // Unlike the mode, an earlier cycle is not kept: a kind other than Cycle ends with an empty
  // list.
  change.cycle.clear();
  if (change.kind == ModeChangeKind::Cycle) {
    for (const int mode : ListBox(dialog.Handle(), IDC_MODE_CHANGE_CYCLE).Chosen()) {
      change.cycle.push_back(mode);
    }
  }
  change.controller = Selected(dialog, IDC_MODE_CHANGE_CONTROLLER);
  change.element = Selected(dialog, IDC_MODE_CHANGE_SOURCE);
  // The limit on the edit box holds back typing, not text put in by program, so the length is cut
  // here as well.
  change.level =
      EditBox(dialog.Handle(), IDC_MODE_CHANGE_LEVEL).Text().substr(0, kLevelTextSize - 1);
  return change;
}

// The box that mends the problem: a missing choice, else the one whose value put right takes
// the problem away; the source when none does (one another change uses, say).
int MendAt(const ModeChangeDialogRequest& request, const ModeChangeEntry& change) {
  if (change.controller < 0) return IDC_MODE_CHANGE_CONTROLLER;
  if (change.element < 0) return IDC_MODE_CHANGE_SOURCE;
  // Runs the same check as OK on an altered copy, to learn whether one changed value is enough.
  const auto fine = [&](const ModeChangeEntry& probe) {
    return request.check(request.others, probe) == nullptr;
  };
  ModeChangeEntry probe = change;
  if (IsZone(request.others, change.element)) {
    probe.level = "50";
    if (fine(probe)) return IDC_MODE_CHANGE_LEVEL;
    // The level goes back to what was entered, so that the tries below change the mode or the
    // cycle alone.
    probe.level = change.level;
  }
  // Default counts too: two named modes give 3, the numbers 0 to 2.
  const auto modeCount = static_cast<int32_t>(request.others.modes.size()) + 1;
  if (GoesToAMode(change.kind)) {
    if (change.mode < 0) return IDC_MODE_CHANGE_MODE;
    for (probe.mode = 0; probe.mode < modeCount; ++probe.mode) {
      if (fine(probe)) return IDC_MODE_CHANGE_MODE;
    }
  }
  if (change.kind == ModeChangeKind::Cycle) {
    // A cycle through all modes is the try here; if it passes, the user's choice of modes was at
    // fault.
    probe.cycle.clear();
    for (int32_t mode = 0; mode < modeCount; ++mode) probe.cycle.push_back(mode);
    if (fine(probe)) return IDC_MODE_CHANGE_CYCLE;
  }
  return IDC_MODE_CHANGE_SOURCE;
}

// Detect runs a modal dialog of its own; this one takes no input meanwhile, and shows the source
// that was picked.
void Detect(const ModalDialog& dialog, const ModeChangeDialogRequest& request,
            const ModeChangeEntry& given) {
  // Reads the boxes first, so Detect starts from what the user has set so far and not from the
  // change as it was opened.
  ModeChangeEntry detected = Read(dialog, given);
  EnableWindow(dialog.Handle(), FALSE);
  const bool picked = request.detect.Detect(detected);
  EnableWindow(dialog.Handle(), TRUE);
  SetActiveWindow(dialog.Handle());
  // Without a pick the boxes stay as they are.
  if (picked) ShowSource(dialog, request.others, detected);
  dialog.FocusOn(IDC_MODE_CHANGE_DETECT);
}

}  // namespace

// The callbacks refer to the request and the change, which is sound because Run does not return
// before the dialog ends. Commands other than those listed, Cancel among them, are answered false
// and left to ModalDialog.
bool RunModeChangeDialog(void* instance, void* owner, const ModeChangeDialogRequest& request,
                         ModeChangeEntry& change) {
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) { Show(dialog, request.others, change); };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    switch (id) {
      case IDC_MODE_CHANGE_KIND:
        if (code == CBN_SELCHANGE) ShowKind(dialog);
        return true;
      case IDC_MODE_CHANGE_SOURCE:
        if (code == CBN_SELCHANGE) ShowLevel(dialog, request.others);
        return true;
      case IDC_MODE_CHANGE_DETECT:
        Detect(dialog, request, change);
        return true;
      case IDOK: {
        // Read into an entry of its own, so a refused OK followed by Cancel leaves the caller's
        // change untouched.
        const ModeChangeEntry chosen = Read(dialog, change);
        const char* problem = request.check(request.others, chosen);
        if (problem != nullptr) {
          dialog.Refuse(problem, MendAt(request, chosen));
          return true;
        }
        change = chosen;
        dialog.End(1);
        return true;
      }
      default:
        return false;
    }
  };
  return ModalDialog::Run(instance, IDD_MODE_CHANGE, static_cast<HWND>(owner), callbacks) == 1;
}

}  // namespace zevra
