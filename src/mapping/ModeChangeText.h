// The text of a mode change as the settings file's "ZevraMix Modes" section holds it: its kind and
// modes ("hold 1", "switch 2", "cycle 0 1 2", "back"), then its source: a controller's instance
// GUID and "button N" (1 to 32), "hat H up|right|down|left" or "axis A above|below P", as a row's
// source is written.
#pragma once

#include <cstdint>
#include <string>

#include "mapping/MappingTable.h"
#include "mapping/SetupModes.h"

namespace zevra {

// A mode's number as the file writes it: one or two decimal digits; false, with number untouched,
// for any other text.
bool ParseModeNumber(const std::string& text, int32_t& number);

// Reads a change and its source (GUID, element, zone) into a button row; false, with both
// untouched, when the text is not a change. Mode numbers are read from 0 to 99; whether the
// set-up has them is the caller's to check.
bool ParseModeChangeText(const char* text, ModeChange& change, SlotRecord& source);
// The text of a change with its source; empty for a source without a controller and element.
std::string FormatModeChangeText(const ModeChange& change, const SlotRecord& source);
// A source of any controller as a change's is written: its instance GUID, then "button N", a hat
// direction or a zone; into the row's GUID, element and zone, its index left for the rebinding.
// False, with the row untouched, for any other text.
bool ParseControllerSourceText(const char* text, SlotRecord& source);
// Its text; empty for a source without a controller and element.
std::string FormatControllerSourceText(const SlotRecord& source);
// True when the row names a source a change can take: a controller and a button, a hat
// direction or an axis zone.
bool ModeSourceSet(const SlotRecord& source);

}  // namespace zevra
