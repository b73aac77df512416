// What the worker keeps of the key and mouse rows between ticks and how it steps them: each row's
// behaviour, repeat, chord held and macro under way, the pointer's sub-pixel motion, and every key
// and mouse button ZevraMix holds down (its own presses only, counted, so that two rows on one key
// let it go when the last one does). Each tick's events go out in one send after the records'.
#pragma once

#include <array>
#include <cstdint>

#include "input/InputSnapshot.h"
#include "input/KeyFeeds.h"
#include "input/MixPlan.h"
#include "input/worker/SourceReadings.h"
#include "platform/KeyboardMousePort.h"
#include "platform/WindowPostPort.h"

namespace zevra {

// Every key and mouse button held down by ZevraMix, and the events of this tick not sent yet.
class HeldKeys {
 public:
  // A key pressed; its down is sent when no row held it already.
  void Press(KeyCode key);
  // A key let go; its up is sent when no other row holds it. Nothing for one not held.
  void Release(KeyCode key);
  void PressButton(MouseButton button);
  void ReleaseButton(MouseButton button);
  void Move(int32_t dx, int32_t dy);
  void Wheel(int32_t notches);
  // An up for every key and mouse button held.
  void ReleaseAll();
  bool Holds(KeyCode key) const { return counts_[Index(key)] != 0; }
  bool HoldsButton(MouseButton button) const {
    return buttons_[static_cast<int>(button) % kMouseButtonCount] != 0;
  }
  bool HoldsAny() const { return held_ != 0; }
  // What is held now, for the monitor: the first keys that fit, and the mouse buttons.
  void List(HeldOutputs& held) const;

  // The events gathered, sent in one call; false when the system took fewer than given.
  bool Send(KeyboardMousePort& port);
  int32_t PendingCount() const { return pendingCount_; }
  const OutputEvent* Pending() const { return pending_.data(); }
  void DropPending() { pendingCount_ = 0; }

 private:
  static int Index(KeyCode key) { return key.vk | (key.extended ? 0x100 : 0); }
  void Emit(const OutputEvent& event);

  static constexpr int kPendingEvents = 128;
  std::array<uint8_t, 0x200> counts_{};
  std::array<KeyCode, 0x200> codes_{};
  std::array<uint8_t, kMouseButtonCount> buttons_{};
  int32_t held_ = 0;
  std::array<OutputEvent, kPendingEvents> pending_{};
  int32_t pendingCount_ = 0;
  // Events past a full buffer are sent at once by the caller's port, set for the tick.
  KeyboardMousePort* overflow_ = nullptr;
  bool refused_ = false;
  friend class KeyOutputs;
};

struct KeyRowState {
  KeyFeed feed;  // as followed
  uint32_t actionsHash = 0;
  const SourceDevice* device = nullptr;
  BehaviourState behaviour;
  BehaviourState repeat;
  bool sourceWas = false;  // an untimed zone's hysteresis
  bool pressedWas = false;
  // After everything was let go (a load, a sleep): nothing is pressed again until the source has
  // read released once.
  bool waitRelease = false;
  // The keys this row holds down now (its chord's, or its macro's so far), in the order pressed.
  static constexpr int kMostDown = 16;
  std::array<KeyCode, kMostDown> down{};
  int32_t downCount = 0;
  // A macro under way: its next action and when it is due.
  bool playing = false;
  int32_t next = 0;
  int64_t nextAt = 0;
  // A chord held across a switch on the source it was pressed with, until that lets go.
  bool kept = false;
  ButtonFeed keptOn;
  const SourceDevice* keptDevice = nullptr;
  std::array<KeyCode, kMostDown> keptDown{};
  int32_t keptCount = 0;
};

struct MouseRowState {
  MouseFeed feed;
  const SourceDevice* device = nullptr;
  bool sourceWas = false;
  bool waitRelease = false;  // as a key row's
  bool buttonDown = false;
  MouseButton button = MouseButton::Left;
  int64_t nextNotchAt = 0;
  double carry = 0;
  // A button held across a switch on the source it was pressed with, until that lets go.
  bool kept = false;
  ButtonFeed keptOn;
  const SourceDevice* keptDevice = nullptr;
};

// The key and mouse rows' part of the worker's state.
class KeyOutputs {
 public:
  // The rows of the plan's mode `mode` become the ones stepped, when the plan or the mode
  // changed: a row fed alike keeps its state; one that holds a chord or a mouse button keeps it
  // on the source it was pressed with until that lets go (the new row then steps from there);
  // a macro under way on a row fed otherwise stops and lets go of what it holds.
  void Follow(const MixPlan& plan, int32_t mode);
  // Steps every row at `now`; `due` is lowered to the next time a row acts by itself.
  void Step(const SourceReadings& readings, const MixPlan& plan, int64_t now, int64_t& due);
  // Everything held let go, every row's state anew (a load, a sleep, the end).
  void ReleaseAll();
  // This tick's events to the port; the first refusal is told to the window once.
  void Send(KeyboardMousePort& port, WindowPostPort& window);
  // A load: every row is let go and starts anew at the next follow.
  void Restart() { restart_ = true; }

  // Nothing to step: the rows followed are none and nothing is held.
  bool Idle() const { return !followedAny_ && !held_.HoldsAny(); }
  const HeldKeys& Held() const { return held_; }
  HeldKeys& Held() { return held_; }

 private:
  void FollowKey(const MixPlan& plan, const KeyFeed& feed, KeyRowState& row);
  void FollowMouse(const MixPlan& plan, const KeyFeeds& feeds, int m);
  void StepKey(const SourceReadings& readings, const MixPlan& plan, KeyRowState& row, int64_t now,
               int64_t& due);
  void StepMouse(const SourceReadings& readings, const KeyFeeds& feeds, int m, int64_t now,
                 int64_t& due, int32_t& dx, int32_t& dy);
  void PressOf(KeyRowState& row, KeyCode key);
  void ReleaseOf(KeyRowState& row, KeyCode key);
  void LetGoRow(KeyRowState& row);

  std::array<KeyRowState, kMaxKeyRows> keys_{};
  std::array<MouseRowState, kMaxMouseRows> mice_{};
  HeldKeys held_;
  uint32_t publication_ = 0;
  int32_t mode_ = -1;
  int64_t lastMotionAt_ = 0;
  bool restart_ = false;
  bool refusalSaid_ = false;
  bool followedAny_ = false;
};

}  // namespace zevra
