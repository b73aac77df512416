// The key and mouse rows of a set-up on the window thread: what each key row sends (a chord held
// while its source is pressed, or a macro played once a press, and its repeat) and what each mouse
// row does (moves the pointer along an axis, presses a mouse button, turns the wheel). Their
// sources are rows of ordinary tables (a key row's a button row, a mouse row's an axis or a button
// row), so that binding, rebinding by identity and hiding treat them as every other row.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <vector>

#include "input/KeyFeeds.h"
#include "mapping/MappingTable.h"
#include "mapping/SetupModes.h"
#include "platform/KeyboardMousePort.h"

namespace zevra {

inline constexpr int kKeyRowCount = kMaxKeyRows + kMaxMouseRows;  // key rows, then mouse rows

// Keys pressed together, the modifiers first, let go in the reverse order.
inline constexpr int kMaxChordKeys = 5;
struct KeyChord {
  int32_t count = 0;
  std::array<KeyCode, kMaxChordKeys> keys{};

  bool IsSet() const { return count > 0; }
  bool operator==(const KeyChord& other) const;
};

// A macro's step: a chord tapped, a key pressed and held ("+Shift") or let go ("-Shift"), or a
// wait in milliseconds.
enum class MacroStepKind : uint8_t { Tap, Press, Release, Wait };
struct MacroStep {
  MacroStepKind kind = MacroStepKind::Tap;
  KeyChord chord;  // Tap; Press and Release: one key
  int32_t ms = 0;  // Wait
  bool operator==(const MacroStep& other) const {
    return kind == other.kind && chord == other.chord && ms == other.ms;
  }
};
inline constexpr int kMaxMacroSteps = 32;
inline constexpr int32_t kLeastMacroWaitMs = 1;
inline constexpr int32_t kMostMacroWaitMs = 10000;
// How long a tap holds its keys down: long enough for a game that looks at the keyboard once a
// frame at 60 frames a second.
inline constexpr int32_t kTapHoldMs = 20;

// What a key row sends; nothing, a chord or a macro.
struct KeySends {
  KeyChord chord;                // when not a macro
  std::vector<MacroStep> macro;  // a macro when not empty

  bool IsSet() const { return chord.IsSet() || !macro.empty(); }
  bool IsMacro() const { return !macro.empty(); }
  bool operator==(const KeySends& other) const {
    return chord == other.chord && macro == other.macro;
  }
};

// A key row's repeat: its key tapped every RepeatMs while the row is pressed; 0 none.
inline constexpr int32_t kLeastRepeatMs = 20;
inline constexpr int32_t kMostRepeatMs = 5000;

struct KeyRow {
  KeySends sends;
  int32_t repeatMs = 0;
  bool operator==(const KeyRow& other) const {
    return sends == other.sends && repeatMs == other.repeatMs;
  }
};

// A mouse row: motion along X or Y at up to `speed` pixels a second at full deflection, a button
// held, or the wheel turned at `speed` notches a second while pressed.
inline constexpr int32_t kLeastMouseSpeed = 1;
inline constexpr int32_t kMostMouseSpeed = 20000;
inline constexpr int32_t kMostWheelNotches = 100;
struct MouseRow {
  MouseAction action = MouseAction::None;
  int32_t speed = 0;  // pixels or notches a second
  MouseButton button = MouseButton::Left;

  bool Moves() const { return action == MouseAction::MoveX || action == MouseAction::MoveY; }
  bool operator==(const MouseRow& other) const {
    return action == other.action && speed == other.speed &&
           (action != MouseAction::Button || button == other.button);
  }
};

// Every key and mouse row of one mode. Row r (0 to 71): key row r+1, or mouse row r-63.
struct KeyRowTable {
  // Key row k's source: sources[k / 16]'s button k % 16. Mouse row m's: the last table's axis m
  // for motion, its button m for a button or the wheel.
  std::array<MappingTable, kMaxKeyRows / kButtonSlotCount + 1> sources;
  std::array<KeyRow, kMaxKeyRows> keys{};
  std::array<MouseRow, kMaxMouseRows> mice{};

  SlotRecord& KeySource(int k) {
    return sources[k / kButtonSlotCount].Slot(SlotKind::Button, k % kButtonSlotCount);
  }
  const SlotRecord& KeySource(int k) const {
    return sources[k / kButtonSlotCount].Slot(SlotKind::Button, k % kButtonSlotCount);
  }
  // The source of a mouse row: the axis row while it moves, the button row else.
  SlotRecord& MouseSource(int m, bool moves) {
    return sources.back().Slot(moves ? SlotKind::Axis : SlotKind::Button, m);
  }
  const SlotRecord& MouseSource(int m, bool moves) const {
    return sources.back().Slot(moves ? SlotKind::Axis : SlotKind::Button, m);
  }
  // The source a mouse row has: its axis row while it moves or reads an axis without an action yet.
  const SlotRecord& MouseSource(int m) const {
    const bool axis = mice[m].Moves() || (mice[m].action == MouseAction::None &&
                                          !MouseSource(m, true).joyGuid.IsZero());
    return MouseSource(m, axis);
  }

  // True when some row holds anything.
  bool Any() const;
};

static_assert(kMaxKeyRows % kButtonSlotCount == 0, "key rows fill whole tables");
static_assert(kMaxMouseRows <= kAxisSlotCount, "a mouse row's source is an axis row of a table");

// True when the key row (r below kMaxKeyRows) or mouse row holds nothing at all.
bool KeyRowEmpty(const KeyRowTable& table, int r);
// True when a row is alike in both tables: its source and what it sends.
bool SameKeyRow(const KeyRowTable& a, const KeyRowTable& b, int r);
// Copies row r (its source and what it sends) from one table to another.
void CopyKeyRow(const KeyRowTable& from, KeyRowTable& to, int r);
// Row r emptied.
void ClearKeyRow(KeyRowTable& table, int r);

// One mode's key and mouse rows: which are its own, and the whole table the plan reads.
struct KeyModeRows {
  KeyRowTable table;
  std::bitset<kKeyRowCount> own;
};
using KeyModeRowsByMode = std::map<int32_t, KeyModeRows>;  // by mode, from 1

// As ResolveModeRows for the joysticks' rows: each mode's rows that are not its own become its
// parent's, from Default down, after the rows of `edited` became its own where they differ.
void ResolveKeyModeRows(const KeyRowTable& defaultRows, KeyModeRowsByMode& modeRows,
                        const SetupModes& modes, int32_t edited);

}  // namespace zevra
