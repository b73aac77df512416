// The two kinds of slot of the virtual joystick (8 axes, 16 buttons) and, for each slot, which
// source joystick (JoyIndex) and which of its elements feeds it. The indexes are written on the
// window thread while the update worker reads them, so each is one atomic 32-bit value.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "driverlink/DriverProtocol.h"
#include "platform/JoystickState.h"

namespace zevra {

// None, for every index: no joystick, no element, no slot.
inline constexpr int32_t kNone = -1;

enum class SlotKind { Axis, Button };

// What one kind of slot is: how many there are, how many elements of a source joystick it
// chooses from, and its name ("Axis" in "Axis3AxisIndex").
struct SlotKindInfo {
  SlotKind kind;
  int slotCount;
  int elementCount;
  const char* name;
  const char* elementName;
};

inline constexpr SlotKindInfo kAxisSlots{SlotKind::Axis, ZEVRA_AXIS_COUNT, kSourceAxisCount, "Axis",
                                         "AxisIndex"};
inline constexpr SlotKindInfo kButtonSlots{SlotKind::Button, ZEVRA_BUTTON_COUNT, kSourceButtonCount,
                                           "Button", "ButtonIndex"};
inline constexpr SlotKindInfo kSlotKinds[] = {kAxisSlots, kButtonSlots};

inline constexpr int kAxisSlotCount = kAxisSlots.slotCount;
inline constexpr int kButtonSlotCount = kButtonSlots.slotCount;

constexpr const SlotKindInfo& InfoOf(SlotKind kind) {
  return kind == SlotKind::Axis ? kAxisSlots : kButtonSlots;
}
// Calls visit(kind, at) for every slot: the axes, then the buttons, each from position 0.
template <typename Visit>
void ForEachSlot(Visit visit) {
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int at = 0; at < kind.slotCount; ++at) visit(kind.kind, at);
  }
}

// True for a 1-based slot number that exists for the kind.
constexpr bool ValidSlot(SlotKind kind, int slot) {
  return slot >= 1 && slot <= InfoOf(kind).slotCount;
}

template <size_t N>
using SlotField = std::array<std::atomic<int32_t>, N>;

// Slot k of a kind is at position k-1. Every index starts as none.
struct SlotBindings {
  SlotBindings() {
    for (auto* field : {&AxisJoyIndex, &AxisIndex}) Clear(*field);
    for (auto* field : {&ButtonJoyIndex, &ButtonIndex}) Clear(*field);
  }

  SlotField<kAxisSlotCount> AxisJoyIndex{};
  SlotField<kAxisSlotCount> AxisIndex{};
  SlotField<kButtonSlotCount> ButtonJoyIndex{};
  SlotField<kButtonSlotCount> ButtonIndex{};

  // The fields of the slot at position `at` (0-based) of a kind.
  std::atomic<int32_t>& JoyIndex(SlotKind kind, int at) {
    return kind == SlotKind::Axis ? AxisJoyIndex[at] : ButtonJoyIndex[at];
  }
  std::atomic<int32_t>& ElementIndex(SlotKind kind, int at) {
    return kind == SlotKind::Axis ? AxisIndex[at] : ButtonIndex[at];
  }
  const std::atomic<int32_t>& ElementIndex(SlotKind kind, int at) const {
    return kind == SlotKind::Axis ? AxisIndex[at] : ButtonIndex[at];
  }

 private:
  template <size_t N>
  static void Clear(SlotField<N>& field) {
    for (auto& value : field) value.store(kNone, std::memory_order_relaxed);
  }
};

}  // namespace zevra
