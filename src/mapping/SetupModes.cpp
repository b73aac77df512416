/*
 * Works out a mode's rows of a joystick: a mode keeps the rows that are its own and copies the
 * others from its parent, along a tree that starts at Default. ResolveModeRows walks the modes in
 * the order ModesParentsFirst gives and uses SameRow to tell the edited mode's own rows from
 * copies. Mode numbers start at 1 while the list of modes starts at 0, so the two differ by one.
 */
#include "mapping/SetupModes.h"

#include <algorithm>

namespace zevra {

const char* SetupModes::Name(int32_t mode) const {
  // Mode 1 is modes[0]. The pointer returned for a listed mode points into its name, so it must
  // not be kept across a change of the modes.
  if (mode < 1 || mode > static_cast<int32_t>(modes.size())) return kDefaultModeName;
  return modes[static_cast<size_t>(mode - 1)].name.c_str();
}

int32_t SetupModes::Parent(int32_t mode) const {
  // The stored number is returned unchecked; ModesParentsFirst tests its range before it indexes
  // with it.
  if (mode < 1 || mode > static_cast<int32_t>(modes.size())) return kDefaultMode;
  return modes[static_cast<size_t>(mode - 1)].parent;
}

std::vector<int32_t> ModesParentsFirst(const SetupModes& modes) {
  std::vector<int32_t> order;
  std::vector<bool> placed(static_cast<size_t>(modes.Count()), false);
  placed[0] = true;
  // Each round places the modes whose parent is placed; a circle is never placed.
  for (bool more = true; more;) {
    more = false;
    // With mode 1 under 2 and mode 2 under Default, the first round places 2, the second places 1
    // and the third finds nothing more: the order is 2, 1.
    for (int32_t mode = 1; mode < modes.Count(); ++mode) {
      const int32_t parent = modes.Parent(mode);
      if (placed[static_cast<size_t>(mode)] || parent < 0 || parent >= modes.Count() ||
          !placed[static_cast<size_t>(parent)]) {
        continue;
      }
      placed[static_cast<size_t>(mode)] = true;
      order.push_back(mode);
      more = true;
    }
  }
  return order;
}

bool SlotEmpty(const SlotRecord& slot) {
  return slot.joyGuid.IsZero() && slot.element == kNone && !slot.response.IsShaped() &&
         !slot.merge.IsSet() && slot.merge.joyGuid.IsZero() && !slot.behaviour.IsSet() &&
         !slot.HasAxisTools();
}

namespace {

bool SameResponse(const AxisResponse& a, const AxisResponse& b) {
  if (a.invert != b.invert || a.centreDeadzone != b.centreDeadzone ||
      a.endDeadzone != b.endDeadzone || a.HasCurve() != b.HasCurve()) {
    return false;
  }
  if (!a.HasCurve()) return true;
  if (a.curvePointCount != b.curvePointCount) return false;
  for (int at = 0; at < a.curvePointCount && at < kMaxCurvePoints; ++at) {
    if (a.curve[at].x != b.curve[at].x || a.curve[at].y != b.curve[at].y) return false;
  }
  return true;
}

bool SameTools(const SlotRecord& a, const SlotRecord& b) {
  const auto sameTrim = [](const AxisTrim& x, const AxisTrim& y) {
    // The centre is compared even when neither trim is set; the other fields count only in a set
    // one.
    return x.IsSet() == y.IsSet() && x.centre == y.centre &&
           (!x.IsSet() || (x.up == y.up && x.down == y.down && x.stepPercent == y.stepPercent &&
                           x.ratePercent == y.ratePercent));
  };
  const auto sameButtons = [](const ButtonAxis& x, const ButtonAxis& y) {
    return x.IsSet() == y.IsSet() &&
           (!x.IsSet() || (x.up == y.up && x.down == y.down && x.ratePercent == y.ratePercent &&
                           x.start == y.start));
  };
  return sameTrim(a.trim, b.trim) && sameButtons(a.buttons, b.buttons) && a.split == b.split &&
         a.smoothMs == b.smoothMs;
}

}  // namespace

bool SameRow(const SlotRecord& a, const SlotRecord& b) {
  if (!(a.joyGuid == b.joyGuid) || a.element != b.element) return false;
  if (!SameResponse(a.response, b.response)) return false;
  if (a.kind == SlotKind::Axis) {
    return SameTools(a, b) && a.merge.IsSet() == b.merge.IsSet() &&
           (!a.merge.IsSet() ||
            (a.merge.mode == b.merge.mode && a.merge.joyGuid == b.merge.joyGuid &&
             a.merge.axis == b.merge.axis));
  }
  const bool zone = a.element == kZoneChoice;
  return (!zone || (a.zone.axis == b.zone.axis && a.zone.above == b.zone.above &&
                    a.zone.levelPercent == b.zone.levelPercent)) &&
         a.behaviour == b.behaviour;
}

void ResolveModeRows(const MappingTable& defaultRows, JoystickModeRows& modeRows,
                     const SetupModes& modes, int32_t edited) {
  for (const int32_t mode : ModesParentsFirst(modes)) {
    const int32_t parent = modes.Parent(mode);
    // Parents come first in the order, so this table is already resolved. Adding a mode to the map
    // does not move the others, so the reference stays good.
    const MappingTable& from = parent == kDefaultMode ? defaultRows : modeRows[parent].table;
    ModeRows& rows = modeRows[mode];
    for (size_t at = 0; at < rows.table.slots.size(); ++at) {
      // The mark must be set before the copy below, which would wipe out the difference. Other
      // modes keep their marks, so an own row that happens to equal its parent's stays own.
      if (mode == edited) rows.own[at] = !SameRow(rows.table.slots[at], from.slots[at]);
      if (!rows.own[at]) rows.table.slots[at] = from.slots[at];
    }
  }
  // Rows of modes the set-up no longer has are not kept.
  for (auto at = modeRows.begin(); at != modeRows.end();) {
    at = at->first >= 1 && at->first < modes.Count() ? std::next(at) : modeRows.erase(at);
  }
}

}  // namespace zevra
