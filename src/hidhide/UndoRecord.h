// The undo record's bytes: what the program added to HidHide's global lists, kept in a small
// file until it is undone. It is a UTF-16 multi-string of its own: a first line naming it, then
// one line an entry ("whitelist=...", "blacklist=...") and "active=on" when the program turned
// hiding on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hidhide/HidHideChanges.h"

namespace zevra {

bool EncodeUndoRecord(const HidHideUndo& undo, std::vector<uint8_t>& bytes);

// False, with `undo` empty, for bytes that are not a whole record of this program.
bool ParseUndoRecord(const uint8_t* bytes, size_t size, HidHideUndo& undo);

}  // namespace zevra
