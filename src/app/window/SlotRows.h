// The 24 slot rows of the main window, one table: for each slot (by its id: the axes, then the
// buttons, which is also the row's number in the window) its row label; and for each kind of
// slot, the items of its element boxes and the prompt of its detection.
#pragma once

#include <string>

#include "mapping/SlotKinds.h"

namespace zevra {

struct SlotRow {
  const char* label;
};

inline constexpr SlotRow kSlotRows[kSlotCount] = {
    {"X Axis:"},    {"Y Axis:"},    {"Z Axis:"},    {"Z Rot:"},     {"Slider:"},    {"X Rot:"},
    {"Y Rot:"},     {"Dial:"},      {"Button 1:"},  {"Button 2:"},  {"Button 3:"},  {"Button 4:"},
    {"Button 5:"},  {"Button 6:"},  {"Button 7:"},  {"Button 8:"},  {"Button 9:"},  {"Button 10:"},
    {"Button 11:"}, {"Button 12:"}, {"Button 13:"}, {"Button 14:"}, {"Button 15:"}, {"Button 16:"},
};

// The items of every axis element box; an item's position is the AxisIndex.
inline constexpr const char* kSourceAxisNames[kSourceAxisCount] = {
    "X Axis", "Y Axis", "Z Axis", "X Rot", "Y Rot", "Z Rot", "Slider 1", "Slider 2"};
// The items of every button element box; an item's position is the ButtonIndex.
inline constexpr const char* kSourceButtonNames[kButtonChoiceCount] = {
    "Button 1",   "Button 2",    "Button 3",   "Button 4",    "Button 5",   "Button 6",
    "Button 7",   "Button 8",    "Button 9",   "Button 10",   "Button 11",  "Button 12",
    "Button 13",  "Button 14",   "Button 15",  "Button 16",   "Button 17",  "Button 18",
    "Button 19",  "Button 20",   "Button 21",  "Button 22",   "Button 23",  "Button 24",
    "Button 25",  "Button 26",   "Button 27",  "Button 28",   "Button 29",  "Button 30",
    "Button 31",  "Button 32",   "Hat 1 Up",   "Hat 1 Right", "Hat 1 Down", "Hat 1 Left",
    "Hat 2 Up",   "Hat 2 Right", "Hat 2 Down", "Hat 2 Left",  "Hat 3 Up",   "Hat 3 Right",
    "Hat 3 Down", "Hat 3 Left",  "Hat 4 Up",   "Hat 4 Right", "Hat 4 Down", "Hat 4 Left"};

struct SlotKindTexts {
  const char* const* elementNames;  // InfoOf(kind).choiceCount of them
  const char* detectPrompt;         // followed by the row's name
  bool shaped;                      // its rows have a response to edit
};

inline constexpr SlotKindTexts kSlotKindTexts[] = {
    {kSourceAxisNames, "Move the axis you want for ", true},
    {kSourceButtonNames, "Press the button you want for ", false},
};

inline constexpr char kClearItemText[] = "<clear>";
inline constexpr int32_t kClearItemValue = kNone;

constexpr const SlotRow& RowOf(SlotId id) {
  return kSlotRows[id];
}
// The row of the slot at position `at` (0-based) of a kind.
constexpr const SlotRow& RowOf(SlotKind kind, int at) {
  return kSlotRows[SlotIdOf(kind, at)];
}
// The row's label without its colon ("X Axis"), as dialog titles and prompts name the row.
inline std::string RowName(SlotId id) {
  std::string label = RowOf(id).label;
  if (!label.empty() && label.back() == ':') label.pop_back();
  return label;
}

constexpr const SlotKindTexts& TextsOf(SlotKind kind) {
  return kSlotKindTexts[static_cast<int>(kind)];
}

// The rows of one kind, for a range-for.
struct SlotRowRange {
  const SlotRow* first;
  const SlotRow* last;
  const SlotRow* begin() const { return first; }
  const SlotRow* end() const { return last; }
};
constexpr SlotRowRange RowsOf(SlotKind kind) {
  return {kSlotRows + InfoOf(kind).first, kSlotRows + InfoOf(kind).first + InfoOf(kind).slotCount};
}

}  // namespace zevra
