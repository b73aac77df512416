/*
 * Builds the context menu of one slot row and carries out the command picked in it. RunSlotMenu
 * reads the row's record to decide which items to offer, then hands over to an editor or to the
 * detect and clear helpers, which turn a kind and position into a slot id and change the shared
 * SlotChoices. Menu and dialogs are reached through the ports in SlotMenuParts.
 */
#include "app/dialogs/SlotMenu.h"

#include "app/dialogs/AxisToolsEditor.h"
#include "app/dialogs/BehaviourEditor.h"
#include "app/dialogs/DetectSession.h"
#include "app/dialogs/ResponseEditor.h"
#include "app/dialogs/SourceEditors.h"
#include "app/window/SlotRows.h"

namespace zevra {

std::string DetectTitle(SlotKind kind, int at) {
  return "Detect " + RowName(SlotIdOf(kind, at));
}

std::string DetectPrompt(SlotKind kind, int at) {
  return TextsOf(kind).detectPrompt + RowName(SlotIdOf(kind, at));
}

void ClearSlotRow(SlotChoices& choices, SlotKind kind, int at) {
  ClearSlot(choices, SlotIdOf(kind, at));
}

void ChooseDetected(SlotChoices& choices, SlotKind kind, int at, const DetectPick& pick) {
  BindSlot(choices, SlotIdOf(kind, at), pick.joyIndex, pick.element);
}

// The session is asked for its pick only after RunDetect returns true, so a detection that ends
// any other way leaves the row's choices as they were.
bool DetectSlotRow(SlotMenuParts& parts, SlotKind kind, int at) {
  DetectSession session(parts.snapshot, parts.clock, kind);
  const std::string title = DetectTitle(kind, at);
  const std::string prompt = DetectPrompt(kind, at);
  if (!parts.detect.RunDetect(title.c_str(), prompt.c_str(), session)) return false;
  ChooseDetected(parts.choices, kind, at, session.Pick());
  return true;
}

bool EditSlotResponse(SlotMenuParts& parts, SlotId id) {
  // The id is tested first because it indexes the slots. A kind whose texts are not marked as
  // shaped has no response to edit.
  if (!ValidSlotId(id) || !TextsOf(parts.choices.Shown().slots[id].kind).shaped) return false;
  ResponseEditor editor(parts.choices, parts.snapshot, id);
  const std::string title = ResponseTitle(id);
  return parts.response.RunResponse(title.c_str(), editor);
}

void RunSlotMenu(SlotMenuParts& parts, SlotId row, MenuPlace place) {
  if (!ValidSlotId(row)) return;
  const SlotRecord& slot = parts.choices.Shown().slots[row];
  // Kind and position are copied out here, so the commands below do not read them from a record
  // they may be changing.
  const SlotKind kind = slot.kind;
  const int at = slot.at;
  // An axis row fills five of the six places (detect, three axis items, clear) and a button row
  // four. Enlarge the array before adding more than one item to the axis branch.
  MenuItem items[6] = {{kDetectMenuText, kDetectCommand}};
  int count = 1;
  if (kind == SlotKind::Axis) {
    items[count++] = {kResponseMenuText, kResponseCommand};
    items[count++] = {kMergeMenuText, kMergeCommand};
    items[count++] = {kAxisToolsMenuText, kAxisToolsCommand};
  } else {
    items[count++] = {kZoneMenuText, kZoneCommand};
    items[count++] = {kBehaviourMenuText, kBehaviourCommand};
  }
  items[count++] = {kClearMenuText, kClearCommand};
  // The command numbers are distinct, so at most one of the branches below runs, and a value that
  // matches none of them changes nothing.
  const uint32_t command = parts.menu.Track(place, items, count);
  if (command == kClearCommand) ClearSlotRow(parts.choices, kind, at);
  if (command == kDetectCommand) DetectSlotRow(parts, kind, at);
  if (command == kResponseCommand) EditSlotResponse(parts, row);
  if (command == kZoneCommand) EditSlotZone(parts.choices, parts.sources, row);
  if (command == kMergeCommand) EditSlotMerge(parts.choices, parts.sources, row);
  if (command == kBehaviourCommand) EditSlotBehaviour(parts.choices, parts.sources, row);
  if (command == kAxisToolsCommand) {
    EditSlotAxisTools(parts.choices, parts.sources, parts.detect, parts.snapshot, parts.clock, row);
  }
}

}  // namespace zevra
