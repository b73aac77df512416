// How the key and mouse rows are fed, as the worker reads them in the plan: each key row's source
// read as a button row's, its behaviour and repeat, and the key actions it plays (a chord's keys
// pressed in order and let go in reverse, or a macro's downs, ups and waits); each mouse row's
// axis or button source and what it does.
#pragma once

#include <array>
#include <cstdint>

#include "input/AxisResponse.h"
#include "input/ButtonBehaviour.h"
#include "input/RowFeeds.h"
#include "platform/KeyboardMousePort.h"

namespace zevra {

inline constexpr int kMaxKeyRows = 64;
inline constexpr int kMaxMouseRows = 8;

enum class MouseAction : uint8_t { None, MoveX, MoveY, Button, WheelUp, WheelDown };

enum class KeyActionKind : uint8_t { Down, Up, Wait };
struct KeyAction {
  KeyActionKind kind = KeyActionKind::Down;
  KeyCode key;
  int32_t waitUs = 0;  // Wait
};
// Every key row's actions in every mode, in one pool of the plan.
inline constexpr int kMaxPlanKeyActions = 8192;

struct KeyFeed {
  ButtonFeed source;
  TimedBehaviour behaviour;  // Normal: as the source presses
  int32_t repeatUs = 0;      // pressed, its chord is tapped (or its macro played) every repeatUs
  int32_t first = 0;         // its actions in the pool
  int32_t count = 0;
  bool macro = false;  // played once a press; else a chord's downs, held while pressed
  bool set = false;
};

struct MouseFeed {
  MouseAction action = MouseAction::None;
  SourceElement axis;  // motion: the axis read, shaped when `shaped`
  bool axisNamed = false;
  bool shaped = false;
  ButtonFeed source;  // a button or the wheel
  MouseButton button = MouseButton::Left;
  int32_t speed = 0;  // pixels or notches a second
};

// One mode's key and mouse rows.
struct KeyFeeds {
  std::array<KeyFeed, kMaxKeyRows> keys{};
  std::array<MouseFeed, kMaxMouseRows> mice{};
  std::array<PreparedResponse, kMaxMouseRows> responses{};
  bool any = false;  // some row is set
};

// Whether a key row is fed alike by two plans (the caller compares the devices and the actions).
inline bool SameKeyFeed(const KeyFeed& a, const KeyFeed& b) {
  const ButtonFeed& x = a.source;
  const ButtonFeed& y = b.source;
  return a.set == b.set && x.source.element == y.source.element &&
         x.zoneThreshold == y.zoneThreshold && x.zone == y.zone && x.zoneAbove == y.zoneAbove &&
         a.behaviour.kind == b.behaviour.kind &&
         a.behaviour.microseconds == b.behaviour.microseconds && a.repeatUs == b.repeatUs &&
         a.macro == b.macro && a.count == b.count;
}

}  // namespace zevra
