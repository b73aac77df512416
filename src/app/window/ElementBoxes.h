// What a slot row's element box lists: the items of its kind, unless the row's record asks for
// more. A merged axis row's items name both axes ("Z Axis - Z Rot"); a button row with a zone has
// one item more after the hat directions, the zone ("Z Axis > 90%"), which is the element
// kZoneChoice. A box is filled anew only when what it should list changes. Window thread only.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "mapping/MappingTable.h"
#include "platform/MainWindowPort.h"

namespace zevra {

// How each box differs from its kind's plain items, as last filled ("" for plain).
struct ElementBoxForms {
  std::array<std::string, kSlotCount> shown{};
};

inline constexpr const char* kMergeModeSigns[kMergeModeCount] = {" - ", " avg ", " max ", " + "};

// The text of an item of the row's element box.
std::string ElementItemText(const SlotRecord& slot, int32_t item);
// The zone as its item names it: "Z Axis > 90%" or "Z Axis < 10%".
std::string ZoneText(const ButtonZone& zone);
// " [toggle]", " [pulse 100]": how a button row's items show its behaviour; empty for normal.
std::string BehaviourSign(const ButtonBehaviour& behaviour);
// " [trim]", " [lower half, smooth 30 ms]": how an axis row's items show its tools; empty for a
// row without any.
std::string AxisToolsSign(const SlotRecord& slot);

// The items of a row's element box, as its record asks for them.
std::vector<std::string> ElementItems(const SlotRecord& slot);

// Fills the row's element box anew when its record asks for other items than it lists, then
// shows the position (kNoChoice for none).
void ShowElementBox(MainWindowPort& view, ElementBoxForms& forms, const SlotRecord& slot,
                    int32_t position);

}  // namespace zevra
