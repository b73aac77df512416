// The text of a source beyond one element, as the settings file's "ZevraMix Sources" section
// holds it: a button's "hat 1 up" (hat 1 to 4; up, right, down or left) or "axis 6 above 90"
// (axis 0 to 7, above or below, a level of 0 to 100 percent), and an axis's merge "difference
// {instance GUID} 5" (difference, average, larger or sum; the second axis 0 to 7); and a button's
// behaviour, "toggle" or "flip 100".
#pragma once

#include <cstddef>
#include <cstdint>

#include "mapping/MappingTable.h"

namespace zevra {

inline constexpr size_t kSourceTextSize = 64;

// The words of the merge modes, in MergeMode's order.
inline constexpr const char* kMergeModeWords[kMergeModeCount] = {"difference", "average", "larger",
                                                                 "sum"};

// The words of the button behaviours, in BehaviourKind's order.
inline constexpr const char* kBehaviourWords[kBehaviourKindCount] = {
    "normal", "toggle", "pulse", "flip", "short", "long", "turbo"};

// The button choice (a hat direction, HatChoice) the text names; false, with choice untouched,
// when the text is not one such source. Words are separated by spaces or tabs, in any case.
bool ParseButtonSourceText(const char* text, int32_t& choice);

// The text of a hat direction's choice; false (and empty text) for a choice that is none.
bool FormatButtonSourceText(int32_t choice, char* text, size_t size);

// "axis 6 above 90": false, with zone untouched, when the text is not a zone. The level is a
// whole number.
bool ParseZoneSourceText(const char* text, ButtonZone& zone);
// False (and empty text) for a zone that is not set.
bool FormatZoneSourceText(const ButtonZone& zone, char* text, size_t size);

// "difference {GUID} 5": the mode, the second joystick's GUID and axis; false, with merge
// untouched, when the text is not a merge. Its JoyIndex is left for the rebinding.
bool ParseMergeText(const char* text, AxisMerge& merge);
// False (and empty text) for a merge that is not set.
bool FormatMergeText(const AxisMerge& merge, char* text, size_t size);

// "toggle", "pulse 100", "turbo 10": the behaviour's word, then its amount when it takes one,
// within its range (ValidBehaviour); false, with behaviour untouched, when the text is not one.
bool ParseBehaviourText(const char* text, ButtonBehaviour& behaviour);
// False (and empty text) for a behaviour that is normal or not valid.
bool FormatBehaviourText(const ButtonBehaviour& behaviour, char* text, size_t size);

}  // namespace zevra
