// A set-up's modes on the window thread: the modes beside Default with their parents, the changes
// between them with their sources, and each mode's rows of a joystick: a whole table, of which the
// rows marked its own are the mode's, the others copies of its parent's (ResolveModeRows).
#pragma once

#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "mapping/MappingTable.h"
#include "platform/Modes.h"

namespace zevra {

struct ModeInfo {
  std::string name;
  int32_t parent = kDefaultMode;  // Default, or an earlier or later mode's number
};

// A change's source is the button row of its number in SetupModes::sources (change 1: button 1),
// so that it is bound, rebound and identified as every row is.
struct ModeChange {
  ModeChangeKind kind = ModeChangeKind::Hold;
  int32_t mode = kDefaultMode;  // hold and switch
  std::vector<int32_t> cycle;   // cycle: the modes in their order
  bool operator==(const ModeChange& other) const {
    return kind == other.kind && mode == other.mode && cycle == other.cycle;
  }
};

struct SetupModes {
  std::vector<ModeInfo> modes;  // mode 1 first; Default is not listed
  std::vector<ModeChange> changes;
  MappingTable sources;
  // A change of mode is shown on screen for a moment; "Notice=0" in the modes section turns it off.
  bool notice = true;

  int32_t Count() const { return 1 + static_cast<int32_t>(modes.size()); }
  // True when the set-up has modes or changes: what a set-up without them writes stays as it was.
  bool Any() const { return !modes.empty() || !changes.empty(); }
  // The name of a mode by number; Default for 0 or a number it does not have.
  const char* Name(int32_t mode) const;
  // The parent of a mode, Default for Default or one it does not have.
  int32_t Parent(int32_t mode) const;
};

// One mode's rows of one joystick: which rows are its own, and the whole table the plan reads.
struct ModeRows {
  MappingTable table;
  std::bitset<kSlotCount> own;
};
using JoystickModeRows = std::map<int32_t, ModeRows>;  // by mode, from 1

// The modes from Default's children down: each one after its parent. A mode whose parents go
// round in a circle, or name no mode, is not in the order (the reader makes its parent Default).
std::vector<int32_t> ModesParentsFirst(const SetupModes& modes);
// True when the slot's record holds nothing at all.
bool SlotEmpty(const SlotRecord& slot);
// True when two rows are bound alike (controller, element, shape, source, behaviour).
bool SameRow(const SlotRecord& a, const SlotRecord& b);

// Each mode's rows that are not its own become its parent's, from Default down. The rows of the
// mode `edited` (one shown in the window, or kNoEditedMode) first become its own where they
// differ from its parent's and not its own where they are alike.
inline constexpr int32_t kNoEditedMode = -1;
void ResolveModeRows(const MappingTable& defaultRows, JoystickModeRows& modeRows,
                     const SetupModes& modes, int32_t edited);

}  // namespace zevra
