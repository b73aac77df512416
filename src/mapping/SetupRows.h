// The rows of every virtual joystick a set-up feeds: a table of 24 rows for each virtual joystick
// number that has one (0, none, for a set-up whose joystick is not on offer), and the order the
// set-up named them in. Window thread only; the worker reads the plan built from them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "driverlink/VirtualJoysticks.h"
#include "mapping/KeyRows.h"
#include "mapping/MappingTable.h"
#include "mapping/SetupModes.h"

namespace zevra {

// True when some row reads a controller, its own or a merge's: the joystick is fed.
bool ReadsAController(const MappingTable& table);
// True when some row holds anything a save keeps (a controller, an element, a shape, a source).
bool HoldsARow(const MappingTable& table);

class SetupRows {
 public:
  // The table of a virtual joystick number, made empty when it has none yet; a number outside
  // 0 to 256 is none's (0). A table, once made, stays where it is for the program's life.
  MappingTable& Of(int32_t number) { return tables_[NumberIndex(number)]; }
  // An empty table for a number that has none.
  const MappingTable& Of(int32_t number) const;
  // Every table by its number, for what spans the whole set-up (the controllers it reads, their
  // rebinding).
  std::map<int32_t, MappingTable>& ByNumber() { return tables_; }
  const std::map<int32_t, MappingTable>& ByNumber() const { return tables_; }
  // The rows of a joystick in a mode: Default's (Of) for 0, else that mode's whole table, made
  // when it has none yet (its rows not its own until ResolveModeRows copies them from the parent).
  MappingTable& Of(int32_t number, int32_t mode) {
    MappingTable& rows = Of(number);  // a joystick with a mode's rows has Default's too
    return mode <= kDefaultMode ? rows : modeRows_[NumberIndex(number)][mode].table;
  }
  const MappingTable& Of(int32_t number, int32_t mode) const;
  // Every mode's rows of a joystick, by mode; modes beside Default only.
  JoystickModeRows& ModeRowsOf(int32_t number) { return modeRows_[NumberIndex(number)]; }
  const std::map<int32_t, JoystickModeRows>& ModeRowsByNumber() const { return modeRows_; }
  std::map<int32_t, JoystickModeRows>& ModeRowsByNumber() { return modeRows_; }
  // True when the row is the mode's own; Default's rows always are.
  bool RowOwn(int32_t number, int32_t mode, int slot) const;
  // Every mode's rows that are not its own copied from its parent, after a change of the rows of
  // `edited` (kNoEditedMode: after the modes or the whole set-up changed).
  void ResolveModes(int32_t edited);
  // Every table emptied, the modes and the order forgotten: a set-up is taken in whole.
  void Clear();

  // The modes beside Default and the changes between them.
  SetupModes modes;
  // The key and mouse rows in Default, and every mode's (resolved with the joysticks' rows).
  KeyRowTable keys;
  KeyModeRowsByMode keyModeRows;
  const KeyRowTable& KeysOf(int32_t mode) const {
    const auto at = keyModeRows.find(mode);
    return mode <= kDefaultMode || at == keyModeRows.end() ? keys : at->second.table;
  }

  // The joysticks in the order the set-up was read (its first one first); those it did not name
  // follow in the order of their numbers when it is saved.
  std::vector<int32_t> order;

 private:
  std::map<int32_t, MappingTable> tables_;
  std::map<int32_t, JoystickModeRows> modeRows_;
};

// True when some row of the joystick, in any mode, reads a controller.
bool ReadsAController(const SetupRows& rows, int32_t number);

// The joysticks a save writes, in the set-up's order: every one whose rows hold something, or
// the one shown when none does.
std::vector<int32_t> JoysticksToSave(const SetupRows& rows, int32_t shown);
// The joysticks the worker feeds: the one shown, then every other whose rows read a controller,
// in the order of their numbers; at most kMaxFedJoysticks.
std::vector<int32_t> JoysticksToFeed(const SetupRows& rows, int32_t shown);

}  // namespace zevra
