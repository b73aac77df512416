// The key and mouse rows in the settings file: "[ZevraMix Keys]" holds Default's rows, and
// "[ZevraMix Keys Mode N]" the rows mode N changes ("Key3=none" empties one there). Per row: KeyN
// (the source), KeyNSends, KeyNBehaviour, KeyNRepeat; MouseN (the source), MouseNMoves or
// MouseNSends, and for motion MouseNInvert, MouseNDeadzone, MouseNCurve as an axis row's
// response. A line that cannot be read is said and its row left out; the rest loads. Every name is
// here; Setup.cpp reads and lays them out with the rest of the set-up.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "mapping/KeyRows.h"
#include "mapping/SetupModes.h"
#include "platform/portable/IniDocument.h"

namespace zevra {

inline constexpr char kKeysSection[] = "ZevraMix Keys";
inline constexpr char kKeysModeSectionFormat[] = "ZevraMix Keys Mode %d";

inline constexpr char kKeyRowProblemFormat[] = "[%s] %s=%s: %s, so that row is left out.";
inline constexpr char kKeyRowPastLimitProblemFormat[] =
    "[%s] %s=%s: a set-up has up to 64 key rows and 8 mouse rows, so that line is left out (a save "
    "keeps it).";

// Default's key rows and every mode's own, read from the document; each line that cannot be read
// is said in *problems and its row stays empty.
void ReadKeyRows(const IniDocument& document, const SetupModes& modes, KeyRowTable& rows,
                 KeyModeRowsByMode& modeRows, std::vector<std::string>* problems);

// The sections a save lays out, in their order, with their keys: the keys section when a row holds
// something, then each mode's that holds rows of its own. Sections the document holds of modes
// the set-up does not write are in `others`, laid out with no keys of the set-up's.
using KeySectionKeys = std::vector<std::pair<std::string, std::string>>;
struct KeySection {
  std::string name;
  KeySectionKeys keys;
};
std::vector<KeySection> KeySectionsToWrite(const IniDocument& document, const SetupModes& modes,
                                           const KeyRowTable& rows,
                                           const KeyModeRowsByMode& modeRows);

// True for a key or mouse section's name; `owned` then says whether the set-up owns the key.
bool IsKeySection(const std::string& section);
bool KeySetupOwnsKey(const std::string& key);

}  // namespace zevra
