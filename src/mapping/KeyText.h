// The texts of the key and mouse rows as the settings file's "ZevraMix Keys" section holds them:
// what a key row sends ("Ctrl+Shift+F1", "macro Ctrl+C 50 Ctrl+V", "macro +Shift A -Shift"), its
// repeat ("100", milliseconds), a mouse row's motion ("x 800": pixels a second) and what a mouse
// row presses ("left", "right", "middle", "x1", "x2", "wheel up 10": notches a second), and the
// source of either ("{GUID} button 3", "{GUID} hat 1 up", "{GUID} axis 2 above 50", "{GUID} axis
// 0" for a motion). Key names are KeyNames'; words are separated by blanks, in any case.
#pragma once

#include <cstdint>
#include <string>

#include "mapping/KeyRows.h"

namespace zevra {

// "Ctrl+Shift+F1": up to five keys, each a modifier but the last, none twice; false, with chord
// untouched, for any other text.
bool ParseKeyChordText(const std::string& text, KeyChord& chord);
std::string FormatKeyChordText(const KeyChord& chord);

// A chord, or "macro" and up to 32 steps: a chord tapped, "+Key" held, "-Key" let go, or a wait of
// 1 to 10000 ms. False, with sends untouched, for any other text.
bool ParseKeySendsText(const std::string& text, KeySends& sends);
// Empty for sends that are not set.
std::string FormatKeySendsText(const KeySends& sends);

// 20 to 5000 ms; false, with ms untouched, otherwise.
bool ParseRepeatText(const std::string& text, int32_t& ms);

// "x 800" or "y 800" (1 to 20000 pixels a second) into the row; false, with it untouched, else.
bool ParseMouseMovesText(const std::string& text, MouseRow& row);
// "left" to "x2", "wheel up 10" or "wheel down 10" (1 to 100 notches a second).
bool ParseMouseSendsText(const std::string& text, MouseRow& row);
// The row's text of either kind; empty when it is not of that kind.
std::string FormatMouseMovesText(const MouseRow& row);
std::string FormatMouseSendsText(const MouseRow& row);

// A controller's instance GUID and a button source (a button 1 to 32, a hat direction, a zone)
// into a button row, or with `axis` an axis alone ("{GUID} axis 0", 0 to 7) into an axis row;
// false, with the row untouched, for any other text. Its JoyIndex is left for the rebinding.
bool ParseRowSourceText(const std::string& text, bool axis, SlotRecord& row);
// Empty for a row without a controller and an element of its kind.
std::string FormatRowSourceText(const SlotRecord& row);

}  // namespace zevra
