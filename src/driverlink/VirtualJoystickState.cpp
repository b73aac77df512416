/*
 * Builds the resting record, with buttons at 0 and axes centred, so that later updates need only
 * change values.
 */
#include "driverlink/VirtualJoystickState.h"

namespace zevra {

void ResetState(VirtualJoystickState& state) {
  state.bytes_.fill(0);
  const uint32_t signature = ZEVRA_STATE_SIGNATURE;
  for (size_t i = 0; i < 4; ++i) {
    // Lowest byte first: 0x53544143 is stored as 43 41 54 53.
    state.bytes_[ZEVRA_STATE_OFFSET_SIGNATURE + i] = static_cast<uint8_t>(signature >> (8 * i));
  }
  state.bytes_[ZEVRA_STATE_OFFSET_AXIS_COUNT] = ZEVRA_AXIS_COUNT;
  for (int axis = 0; axis < ZEVRA_AXIS_COUNT; ++axis) {
    state.SetAxis(axis, kAxisCentre);
  }
  state.bytes_[ZEVRA_STATE_OFFSET_BUTTON_COUNT] = ZEVRA_BUTTON_COUNT;
}

}  // namespace zevra
