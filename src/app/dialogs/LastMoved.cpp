/*
 * Compares each refresh with the one before and keeps the name of the last element that changed. A
 * different source only stores its state and clears the name, so the first refresh after a switch
 * names nothing.
 */
#include "app/dialogs/LastMoved.h"

#include <cstdlib>

#include "app/window/SlotRows.h"

namespace zevra {

const std::string& LastMoved::Update(int32_t source, const JoystickState& state) {
  if (source != source_) {
    source_ = source;
    previous_ = state;
    name_.clear();
    return name_;
  }
  int pressed = -1;
  for (int b = 0; b < kSourceButtonCount && pressed < 0; ++b) {
    if (IsPressed(state.buttons[b]) && !IsPressed(previous_.buttons[b])) pressed = b;
  }
  int furthest = -1;
  int64_t distance = kLastMovedThreshold;
  for (int a = 0; a < kSourceAxisCount; ++a) {
    const int64_t moved = std::llabs(int64_t{state.axes[a]} - previous_.axes[a]);
    if (moved > distance) {
      distance = moved;
      furthest = a;
    }
  }
  // A button wins over an axis in the same refresh; with neither, the earlier name stays.
  if (pressed >= 0) {
    name_ = "Button " + std::to_string(pressed + 1);
  } else if (furthest >= 0) {
    name_ = kSourceAxisNames[furthest];
  }
  previous_ = state;
  return name_;
}

}  // namespace zevra
