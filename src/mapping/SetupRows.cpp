/*
 * Keeps a set-up's rows by virtual joystick number and mode, and answers from them which joysticks
 * to save and which to feed. After the rows or modes change, ResolveModes brings the copied rows
 * of the modes up to date. Const lookups never add a table; they fall back to Default's rows or to
 * an empty table. Rows of a removed mode can linger until ResolveModes runs, so the questions
 * asked over all modes skip numbers from modes.Count() up.
 */
#include "mapping/SetupRows.h"

#include <algorithm>

#include "input/MixPlan.h"

namespace zevra {
namespace {

bool Listed(const std::vector<int32_t>& numbers, int32_t number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

bool ReadsAController(const MappingTable& table) {
  return std::any_of(table.slots.begin(), table.slots.end(), [](const SlotRecord& slot) {
    bool tools = false;
    // A trim or an axis on buttons can read a controller the row itself does not name, so the tool
    // buttons are gathered into one answer.
    ForEachToolButton(slot,
                      [&](const ToolButton& button) { tools = tools || !button.joyGuid.IsZero(); });
    return !slot.joyGuid.IsZero() || !slot.merge.joyGuid.IsZero() || tools;
  });
}

bool HoldsARow(const MappingTable& table) {
  return std::any_of(table.slots.begin(), table.slots.end(), [](const SlotRecord& slot) {
    return !slot.joyGuid.IsZero() || slot.element != kNone || slot.response.IsShaped() ||
           slot.merge.IsSet() || !slot.merge.joyGuid.IsZero() || slot.HasAxisTools();
  });
}

const MappingTable& SetupRows::Of(int32_t number) const {
  static const MappingTable kEmpty;
  const auto at = tables_.find(NumberIndex(number));
  return at != tables_.end() ? at->second : kEmpty;
}

const MappingTable& SetupRows::Of(int32_t number, int32_t mode) const {
  if (mode <= kDefaultMode) return Of(number);
  static const MappingTable kEmpty;
  const auto joystick = modeRows_.find(NumberIndex(number));
  if (joystick == modeRows_.end()) return Of(number);
  const auto at = joystick->second.find(mode);
  return at != joystick->second.end() ? at->second.table : Of(number);
}

bool SetupRows::RowOwn(int32_t number, int32_t mode, int slot) const {
  if (mode <= kDefaultMode) return true;
  const auto joystick = modeRows_.find(NumberIndex(number));
  if (joystick == modeRows_.end()) return false;
  const auto at = joystick->second.find(mode);
  // The slot is tested first because the bitset's operator[] does not check its index.
  return at != joystick->second.end() && slot >= 0 && slot < kSlotCount && at->second.own[slot];
}

void SetupRows::ResolveModes(int32_t edited) {
  // Rows left over from removed modes keep this from returning early, so that ResolveModeRows
  // still gets to erase them.
  if (!modes.Any() && modeRows_.empty() && keyModeRows.empty()) return;
  for (int32_t mode = 1; mode < modes.Count(); ++mode) keyModeRows[mode];
  ResolveKeyModeRows(keys, keyModeRows, modes, edited);
  // Every joystick with rows has every mode's, so that the plan finds each one whole.
  for (auto& [number, table] : tables_) {
    JoystickModeRows& rows = modeRows_[number];
    for (int32_t mode = 1; mode < modes.Count(); ++mode) rows[mode];
    ResolveModeRows(table, rows, modes, edited);
  }
}

void SetupRows::Clear() {
  // Emptied, not erased: a table stays where it is for the program's life.
  for (auto& [number, table] : tables_) table = MappingTable{};
  // Mode tables are looked up by number and mode on every event, so they may go.
  modeRows_.clear();
  keys = KeyRowTable{};
  keyModeRows.clear();
  // This also sets the notice back to on, its default.
  modes = SetupModes{};
  order.clear();
}

bool ReadsAController(const SetupRows& rows, int32_t number) {
  if (ReadsAController(rows.Of(number))) return true;
  const auto at = rows.ModeRowsByNumber().find(NumberIndex(number));
  if (at == rows.ModeRowsByNumber().end()) return false;
  for (const auto& [mode, modeRows] : at->second) {
    if (mode < rows.modes.Count() && ReadsAController(modeRows.table)) return true;
  }
  return false;
}

namespace {

// Some row of the joystick, in any mode, holds what a save keeps.
bool HoldsARowInAnyMode(const SetupRows& rows, int32_t number) {
  if (HoldsARow(rows.Of(number))) return true;
  const auto at = rows.ModeRowsByNumber().find(NumberIndex(number));
  if (at == rows.ModeRowsByNumber().end()) return false;
  for (const auto& [mode, modeRows] : at->second) {
    // A mode's own row counts even when it is empty, since it differs from what the mode would
    // otherwise copy; copied rows do not count.
    if (mode < rows.modes.Count() && modeRows.own.any()) return true;
  }
  return false;
}

}  // namespace

std::vector<int32_t> JoysticksToSave(const SetupRows& rows, int32_t shown) {
  std::vector<int32_t> numbers;
  for (const int32_t number : rows.order) {
    // With an order of 3, 1 and rows held by 1, 2 and 3, this loop gives 3, 1 and the next adds 2.
    // Listed drops a number that is named twice.
    if (HoldsARowInAnyMode(rows, number) && !Listed(numbers, number)) numbers.push_back(number);
  }
  for (const auto& [number, table] : rows.ByNumber()) {
    if (HoldsARowInAnyMode(rows, number) && !Listed(numbers, number)) numbers.push_back(number);
  }
  if (numbers.empty()) numbers.push_back(shown);
  return numbers;
}

std::vector<int32_t> JoysticksToFeed(const SetupRows& rows, int32_t shown) {
  // The joystick shown goes in without a test, even when its rows read no controller.
  std::vector<int32_t> numbers{NumberIndex(shown)};
  for (const auto& [number, table] : rows.ByNumber()) {
    // The tables come by rising number, so when the limit is reached it is the highest numbers
    // that are left out.
    if (numbers.size() >= static_cast<size_t>(kMaxFedJoysticks)) break;
    if (number != numbers.front() && number != 0 && ReadsAController(rows, number)) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace zevra
