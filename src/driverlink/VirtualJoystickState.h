// The 54-byte record sent to the selected virtual joystick: signature "CATS", 8 axes, 16 buttons,
// packed, multi-byte fields little-endian on every host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "driverlink/DriverProtocol.h"

namespace zevra {

inline constexpr int32_t kAxisCentre = 16384;

// Axis `axis` (0-based) of a record as the driver receives it: 54 bytes, little-endian.
inline int32_t RecordAxis(const uint8_t* record, int axis) {
  const uint8_t* at = record + ZEVRA_STATE_OFFSET_AXES + 4 * static_cast<size_t>(axis);
  return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                              static_cast<uint32_t>(at[2]) << 16 |
                              static_cast<uint32_t>(at[3]) << 24);
}
// Button `button` (0-based) of such a record: 0 or 1.
inline uint8_t RecordButton(const uint8_t* record, int button) {
  return record[ZEVRA_STATE_OFFSET_BUTTONS + static_cast<size_t>(button)];
}

class VirtualJoystickState {
 public:
  static constexpr size_t kSize = ZEVRA_STATE_RECORD_SIZE;

  void SetAxis(int axis, int32_t value) {
    const auto raw = static_cast<uint32_t>(value);
    uint8_t* at = &bytes_[ZEVRA_STATE_OFFSET_AXES + 4 * static_cast<size_t>(axis)];
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    std::memcpy(at, &raw, sizeof raw);  // the record's order: one store on the tick
#else
    at[0] = static_cast<uint8_t>(raw);
    at[1] = static_cast<uint8_t>(raw >> 8);
    at[2] = static_cast<uint8_t>(raw >> 16);
    at[3] = static_cast<uint8_t>(raw >> 24);
#endif
  }
  int32_t Axis(int axis) const {
    return RecordAxis(bytes_.data(), axis);
  }
  void SetButton(int button, uint8_t value) {
    bytes_[ZEVRA_STATE_OFFSET_BUTTONS + static_cast<size_t>(button)] = value;
  }
  uint8_t Button(int button) const {
    return RecordButton(bytes_.data(), button);
  }

  const uint8_t* Data() const {
    return bytes_.data();
  }
  const std::array<uint8_t, kSize>& Bytes() const {
    return bytes_;
  }

  friend void ResetState(VirtualJoystickState& state);

 private:
  std::array<uint8_t, kSize> bytes_{};
};

// Zeroes the record, then sets the signature, the counts and every axis to the centre.
void ResetState(VirtualJoystickState& state);

}  // namespace zevra
