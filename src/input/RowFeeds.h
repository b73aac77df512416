// What a row of the plan reads: an element of a source joystick, and a button row's feed, which
// the key rows and the mode changes read their sources as too.
#pragma once

#include <cstdint>

namespace zevra {

// None, for every index: no joystick, no element, no slot.
inline constexpr int32_t kNone = -1;

// An element of a source joystick: the table index of the joystick and the element's index. A
// plan's feed has both or neither.
struct SourceElement {
  int32_t joyIndex = kNone;
  int32_t element = kNone;
};

// How one virtual button is fed; nothing bound leaves the button as it is. A zone's source
// element is an axis, pressing the button past the threshold (ZonePressed). A timed row has a
// behaviour (JoystickFeed): it presses its button as the behaviour says, its source reading as
// released while it reads nothing, so that no timed press is left on. Sixteen bytes, so that a
// joystick's button feeds fill four cache lines.
struct ButtonFeed {
  SourceElement source;
  int32_t zoneThreshold = 0;
  bool zone = false;
  bool zoneAbove = true;
  bool timed = false;
  bool named = false;  // the row names a controller: released while it reads none
};

}  // namespace zevra
