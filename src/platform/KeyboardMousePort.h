// Keys and mouse sent to the program in front, as the keyboard and the mouse would: each key by
// its virtual key and its scan code together (set 1, with the extended flag for the E0 keys), so
// that a window and a game reading the keyboard through DirectInput or raw input both see it;
// the mouse by relative motion, buttons and wheel notches. Called from the update worker.
#pragma once

#include <cstdint>

namespace zevra {

// A key of the keyboard: its virtual key, its scan code (set 1) and whether it is one of the
// E0 (extended) keys. A virtual key of 0 is no key.
struct KeyCode {
  uint8_t vk = 0;
  uint8_t scan = 0;
  bool extended = false;

  bool IsSet() const { return vk != 0; }
  bool operator==(const KeyCode& other) const {
    return vk == other.vk && scan == other.scan && extended == other.extended;
  }
  bool operator!=(const KeyCode& other) const { return !(*this == other); }
};

enum class MouseButton : uint8_t { Left, Right, Middle, X1, X2 };
inline constexpr int kMouseButtonCount = 5;

enum class OutputEventKind : uint8_t { KeyDown, KeyUp, ButtonDown, ButtonUp, Move, Wheel };

// One event of a send: a key, a mouse button, a relative motion in pixels, or wheel notches (up
// positive).
struct OutputEvent {
  OutputEventKind kind = OutputEventKind::KeyDown;
  KeyCode key;
  MouseButton button = MouseButton::Left;
  int32_t dx = 0;
  int32_t dy = 0;
  int32_t notches = 0;
};

class KeyboardMousePort {
 public:
  virtual ~KeyboardMousePort() = default;
  // Sends the events in their order, as one input; returns how many the system took (fewer when
  // the program in front has higher rights and refuses them).
  virtual int32_t Send(const OutputEvent* events, int32_t count) = 0;
};

}  // namespace zevra
