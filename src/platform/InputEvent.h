// An auto-reset event a source joystick signals when its state changes; the update worker waits
// on it together with StopEvent.
#pragma once

#include <cstdint>

namespace zevra {

using InputEvent = intptr_t;
inline constexpr InputEvent kNoInputEvent = 0;

}  // namespace zevra
