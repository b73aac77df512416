// Which source joystick and element feeds each virtual axis and button. Slot k is at position
// k-1. JoyIndex, AxisIndex and ButtonIndex are written on the window thread while the update
// worker reads them, so each is one atomic 32-bit value; -1 means none.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/Guid.h"

namespace zevra {

inline constexpr int kAxisSlotCount = 8;
inline constexpr int kButtonSlotCount = 16;

template <size_t N>
using SlotField = std::array<std::atomic<int32_t>, N>;

struct MappingTable {
  MappingTable() {
    for (auto* field : {&AxisJoyIndex, &AxisIndex}) Clear(*field);
    for (auto* field : {&ButtonJoyIndex, &ButtonIndex}) Clear(*field);
  }

  SlotField<kAxisSlotCount> AxisJoyIndex{};
  SlotField<kAxisSlotCount> AxisIndex{};
  std::array<Guid, kAxisSlotCount> AxisJoyGUID{};
  SlotField<kButtonSlotCount> ButtonJoyIndex{};
  SlotField<kButtonSlotCount> ButtonIndex{};
  std::array<Guid, kButtonSlotCount> ButtonJoyGUID{};

 private:
  template <size_t N>
  static void Clear(SlotField<N>& field) {
    for (auto& value : field) value.store(-1, std::memory_order_relaxed);
  }
};

}  // namespace zevra
