/*
 * Builds the texts a slot row's element box lists and refills the box only when they would differ.
 * FormOf boils the record down to the part that varies: a merge, axis tools, a zone or a button's
 * behaviour. ShowElementBox compares that form with the one kept for the slot, fills the box
 * through ElementItems when they differ, then selects a position.
 */
#include "app/window/ElementBoxes.h"

#include "app/window/SlotRows.h"
#include "mapping/SourceText.h"

namespace zevra {
namespace {

// What sets the box's items apart from its kind's plain ones.
std::string FormOf(const SlotRecord& slot) {
  if (slot.kind == SlotKind::Axis && slot.merge.IsSet()) {
    return kMergeModeSigns[static_cast<int>(slot.merge.mode)] +
           std::string(kSourceAxisNames[slot.merge.axis]) + AxisToolsSign(slot);
  }
  if (slot.kind == SlotKind::Axis) return AxisToolsSign(slot);
  if (slot.kind == SlotKind::Button) return ZoneText(slot.zone) + BehaviourSign(slot.behaviour);
  return {};
}

// A set zone adds one item after the kind's own, so with a choiceCount of 40 the zone would be
// item 40 of 41.
int32_t ItemCount(const SlotRecord& slot) {
  const bool zone = slot.kind == SlotKind::Button && slot.zone.IsSet();
  return slot.Kind().choiceCount + (zone ? 1 : 0);
}

}  // namespace

std::string BehaviourSign(const ButtonBehaviour& behaviour) {
  char text[kSourceTextSize];
  if (!FormatBehaviourText(behaviour, text, sizeof text)) return {};
  return std::string(" [") + text + "]";
}

std::string AxisToolsSign(const SlotRecord& slot) {
  if (slot.kind != SlotKind::Axis || !slot.HasAxisTools()) return {};
  std::string text;
  const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  if (slot.buttons.IsSet()) add("buttons");
  // Trim is named only when no buttons are set: a record with both reads " [buttons]".
  if (!slot.buttons.IsSet() && slot.trim.IsSet()) add("trim");
  if (slot.split == AxisSplit::Lower) add("lower half");
  if (slot.split == AxisSplit::Upper) add("upper half");
  if (slot.smoothMs != 0) add("smooth " + std::to_string(slot.smoothMs) + " ms");
  return text.empty() ? text : " [" + text + "]";
}

std::string ZoneText(const ButtonZone& zone) {
  if (!zone.IsSet()) return {};
  return std::string(kSourceAxisNames[zone.axis]) + (zone.above ? " > " : " < ") +
         std::to_string(zone.levelPercent) + "%";
}

std::string ElementItemText(const SlotRecord& slot, int32_t item) {
  const SlotKindInfo& kind = slot.Kind();
  // A button row's behaviour shows on every item, as an axis row's merge does.
  if (item >= 0 && item < kind.choiceCount) {
    std::string text = TextsOf(slot.kind).elementNames[item];
    if (slot.kind == SlotKind::Axis) text += FormOf(slot);
    if (slot.kind == SlotKind::Button) text += BehaviourSign(slot.behaviour);
    return text;
  }
  // The zone is listed last, so kZoneChoice has to equal the button kind's choiceCount for
  // ElementItems to reach this branch.
  if (item == kZoneChoice && slot.kind == SlotKind::Button) {
    return ZoneText(slot.zone) + BehaviourSign(slot.behaviour);
  }
  return {};
}

std::vector<std::string> ElementItems(const SlotRecord& slot) {
  std::vector<std::string> items;
  const int32_t count = ItemCount(slot);
  items.reserve(static_cast<size_t>(count));
  for (int32_t item = 0; item < count; ++item) items.push_back(ElementItemText(slot, item));
  return items;
}

void ShowElementBox(MainWindowPort& view, ElementBoxForms& forms, const SlotRecord& slot,
                    int32_t position) {
  const SlotId id = SlotIdOf(slot.kind, slot.at);
  std::string form = FormOf(slot);
  // Forms start empty, which stands for the plain items, so a plain row's box must already hold
  // them the first time it comes here.
  if (form != forms.shown[id]) {
    view.ShowRowElements(id, ElementItems(slot));
    forms.shown[id] = std::move(form);
  }
  // Checked against this record's own count, so the zone's position shows as no choice once the
  // zone is gone.
  view.ShowRowElement(id, position >= 0 && position < ItemCount(slot) ? position : kNoChoice);
}

}  // namespace zevra
