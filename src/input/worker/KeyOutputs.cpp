/*
 * Turns the key and mouse rows of a mix plan into output events for a keyboard and mouse port.
 * Follow fits the rows to a plan and mode, Step reads their sources and presses or releases
 * through HeldKeys, and Send hands the queued events to the port. The rows share one set of press
 * counts, so a key held by two rows goes down once and up once. Follow has to come before Step
 * with the same plan, because the rows keep indices into that plan's action pool. A press can
 * outlive its plan as a kept one, until its old source lets go.
 */
#include "input/worker/KeyOutputs.h"

#include <cmath>

namespace zevra {
namespace {

constexpr int64_t kMicrosecondsPerSecondHere = 1000000;
// Motion after a stall moves no further than this much of a second's worth.
constexpr int64_t kLongestMotionStepUs = 100000;
constexpr double kHalfAxis = 16384.0;  // the centre of an axis, and half its range

// Mixes each action's kind, key and wait into one number, by which FollowKey sees that a row's
// actions changed. Their place in the pool is left out, so the same actions moved elsewhere give
// the same hash.
uint32_t HashActions(const MixPlan& plan, const KeyFeed& feed) {
  uint32_t hash = 2166136261u;
  for (int32_t i = 0; i < feed.count; ++i) {
    const int32_t at = feed.first + i;
    if (!Below(at, kMaxPlanKeyActions)) break;
    const KeyAction& action = plan.keyActions[at];
    const uint32_t word = static_cast<uint32_t>(action.kind) | (uint32_t{action.key.vk} << 8) |
                          (uint32_t{action.key.scan} << 16) | (action.key.extended ? 1u << 24 : 0);
    hash = (hash ^ word) * 16777619u;
    hash = (hash ^ static_cast<uint32_t>(action.waitUs)) * 16777619u;
  }
  return hash;
}

const SourceDevice* DeviceOf(const PlanSources& sources, int32_t at) {
  return Below(at, sources.count) && at < kMaxSourceJoysticks ? sources.devices[at] : nullptr;
}

// Finds where a plan lists a device, by its pointer, since the same controller may have another
// index in the next plan.
int32_t PositionOf(const PlanSources& sources, const SourceDevice* device) {
  for (int32_t i = 0; i < sources.count && i < kMaxSourceJoysticks; ++i) {
    if (sources.devices[i] == device) return i;
  }
  return kNone;
}

// A row's source as read now, released while it reads nothing; `away` when its controller went.
bool RowPressed(const SourceReadings& readings, const ButtonFeed& feed, bool was, bool& away) {
  const JoystickState* source = FeedSource(readings, readings.count, feed.source);
  away = source == nullptr && Away(readings, readings.count, feed.source, feed.named);
  return source != nullptr && SourcePressed(*source, feed, was);
}

}  // namespace

// ----- HeldKeys

void HeldKeys::Emit(const OutputEvent& event) {
  // A full queue goes out at once through the port kept from the last KeyOutputs::Send, which
  // makes room and keeps the events in order. A refusal here is remembered until that method
  // reports it.
  if (pendingCount_ == kPendingEvents && overflow_ != nullptr) {
    refused_ = !Send(*overflow_) || refused_;
  }
  if (pendingCount_ < kPendingEvents) pending_[pendingCount_++] = event;
}

void HeldKeys::List(HeldOutputs& held) const {
  held = HeldOutputs{};
  // held_ counts the distinct keys and buttons that are down, so zero spares the scan.
  if (held_ == 0) return;
  for (size_t i = 0; i < counts_.size() && held.keyCount < kSnapshotHeldKeys; ++i) {
    if (counts_[i] != 0) held.keys[static_cast<size_t>(held.keyCount++)] = codes_[i];
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    if (buttons_[static_cast<size_t>(b)] != 0) held.buttons |= static_cast<uint8_t>(1u << b);
  }
}

// Counts the presses of a key across rows: only the step from 0 to 1 sends a down event, and in
// Release only the step from 1 to 0 sends an up. Two rows on one key take the count through 1, 2,
// 1, 0 with two events in all.
void HeldKeys::Press(KeyCode key) {
  if (!key.IsSet()) return;
  uint8_t& count = counts_[Index(key)];
  if (count == UINT8_MAX) return;
  if (count++ != 0) return;
  codes_[Index(key)] = key;
  ++held_;
  OutputEvent event;
  event.kind = OutputEventKind::KeyDown;
  event.key = key;
  Emit(event);
}

void HeldKeys::Release(KeyCode key) {
  if (!key.IsSet()) return;
  uint8_t& count = counts_[Index(key)];
  if (count == 0 || --count != 0) return;
  --held_;
  OutputEvent event;
  event.kind = OutputEventKind::KeyUp;
  // The up event carries the code stored at the press, so it matches the down event that was sent.
  event.key = codes_[Index(key)];
  Emit(event);
}

void HeldKeys::PressButton(MouseButton button) {
  uint8_t& count = buttons_[static_cast<int>(button) % kMouseButtonCount];
  if (count == UINT8_MAX || count++ != 0) return;
  ++held_;
  OutputEvent event;
  event.kind = OutputEventKind::ButtonDown;
  event.button = button;
  Emit(event);
}

void HeldKeys::ReleaseButton(MouseButton button) {
  uint8_t& count = buttons_[static_cast<int>(button) % kMouseButtonCount];
  if (count == 0 || --count != 0) return;
  --held_;
  OutputEvent event;
  event.kind = OutputEventKind::ButtonUp;
  event.button = button;
  Emit(event);
}

void HeldKeys::Move(int32_t dx, int32_t dy) {
  if (dx == 0 && dy == 0) return;
  OutputEvent event;
  event.kind = OutputEventKind::Move;
  event.dx = dx;
  event.dy = dy;
  Emit(event);
}

void HeldKeys::Wheel(int32_t notches) {
  if (notches == 0) return;
  OutputEvent event;
  event.kind = OutputEventKind::Wheel;
  event.notches = notches;
  Emit(event);
}

void HeldKeys::ReleaseAll() {
  for (int i = 0; i < static_cast<int>(counts_.size()); ++i) {
    if (counts_[i] == 0) continue;
    // A count of 1 makes the next call the last release, so a key held by three rows still sends
    // one up event.
    counts_[i] = 1;
    Release(codes_[i]);
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    if (buttons_[b] == 0) continue;
    buttons_[b] = 1;
    ReleaseButton(static_cast<MouseButton>(b));
  }
}

bool HeldKeys::Send(KeyboardMousePort& port) {
  if (pendingCount_ == 0) return true;
  const int32_t count = pendingCount_;
  // Emptied before the port answers: events it refuses are dropped, not sent again on the next
  // tick.
  pendingCount_ = 0;
  return port.Send(pending_.data(), count) >= count;
}

// ----- KeyOutputs

void KeyOutputs::PressOf(KeyRowState& row, KeyCode key) {
  // A key that does not fit the row's list is not pressed at all, since LetGoRow releases only
  // what is listed.
  if (row.downCount >= KeyRowState::kMostDown) return;
  for (int i = 0; i < row.downCount; ++i) {
    if (row.down[i] == key) return;  // a macro's second press of a key it holds
  }
  row.down[row.downCount++] = key;
  held_.Press(key);
}

// Releases a key only if this row holds it, so a macro's stray up cannot take away another row's
// press. Closing the gap keeps the list in the order of pressing.
void KeyOutputs::ReleaseOf(KeyRowState& row, KeyCode key) {
  for (int i = 0; i < row.downCount; ++i) {
    if (row.down[i] != key) continue;
    for (int j = i; j + 1 < row.downCount; ++j) row.down[j] = row.down[j + 1];
    --row.downCount;
    held_.Release(key);
    return;
  }
}

// Lets go in the reverse order of pressing: keys pressed as A, B, C are released as C, B, A.
void KeyOutputs::LetGoRow(KeyRowState& row) {
  while (row.downCount > 0) held_.Release(row.down[--row.downCount]);
  row.playing = false;
}

void KeyOutputs::FollowKey(const MixPlan& plan, const KeyFeed& feed, KeyRowState& row) {
  const SourceDevice* device = DeviceOf(plan.sources, feed.source.source.joyIndex);
  const uint32_t hash = HashActions(plan, feed);
  if (SameKeyFeed(row.feed, feed) && row.device == device && row.actionsHash == hash) {
    // The step index moves with the pool: with the old actions from 10, the new ones from 40 and
    // the next step at 13, it becomes 43.
    row.next += feed.first - row.feed.first;  // a macro under way reads on in the new pool
    row.feed = feed;
    return;
  }
  KeyRowState next;
  next.feed = feed;
  next.device = device;
  next.actionsHash = hash;
  // A source not yet let go since ReleaseAll must still be let go first, whatever the row feeds
  // now.
  next.waitRelease = row.waitRelease;
  // What the row holds on the source it was pressed with stays held until that source lets go,
  // while the new plan still reads its controller.
  if (row.kept) {
    const int32_t at = PositionOf(plan.sources, row.keptDevice);
    if (at != kNone) {
      next.kept = true;
      next.keptOn = row.keptOn;
      next.keptOn.source.joyIndex = at;
      next.keptDevice = row.keptDevice;
      next.keptDown = row.keptDown;
      next.keptCount = row.keptCount;
    } else {
      for (int i = row.keptCount - 1; i >= 0; --i) held_.Release(row.keptDown[i]);
    }
  } else if (row.downCount > 0 && !row.playing && row.device != nullptr) {
    const int32_t at = PositionOf(plan.sources, row.device);
    if (at != kNone) {
      next.kept = true;
      next.keptOn = row.feed.source;
      next.keptOn.source.joyIndex = at;
      next.keptDevice = row.device;
      next.keptDown = row.down;
      next.keptCount = row.downCount;
      // The keys now belong to the new row's kept list; emptying this one stops LetGoRow below
      // from releasing them.
      row.downCount = 0;
    }
  }
  LetGoRow(row);  // a macro under way, or a chord whose controller is no longer read
  row = next;
}

void KeyOutputs::FollowMouse(const MixPlan& plan, const KeyFeeds& feeds, int m) {
  const MouseFeed& feed = feeds.mice[m];
  MouseRowState& row = mice_[m];
  const bool moves = feed.action == MouseAction::MoveX || feed.action == MouseAction::MoveY;
  const SourceDevice* device =
      DeviceOf(plan.sources, moves ? feed.axis.joyIndex : feed.source.source.joyIndex);
  // The controller's index is not compared, as the same device may be listed elsewhere in the new
  // plan. An alike row takes the new index along with the feed and keeps its state.
  const bool alike = row.feed.action == feed.action && row.feed.speed == feed.speed &&
                     row.feed.button == feed.button && row.feed.axis.element == feed.axis.element &&
                     row.feed.source.source.element == feed.source.source.element &&
                     row.feed.source.zone == feed.source.zone &&
                     row.feed.source.zoneThreshold == feed.source.zoneThreshold &&
                     row.device == device;
  if (alike) {
    row.feed = feed;
    return;
  }
  MouseRowState next;
  next.feed = feed;
  next.device = device;
  next.waitRelease = row.waitRelease;
  if (row.kept || row.buttonDown) {
    const SourceDevice* pressedOn = row.kept ? row.keptDevice : row.device;
    const int32_t at = PositionOf(plan.sources, pressedOn);
    if (at != kNone && pressedOn != nullptr) {
      next.kept = true;
      next.keptOn = row.kept ? row.keptOn : row.feed.source;
      next.keptOn.source.joyIndex = at;
      next.keptDevice = pressedOn;
      // The button that went down is carried over, so that the later release names it even when
      // the new feed has another one.
      next.button = row.button;
    } else {
      held_.ReleaseButton(row.button);
    }
  }
  row = next;
}

void KeyOutputs::Follow(const MixPlan& plan, int32_t mode) {
  // ReleaseAll also forgets the plan and mode followed, so the check below does not return early
  // and the rows are set up anew.
  if (restart_) {
    ReleaseAll();
    restart_ = false;
  }
  if (plan.publication == publication_ && mode == mode_) return;
  publication_ = plan.publication;
  mode_ = mode;
  const KeyFeeds& feeds = plan.Keys(mode);
  followedAny_ = plan.keyRows && feeds.any;
  for (int k = 0; k < kMaxKeyRows; ++k) FollowKey(plan, feeds.keys[k], keys_[k]);
  for (int m = 0; m < kMaxMouseRows; ++m) FollowMouse(plan, feeds, m);
}

void KeyOutputs::StepKey(const SourceReadings& readings, const MixPlan& plan, KeyRowState& row,
                         int64_t now, int64_t& due) {
  if (row.kept) {
    if (FeedPressed(readings, row.keptOn, true)) return;  // the new row waits for the let-go
    for (int i = row.keptCount - 1; i >= 0; --i) held_.Release(row.keptDown[i]);
    row.kept = false;
    row.keptCount = 0;
  }
  const KeyFeed& feed = row.feed;
  if (!feed.set) return;
  bool away = false;
  const bool timed = feed.behaviour.kind != BehaviourKind::Normal;
  // A timed row's previous source state lives in its behaviour, a plain row's in the row itself.
  const bool source =
      RowPressed(readings, feed.source, timed ? row.behaviour.sourceWas : row.sourceWas, away);
  if (away) {
    // Its controller went: everything it holds lets go at once, and it starts anew.
    LetGoRow(row);
    row.behaviour = {};
    row.repeat = {};
    row.sourceWas = false;
    row.pressedWas = false;
    return;
  }
  row.sourceWas = source;
  // After ReleaseAll a source that is still pressed does nothing until it has been seen released
  // once; otherwise the keys would go straight down again.
  if (row.waitRelease) {
    if (source) return;
    row.waitRelease = false;
  }
  bool pressed = timed ? StepBehaviour(feed.behaviour, source, now, row.behaviour, due) : source;
  // The repeat has a state of its own and is fed the behaviour's result, not the raw source.
  if (feed.repeatUs > 0) {
    pressed = StepBehaviour({BehaviourKind::Turbo, feed.repeatUs}, pressed, now, row.repeat, due);
  }
  const bool rose = pressed && !row.pressedWas;
  row.pressedWas = pressed;
  const int32_t end = feed.first + feed.count;
  // A chord follows the press directly: the empty list lets it go down once, and the keys stay
  // down until the press ends.
  if (!feed.macro) {
    if (pressed && row.downCount == 0) {
      for (int32_t at = feed.first; at < end && Below(at, kMaxPlanKeyActions); ++at) {
        PressOf(row, plan.keyActions[at].key);
      }
    } else if (!pressed && row.downCount > 0) {
      LetGoRow(row);
    }
    return;
  }
  // A macro starts on the rise of a press and then plays to its end, even when the source is let
  // go. A new rise while it plays is ignored.
  if (rose && !row.playing) {
    row.playing = true;
    row.next = feed.first;
    row.nextAt = now;
  }
  // Runs all the steps that are due in one tick, until a wait moves nextAt ahead of now. A wait of
  // 20000 met in a tick at 1300 makes the next step due at 21300. A wait at the end delays the
  // final letting go.
  while (row.playing && now >= row.nextAt) {
    if (row.next >= end || !Below(row.next, kMaxPlanKeyActions)) {
      LetGoRow(row);  // the builder let go of everything at its end; nothing stays held
      break;
    }
    const KeyAction& action = plan.keyActions[row.next++];
    switch (action.kind) {
      case KeyActionKind::Down:
        PressOf(row, action.key);
        break;
      case KeyActionKind::Up:
        ReleaseOf(row, action.key);
        break;
      case KeyActionKind::Wait:
        // From this tick, when the step before went out: a late tick never shortens a wait.
        row.nextAt = now + action.waitUs;
        break;
    }
  }
  // Only ever lowers due, which all the rows share, so the earliest time asked for wins.
  if (row.playing && row.nextAt < due) due = row.nextAt;
}

void KeyOutputs::StepMouse(const SourceReadings& readings, const KeyFeeds& feeds, int m,
                           int64_t now, int64_t& due, int32_t& dx, int32_t& dy) {
  MouseRowState& row = mice_[m];
  const MouseFeed& feed = row.feed;
  if (row.kept) {
    if (FeedPressed(readings, row.keptOn, true)) return;
    held_.ReleaseButton(row.button);
    row.kept = false;
  }
  switch (feed.action) {
    case MouseAction::None:
      return;
    case MouseAction::MoveX:
    case MouseAction::MoveY: {
      const JoystickState* source = FeedSource(readings, readings.count, feed.axis);
      if (source == nullptr) {
        // The fraction left over is dropped, so it does not add to the motion when the controller
        // reads again.
        row.carry = 0;
        return;
      }
      int32_t value = source->axes[feed.axis.element & kAxisMask];
      if (feed.shaped) value = ShapeAxisValue(feeds.responses[m], value);
      // Maps the axis to -1 to 1 around its centre: 24576 gives 0.5. The clamp below holds values
      // outside the range at full speed.
      double deflection = (value - kHalfAxis) / kHalfAxis;
      deflection = deflection > 1 ? 1 : deflection < -1 ? -1 : deflection;
      int64_t step = now - lastMotionAt_;
      step = step < 0 ? 0 : step > kLongestMotionStepUs ? kLongestMotionStepUs : step;
      // The speed is in units a second: 500 at a deflection of 0.5 over 10000 microseconds adds
      // 2.5. Two units go out now and 0.5 stays in carry, so the next such tick moves 3 and slow
      // motion is not lost to rounding.
      row.carry += feed.speed * deflection * static_cast<double>(step) /
                   static_cast<double>(kMicrosecondsPerSecondHere);
      const double whole = std::trunc(row.carry);
      row.carry -= whole;
      (feed.action == MouseAction::MoveX ? dx : dy) += static_cast<int32_t>(whole);
      return;
    }
    case MouseAction::Button: {
      bool away = false;
      // A source that reads nothing counts as released, so a button held on it goes up.
      const bool pressed = RowPressed(readings, feed.source, row.sourceWas, away);
      row.sourceWas = pressed;
      if (row.waitRelease) {
        if (pressed) return;
        row.waitRelease = false;
      }
      if (pressed && !row.buttonDown) {
        held_.PressButton(feed.button);
        row.button = feed.button;
        row.buttonDown = true;
      } else if (!pressed && row.buttonDown) {
        held_.ReleaseButton(row.button);
        row.buttonDown = false;
      }
      return;
    }
    case MouseAction::WheelUp:
    case MouseAction::WheelDown: {
      bool away = false;
      const bool pressed = RowPressed(readings, feed.source, row.sourceWas, away);
      const bool rose = pressed && !row.sourceWas;
      row.sourceWas = pressed;
      if (row.waitRelease) {
        if (pressed) return;
        row.waitRelease = false;
      }
      // The speed is the divisor below, so zero must leave here.
      if (!pressed || feed.speed <= 0) return;
      const int64_t period = kMicrosecondsPerSecondHere / feed.speed;
      // The first notch comes at once, the later ones a period apart. At speed 20 the period is
      // 50000: after a press at 0, a tick at 120000 sends the two notches due at 50000 and 100000,
      // and the next is due at 150000.
      if (rose) row.nextNotchAt = now;
      int32_t notches = 0;
      // At most 100 notches go out in a tick; those still due wait for the next one.
      while (now >= row.nextNotchAt && notches < 100) {
        ++notches;
        row.nextNotchAt += period;
      }
      if (notches > 0) held_.Wheel(feed.action == MouseAction::WheelUp ? notches : -notches);
      if (row.nextNotchAt < due) due = row.nextNotchAt;
      return;
    }
  }
}

void KeyOutputs::Step(const SourceReadings& readings, const MixPlan& plan, int64_t now,
                      int64_t& due) {
  // A row without a feed is still stepped while it keeps an earlier press, or its keys would never
  // be released.
  for (KeyRowState& row : keys_) {
    if (row.feed.set || row.kept || row.downCount > 0) StepKey(readings, plan, row, now, due);
  }
  int32_t dx = 0;
  int32_t dy = 0;
  const KeyFeeds& feeds = plan.Keys(mode_);
  for (int m = 0; m < kMaxMouseRows; ++m) StepMouse(readings, feeds, m, now, due, dx, dy);
  // Set after all the mouse rows, so that they measure the same time, and on every step, so that
  // time at rest adds no motion later.
  lastMotionAt_ = now;
  held_.Move(dx, dy);
}

// Clears the rows without releasing key by key, since the shared counts already know everything
// that is down. Kept presses and macros under way end here too.
void KeyOutputs::ReleaseAll() {
  for (KeyRowState& row : keys_) {
    row = KeyRowState{};
    row.waitRelease = true;
  }
  for (MouseRowState& row : mice_) {
    row = MouseRowState{};
    row.waitRelease = true;
  }
  held_.ReleaseAll();
  publication_ = 0;
  mode_ = -1;
  followedAny_ = false;
}

void KeyOutputs::Send(KeyboardMousePort& port, WindowPostPort& window) {
  held_.overflow_ = &port;
  // Counts refusals met while the queue overflowed during the tick as well as those of this last
  // batch.
  const bool taken = held_.Send(port) && !held_.refused_;
  held_.refused_ = false;
  // The flag is set at the first refusal, so a port that refuses every tick does not post a notice
  // each time.
  if (taken || refusalSaid_) return;
  refusalSaid_ = true;
  if (window.IsAvailable()) window.Post(WindowNotice::KeysRefused, 0);
}

}  // namespace zevra
