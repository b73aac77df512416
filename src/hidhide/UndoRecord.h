// The undo record's bytes: what one run of the program added to HidHide's global lists, kept in
// a small file until it is undone. It is a UTF-16 multi-string of its own: a first line naming it
// and its version, the line naming the run that owns it ("owner=" process ID and start time),
// then one line an entry ("whitelist=...", "blacklist=...") and "active=on" when the run turned
// hiding on. Version 1, of earlier releases, names no owner.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hidhide/HidHideChanges.h"
#include "platform/ProcessPort.h"

namespace zevra {

bool EncodeUndoRecord(const ProcessStamp& owner, const HidHideUndo& undo,
                      std::vector<uint8_t>& bytes);

// False, with `undo` empty, for bytes that are not a whole record of this program (a newer
// version's included). `owner` is the run named, or {} for a record of version 1.
bool ParseUndoRecord(const uint8_t* bytes, size_t size, HidHideUndo& undo, ProcessStamp& owner);

}  // namespace zevra
