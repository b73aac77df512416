// The 24 slot rows of the main window: for each virtual axis and button, its row label, the
// joystick box that chooses the source joystick and the element box that chooses its element.
#pragma once

#include "input/SlotBindings.h"

namespace zevra {

struct SlotRow {
  const char* label;
  int joystickBox;
  int elementBox;
};

inline constexpr SlotRow kAxisRows[kAxisSlotCount] = {
    {"X Axis:", 1000, 1008}, {"Y Axis:", 1001, 1009}, {"Z Axis:", 1003, 1010},
    {"Z Rot:", 1005, 1011},  {"Slider:", 1004, 1012}, {"X Rot:", 1002, 1013},
    {"Y Rot:", 1006, 1014},  {"Dial:", 1007, 1015},
};

inline constexpr SlotRow kButtonRows[kButtonSlotCount] = {
    {"Button 1:", 1033, 1041},  {"Button 2:", 1034, 1042},  {"Button 3:", 1036, 1043},
    {"Button 4:", 1038, 1044},  {"Button 5:", 1037, 1045},  {"Button 6:", 1035, 1046},
    {"Button 7:", 1039, 1047},  {"Button 8:", 1040, 1048},  {"Button 9:", 1049, 1057},
    {"Button 10:", 1050, 1058}, {"Button 11:", 1052, 1059}, {"Button 12:", 1054, 1060},
    {"Button 13:", 1053, 1061}, {"Button 14:", 1051, 1062}, {"Button 15:", 1055, 1063},
    {"Button 16:", 1056, 1064},
};

// The items of every axis element box; an item's position is the AxisIndex.
inline constexpr const char* kSourceAxisNames[kSourceAxisCount] = {
    "X Axis", "Y Axis", "Z Axis", "X Rot", "Y Rot", "Z Rot", "Slider 1", "Slider 2"};

// The button element boxes hold "Button 1" to "Button 32"; an item's position is the ButtonIndex.
inline constexpr int kSourceButtonItems = kSourceButtonCount;

inline constexpr char kClearItemText[] = "<clear>";
inline constexpr int32_t kClearItemData = kNone;

// The row of the slot at position `at` (0-based) of a kind.
constexpr const SlotRow& RowOf(SlotKind kind, int at) {
  return kind == SlotKind::Axis ? kAxisRows[at] : kButtonRows[at];
}

}  // namespace zevra
