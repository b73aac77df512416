// Which source joystick and element feeds each virtual axis and button: one record a slot, kept
// on the window thread. The worker never reads it: it reads the mix plan built from it.
#pragma once

#include <array>
#include <cstdint>

#include "input/AxisTools.h"
#include "input/ButtonBehaviour.h"
#include "mapping/SlotKinds.h"
#include "platform/Guid.h"

namespace zevra {

// A button row pressed while an axis of its joystick is past a level, in percent of the full
// range; in force while the row's element is kZoneChoice.
struct ButtonZone {
  int32_t axis = kNone;  // 0 to 7, or none
  bool above = true;
  int32_t levelPercent = kDefaultZoneLevel;

  bool IsSet() const { return axis >= 0 && axis < kSourceAxisCount; }
};

// An axis row's own axis merged with a second one, of any joystick: bound by that joystick's
// instance GUID like the row itself, its table position derived from it.
struct AxisMerge {
  MergeMode mode = MergeMode::Difference;
  Guid joyGuid;
  int32_t joyIndex = kNone;
  int32_t axis = kNone;  // 0 to 7, or none: not merged

  bool IsSet() const { return axis >= 0 && axis < kSourceAxisCount; }
};

// A button source of an axis row's tool, on any controller: a button, a hat direction or an axis
// zone, as a button row's source; bound by the controller's instance GUID like a row, its table
// position derived from it.
struct ToolButton {
  Guid joyGuid;
  int32_t joyIndex = kNone;
  int32_t element = kNone;  // a button choice, or kZoneChoice with its zone
  ButtonZone zone;

  bool IsSet() const {
    if (joyGuid.IsZero()) return false;
    return element == kZoneChoice ? zone.IsSet() : element >= 0 && element < kButtonChoiceCount;
  }
  bool operator==(const ToolButton& other) const {
    return joyGuid == other.joyGuid && element == other.element &&
           (element != kZoneChoice ||
            (zone.axis == other.zone.axis && zone.above == other.zone.above &&
             zone.levelPercent == other.zone.levelPercent));
  }
};

// Two buttons that move an axis row's value up and down after its response (a step a press and a
// rate while held), and one that puts it back.
struct AxisTrim {
  ToolButton up;
  ToolButton down;
  ToolButton centre;
  int32_t stepPercent = 0;  // of the full range
  int32_t ratePercent = 0;  // of the full range, a second
  bool IsSet() const { return up.IsSet() && down.IsSet(); }
};

// Two buttons that are an axis row's axis: a row with no axis of its own.
struct ButtonAxis {
  ToolButton up;
  ToolButton down;
  int32_t ratePercent = 0;
  ButtonAxisStart start = ButtonAxisStart::Low;
  bool IsSet() const { return up.IsSet() && down.IsSet(); }
};

struct SlotRecord {
  SlotKind kind = SlotKind::Axis;
  int at = 0;  // its position among the slots of its kind, from 0
  // The lasting key of the binding: the chosen joystick's instance GUID, zero for none.
  Guid joyGuid;
  // The joystick's position in the source table, derived from joyGuid; none while it is absent.
  int32_t joyIndex = kNone;
  // The source element (an axis 0 to 7, a button 0 to 31), or none; kept while the joystick is
  // absent or cleared.
  int32_t element = kNone;
  // How an axis slot shapes what it reads; unshaped by default, and for buttons.
  AxisResponse response;
  ButtonZone zone;  // buttons only
  AxisMerge merge;  // axes only
  // How a button row presses its button from what its source reads; buttons only.
  ButtonBehaviour behaviour;
  // An axis row's tools; axes only.
  AxisTrim trim;
  ButtonAxis buttons;
  AxisSplit split = AxisSplit::None;
  int32_t smoothMs = 0;  // 0: not smoothed

  bool HasAxisTools() const {
    return trim.IsSet() || trim.centre.IsSet() || buttons.IsSet() || split != AxisSplit::None ||
           smoothMs != 0;
  }

  int Number() const { return at + 1; }
  const SlotKindInfo& Kind() const { return InfoOf(kind); }
};

// Every button source a row's tools read, each bound as the row itself is.
template <typename Slot, typename Visit>
void ForEachToolButton(Slot& slot, Visit visit) {
  visit(slot.trim.up);
  visit(slot.trim.down);
  visit(slot.trim.centre);
  visit(slot.buttons.up);
  visit(slot.buttons.down);
}

struct MappingTable {
  MappingTable() {
    for (const SlotKindInfo& info : kSlotKinds) {
      for (int at = 0; at < info.slotCount; ++at) {
        SlotRecord& slot = slots[info.first + at];
        slot.kind = info.kind;
        slot.at = at;
      }
    }
  }

  SlotRecord& Slot(SlotKind kind, int at) { return slots[SlotIdOf(kind, at)]; }
  const SlotRecord& Slot(SlotKind kind, int at) const { return slots[SlotIdOf(kind, at)]; }

  std::array<SlotRecord, kSlotCount> slots{};
};

// The distinct joystick GUIDs a set-up's slots hold that it keeps: one joystick's slots hold at
// most 32 (one a slot, a second one an axis for its merge); of several joysticks', the first 64,
// four times as many controllers as can be attached at once.
inline constexpr int kMaxSlotGuids = 64;

// The distinct non-zero joystick GUIDs of some slots (RowTables.h).
struct SlotGuids {
  std::array<Guid, kMaxSlotGuids> guids{};
  int count = 0;
};

}  // namespace zevra
