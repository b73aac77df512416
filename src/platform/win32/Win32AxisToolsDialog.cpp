/*
 * Lets the user edit an axis's tools in a modal dialog, working on a copy so that Cancel leaves
 * the caller's request as it was. One group of boxes serves the three button sources in turn:
 * ReadSource stores the boxes into the copy at the current role, and ShowSource fills them from
 * it. Command must therefore read before it switches role. Use and sources enter the copy as they
 * change, while step, rate, start, split and smoothing enter it in Read, on OK. The check then
 * runs on the copy, which replaces the request if no problem is found.
 */
#include "platform/win32/Win32AxisToolsDialog.h"

#include <windows.h>

#include <string>

#include "../res/resource.h"
#include "platform/win32/Win32DialogKit.h"

namespace zevra {
namespace {

// Show passes this to Limit and TextOf cuts at it as well, so a longer text already in a box still
// comes back as 15 characters.
constexpr size_t kNumberTextSize = 15;
// Indexed by role, in the order of the request's sources: 0 Up, 1 Down, 2 Centre.
constexpr const char* kRoleNames[kToolSourceRoles] = {"Up", "Down", "Centre"};

int32_t Selected(const ModalDialog& dialog, int id) {
  return ComboBox(dialog.Handle(), id).Selected();
}

std::string TextOf(const ModalDialog& dialog, int id) {
  return EditBox(dialog.Handle(), id).Text().substr(0, kNumberTextSize);
}

// Zones are the tail of the element list: with firstZoneElement 24 and 28 elements, 24 to 27 are
// zones. A zone is the kind of element that needs a level.
bool IsZone(const AxisToolsRequest& request, int32_t element) {
  return element >= request.firstZoneElement &&
         element < static_cast<int32_t>(request.elements.size());
}

// The dialog's own copy of the request while it is shown: the boxes of one source at a time.
struct Shown {
  // The caller's request, written once, when OK passes the check.
  AxisToolsRequest& request;
  const AxisToolsRules& rules;
  ToolSourceDetect& detect;
  AxisToolsRequest edited;
  // Which of the edited sources the boxes show now, as an index from 0 to 2. It can differ from
  // the "Button for" list for a moment, between the user's choice there and its handling in
  // Command.
  int role = 0;
};

// A source with either part outside its list reads as "none", which covers the -1 of an empty
// selection. The level is added for zones alone, though the copy may hold one for another element.
std::string SourceText(const AxisToolsRequest& request, const ToolSourceEntry& source) {
  const auto count = [](const std::vector<std::string>& items) {
    return static_cast<int32_t>(items.size());
  };
  // This test has to come before the casts below: -1 cast to size_t would be a huge index.
  if (source.controller < 0 || source.controller >= count(request.controllers) ||
      source.element < 0 || source.element >= count(request.elements)) {
    return "none";
  }
  std::string text = request.controllers[static_cast<size_t>(source.controller)] + ", " +
                     request.elements[static_cast<size_t>(source.element)];
  if (IsZone(request, source.element)) text += " " + source.level + " %";
  return text;
}

// The three sources in one line, so that the one not shown in the boxes is seen too.
void ShowSummary(const ModalDialog& dialog, const Shown& shown) {
  const auto use = static_cast<ToolButtonsUse>(shown.edited.use);
  std::string text;
  if (use == ToolButtonsUse::None) {
    text = "No buttons move this axis.";
  } else {
    for (int role = 0; role < kToolSourceRoles; ++role) {
      // The centre source is left out of the line unless the use is Trim, but it stays in the copy
      // and shows again when Trim is chosen again.
      if (role == 2 && use != ToolButtonsUse::Trim) continue;
      if (!text.empty()) text += ";  ";
      text += std::string(kRoleNames[role]) + ": " +
              SourceText(shown.edited, shown.edited.sources[static_cast<size_t>(role)]);
    }
  }
  SetDlgItemTextA(dialog.Handle(), IDC_TOOLS_SOURCES, text.c_str());
}

// The level box takes a value when the buttons do something and the chosen element is a zone. The
// element is taken from the list, not from the copy, so the list has to be up to date before this
// runs.
void ShowLevel(const ModalDialog& dialog, const Shown& shown) {
  const bool any = shown.edited.use != static_cast<int32_t>(ToolButtonsUse::None);
  const bool zone = any && IsZone(shown.edited, Selected(dialog, IDC_TOOLS_SOURCE));
  dialog.Enable(IDC_TOOLS_LEVEL_LABEL, zone);
  dialog.Enable(IDC_TOOLS_LEVEL, zone);
}

// Overwrites the boxes with the source at the current role, so whatever they held must have gone
// through ReadSource first or it is lost.
void ShowSource(const ModalDialog& dialog, const Shown& shown) {
  const ToolSourceEntry& source = shown.edited.sources[static_cast<size_t>(shown.role)];
  ComboBox(dialog.Handle(), IDC_TOOLS_ROLE).Select(shown.role);
  ComboBox(dialog.Handle(), IDC_TOOLS_CONTROLLER).Select(source.controller);
  ComboBox(dialog.Handle(), IDC_TOOLS_SOURCE).Select(source.element);
  // The level goes in after the lists: should this raise EN_CHANGE, ReadSource then stores the new
  // source's own controller and element, not those of the source shown before.
  EditBox(dialog.Handle(), IDC_TOOLS_LEVEL).Show(source.level);
  ShowLevel(dialog, shown);
  ShowSummary(dialog, shown);
}

// The boxes of the source shown into the copy.
void ReadSource(const ModalDialog& dialog, Shown& shown) {
  // The role comes from shown.role and not from the "Button for" list, which already names the
  // next source when Command calls this on a change of role.
  ToolSourceEntry& source = shown.edited.sources[static_cast<size_t>(shown.role)];
  source.controller = Selected(dialog, IDC_TOOLS_CONTROLLER);
  source.element = Selected(dialog, IDC_TOOLS_SOURCE);
  source.level = TextOf(dialog, IDC_TOOLS_LEVEL);
}

// What the buttons do decides which boxes take a value.
void ShowUse(const ModalDialog& dialog, Shown& shown) {
  const auto use = static_cast<ToolButtonsUse>(shown.edited.use);
  const bool any = use != ToolButtonsUse::None;
  for (const int id : {IDC_TOOLS_ROLE, IDC_TOOLS_CONTROLLER, IDC_TOOLS_SOURCE, IDC_TOOLS_DETECT,
                       IDC_TOOLS_RATE_LABEL, IDC_TOOLS_RATE}) {
    dialog.Enable(id, any);
  }
  dialog.Enable(IDC_TOOLS_STEP_LABEL, use == ToolButtonsUse::Trim);
  dialog.Enable(IDC_TOOLS_STEP, use == ToolButtonsUse::Trim);
  dialog.Enable(IDC_TOOLS_START_LABEL, use == ToolButtonsUse::Axis);
  dialog.Enable(IDC_TOOLS_START, use == ToolButtonsUse::Axis);
  // Only a trim has a centre button.
  if (use != ToolButtonsUse::Trim && shown.role == 2) {
    // Nothing of the centre source is lost here, since each change in its boxes has already put it
    // into the copy.
    shown.role = 0;
    ShowSource(dialog, shown);
  }
  ShowLevel(dialog, shown);
  ShowSummary(dialog, shown);
}

// Both notes are made from the boxes as they stand, because split and smoothing reach the copy
// only in Read.
void ShowNotes(const ModalDialog& dialog, const Shown& shown) {
  const std::string split = shown.rules.splitNote(Selected(dialog, IDC_TOOLS_SPLIT));
  SetDlgItemTextA(dialog.Handle(), IDC_TOOLS_SPLIT_NOTE, split.c_str());
  const std::string smooth = shown.rules.smoothNote(TextOf(dialog, IDC_TOOLS_SMOOTH));
  SetDlgItemTextA(dialog.Handle(), IDC_TOOLS_SMOOTH_NOTE, smooth.c_str());
}

// Fills the lists before ShowSource selects in them, and enables boxes last, when the use and the
// source are in place. The controller and element lists start with no selection until ShowSource
// makes one.
void Show(const ModalDialog& dialog, Shown& shown) {
  const AxisToolsRequest& request = shown.edited;
  dialog.SetTitle(request.title.c_str());
  ComboBox(dialog.Handle(), IDC_TOOLS_USE).Show(request.uses, request.use);
  ComboBox(dialog.Handle(), IDC_TOOLS_ROLE).Show(kRoleNames, kToolSourceRoles, 0);
  ComboBox(dialog.Handle(), IDC_TOOLS_CONTROLLER).Show(request.controllers, -1);
  ComboBox(dialog.Handle(), IDC_TOOLS_SOURCE).Show(request.elements, -1);
  ComboBox(dialog.Handle(), IDC_TOOLS_START).Show(request.starts, request.start);
  ComboBox(dialog.Handle(), IDC_TOOLS_SPLIT).Show(request.splits, request.split);
  for (const int id : {IDC_TOOLS_LEVEL, IDC_TOOLS_STEP, IDC_TOOLS_RATE, IDC_TOOLS_SMOOTH}) {
    EditBox(dialog.Handle(), id).Limit(kNumberTextSize);
  }
  EditBox(dialog.Handle(), IDC_TOOLS_STEP).Show(request.step);
  EditBox(dialog.Handle(), IDC_TOOLS_RATE).Show(request.rate);
  EditBox(dialog.Handle(), IDC_TOOLS_SMOOTH).Show(request.smooth);
  ShowSource(dialog, shown);
  ShowUse(dialog, shown);
  ShowNotes(dialog, shown);
}

// Only the source in the boxes needs reading here; the other two were stored when the role was
// changed or a source was detected.
void Read(const ModalDialog& dialog, Shown& shown) {
  ReadSource(dialog, shown);
  shown.edited.use = Selected(dialog, IDC_TOOLS_USE);
  shown.edited.step = TextOf(dialog, IDC_TOOLS_STEP);
  shown.edited.rate = TextOf(dialog, IDC_TOOLS_RATE);
  shown.edited.start = Selected(dialog, IDC_TOOLS_START);
  shown.edited.split = Selected(dialog, IDC_TOOLS_SPLIT);
  shown.edited.smooth = TextOf(dialog, IDC_TOOLS_SMOOTH);
}

// The box that mends a problem; a source's problem shows that source first.
int MendAt(const ModalDialog& dialog, Shown& shown, const AxisToolsProblem& problem) {
  switch (problem.field) {
    case AxisToolsField::Up:
    case AxisToolsField::Down:
    case AxisToolsField::Centre: {
      // Relies on Up, Down and Centre following one another in the enumeration: Down minus Up
      // gives role 1.
      shown.role = static_cast<int>(problem.field) - static_cast<int>(AxisToolsField::Up);
      ShowSource(dialog, shown);
      const ToolSourceEntry& source = shown.edited.sources[static_cast<size_t>(shown.role)];
      // The first part still missing gets the focus. With both chosen, a zone points to its level
      // and another element to the element list.
      if (source.controller < 0) return IDC_TOOLS_CONTROLLER;
      if (source.element < 0) return IDC_TOOLS_SOURCE;
      return IsZone(shown.edited, source.element) ? IDC_TOOLS_LEVEL : IDC_TOOLS_SOURCE;
    }
    case AxisToolsField::Step:
      return IDC_TOOLS_STEP;
    case AxisToolsField::Rate:
      return IDC_TOOLS_RATE;
    case AxisToolsField::Smooth:
      return IDC_TOOLS_SMOOTH;
    default:
      return IDC_TOOLS_USE;
  }
}

// Detect runs a modal dialog of its own; this one takes no input meanwhile, and shows the source
// that was picked.
void Detect(const ModalDialog& dialog, Shown& shown) {
  ReadSource(dialog, shown);
  // Detect works on this copy, so a cancelled detection leaves the edited source alone whatever
  // was written to it.
  ToolSourceEntry detected = shown.edited.sources[static_cast<size_t>(shown.role)];
  EnableWindow(dialog.Handle(), FALSE);
  const bool picked = shown.detect.Detect(static_cast<ToolSourceRole>(shown.role), detected);
  EnableWindow(dialog.Handle(), TRUE);
  SetActiveWindow(dialog.Handle());
  if (picked) {
    shown.edited.sources[static_cast<size_t>(shown.role)] = detected;
    ShowSource(dialog, shown);
  }
  dialog.FocusOn(IDC_TOOLS_DETECT);
}

// Returns true for the controls handled here and false for the rest, Cancel among them, which is
// left to ModalDialog.
bool Command(const ModalDialog& dialog, Shown& shown, int id, int code) {
  switch (id) {
    case IDC_TOOLS_USE:
      if (code == CBN_SELCHANGE) {
        shown.edited.use = Selected(dialog, IDC_TOOLS_USE);
        ShowUse(dialog, shown);
      }
      return true;
    case IDC_TOOLS_ROLE:
      if (code == CBN_SELCHANGE) {
        ReadSource(dialog, shown);
        const int32_t role = Selected(dialog, IDC_TOOLS_ROLE);
        const bool trim = shown.edited.use == static_cast<int32_t>(ToolButtonsUse::Trim);
        // The centre role is accepted for a trim alone: position 2 under Axis gives role 0, as
        // does -1 for no selection. ShowSource then sets the list to the role really used.
        shown.role = role >= 0 && role < (trim ? kToolSourceRoles : 2) ? role : 0;
        ShowSource(dialog, shown);
      }
      return true;
    case IDC_TOOLS_CONTROLLER:
    case IDC_TOOLS_SOURCE:
      if (code == CBN_SELCHANGE) {
        ReadSource(dialog, shown);
        ShowLevel(dialog, shown);
        ShowSummary(dialog, shown);
      }
      return true;
    case IDC_TOOLS_LEVEL:
      if (code == EN_CHANGE) {
        ReadSource(dialog, shown);
        ShowSummary(dialog, shown);
      }
      return true;
    case IDC_TOOLS_SPLIT:
    case IDC_TOOLS_SMOOTH:
      // The two controls share this case, so both codes are tested: the split list sends
      // CBN_SELCHANGE, the smoothing box EN_CHANGE.
      if (code == CBN_SELCHANGE || code == EN_CHANGE) ShowNotes(dialog, shown);
      return true;
    case IDC_TOOLS_DETECT:
      Detect(dialog, shown);
      return true;
    case IDOK: {
      Read(dialog, shown);
      const AxisToolsProblem problem = shown.rules.check(shown.edited);
      if (problem.text != nullptr) {
        // MendAt runs before Refuse is entered, so the source at fault is already in the boxes
        // when the problem is told. The dialog stays open and the caller's request unchanged.
        dialog.Refuse(problem.text, MendAt(dialog, shown, problem));
        return true;
      }
      shown.request = shown.edited;
      dialog.End(1);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool RunAxisToolsDialog(void* instance, void* owner, AxisToolsRequest& request,
                        const AxisToolsRules& rules, ToolSourceDetect& detect) {
  // The callbacks below refer to this object, so it has to live until Run returns. A result other
  // than the 1 that OK ends with counts as false.
  Shown shown{request, rules, detect, request};
  ModalDialog::Callbacks callbacks;
  callbacks.init = [&](ModalDialog& dialog) { Show(dialog, shown); };
  callbacks.command = [&](ModalDialog& dialog, int id, int code) {
    return Command(dialog, shown, id, code);
  };
  return ModalDialog::Run(instance, IDD_AXIS_TOOLS, static_cast<HWND>(owner), callbacks) == 1;
}

}  // namespace zevra
