/*
 * Turns each mode's key and mouse rows into feeds, and what the key rows send into a flat list of
 * actions. All modes share the one action pool in the plan, and a feed refers to its part by first
 * and count. BuildKeyFeeds empties the pool and then goes through the modes in order, so earlier
 * modes and rows get room first when it runs short.
 */
#include "mapping/KeyPlanBuilder.h"

#include <algorithm>
#include <vector>

#include "mapping/MixPlanBuilder.h"

namespace zevra {
namespace {

// A full pool is left as it was; the caller has to undo the actions it had already added for the
// same row.
bool Add(MixPlan& plan, KeyActionKind kind, KeyCode key, int32_t waitUs = 0) {
  if (plan.keyActionCount >= kMaxPlanKeyActions) return false;
  plan.keyActions[plan.keyActionCount++] = {kind, key, waitUs};
  return true;
}

constexpr int32_t kMicrosecondsPerMsHere = 1000;

// One mode's rows: their sources fed as a joystick's rows are, then what each sends.
void BuildModeKeyFeeds(const KeyRowTable& table, MixPlan& plan, KeyFeeds& feeds) {
  feeds = KeyFeeds{};
  JoystickFeed joystick;
  std::array<PreparedResponse, kAxisSlotCount> responses{};
  for (int t = 0; t < kMaxKeyRows / kButtonSlotCount; ++t) {
    BuildJoystickFeed(table.sources[t], joystick, responses);
    for (int b = 0; b < kButtonSlotCount; ++b) {
      // Rows are numbered straight through the tables, so with 16 buttons a table, button 2 of
      // table 1 is key row 18.
      const int k = t * kButtonSlotCount + b;
      const KeyRow& row = table.keys[k];
      KeyFeed& feed = feeds.keys[k];
      if (!row.sends.IsSet() || !joystick.buttons[b].named) continue;
      feed.source = joystick.buttons[b];
      feed.source.timed = false;
      feed.behaviour = joystick.behaviours[b];
      feed.repeatUs = row.repeatMs * kMicrosecondsPerMsHere;
      feed.macro = row.sends.IsMacro();
      // The source is already filled in when this fails, so set, raised only afterwards, is what
      // marks a feed as usable.
      if (!AddKeyActions(row.sends, plan, feed)) continue;
      feed.set = true;
      feeds.any = true;
    }
  }
  // The last table holds the mouse rows' sources; joystick and responses are reused for it, as the
  // key rows are done with them.
  BuildJoystickFeed(table.sources.back(), joystick, responses);
  for (int m = 0; m < kMaxMouseRows; ++m) {
    const MouseRow& row = table.mice[m];
    MouseFeed& feed = feeds.mice[m];
    if (row.action == MouseAction::None) continue;
    if (row.Moves()) {
      if (!joystick.axes[m].named) continue;
      feed.axis = joystick.axes[m].source;
      feed.axisNamed = true;
      feed.shaped = joystick.axes[m].shaped;
      if (feed.shaped) feeds.responses[m] = responses[m];
    } else {
      if (!joystick.buttons[m].named) continue;
      feed.source = joystick.buttons[m];
      feed.source.timed = false;
    }
    feed.action = row.action;
    feed.button = row.button;
    feed.speed = row.speed;
    feeds.any = true;
  }
}

}  // namespace

bool AddKeyActions(const KeySends& sends, MixPlan& plan, KeyFeed& feed) {
  const int32_t start = plan.keyActionCount;
  feed.first = start;
  feed.count = 0;
  bool room = true;
  // Taking the count back to start drops a half-added row, so no key goes down without its later
  // up, and the space is free for the next row.
  const auto fail = [&] {
    plan.keyActionCount = start;
    return false;
  };
  if (!sends.IsMacro()) {
    for (int i = 0; i < sends.chord.count && i < kMaxChordKeys; ++i) {
      room = room && Add(plan, KeyActionKind::Down, sends.chord.keys[i]);
    }
    if (!room) return fail();
    feed.count = plan.keyActionCount - start;
    return true;
  }
  // The keys the macro holds now, in the order pressed, to let go at its end.
  std::vector<KeyCode> held;
  // A key pressed twice is kept once, so it gets a single up at the end.
  const auto hold = [&](KeyCode key) {
    if (std::find(held.begin(), held.end(), key) == held.end()) held.push_back(key);
  };
  const auto letGo = [&](KeyCode key) {
    const auto at = std::find(held.begin(), held.end(), key);
    if (at != held.end()) held.erase(at);
  };
  for (const MacroStep& step : sends.macro) {
    switch (step.kind) {
      case MacroStepKind::Tap:
        for (int i = 0; i < step.chord.count && i < kMaxChordKeys; ++i) {
          room = room && Add(plan, KeyActionKind::Down, step.chord.keys[i]);
        }
        room = room && Add(plan, KeyActionKind::Wait, {}, kTapHoldMs * kMicrosecondsPerMsHere);
        for (int i = step.chord.count - 1; i >= 0; --i) {
          room = room && Add(plan, KeyActionKind::Up, step.chord.keys[i]);
        }
        break;
      case MacroStepKind::Press:
        room = room && Add(plan, KeyActionKind::Down, step.chord.keys[0]);
        hold(step.chord.keys[0]);
        break;
      case MacroStepKind::Release:
        room = room && Add(plan, KeyActionKind::Up, step.chord.keys[0]);
        letGo(step.chord.keys[0]);
        break;
      case MacroStepKind::Wait:
        room = room && Add(plan, KeyActionKind::Wait, {}, step.ms * kMicrosecondsPerMsHere);
        break;
    }
  }
  for (auto key = held.rbegin(); key != held.rend(); ++key) {
    room = room && Add(plan, KeyActionKind::Up, *key);
  }
  if (!room) return fail();
  feed.count = plan.keyActionCount - start;
  return true;
}

void BuildKeyFeeds(const SetupRows& rows, MixPlan& plan) {
  plan.keyActionCount = 0;
  plan.keyRows = false;
  for (int32_t mode = 0; mode < plan.modeCount && mode < kMaxModeCount; ++mode) {
    BuildModeKeyFeeds(rows.KeysOf(mode), plan, plan.keyFeeds[mode]);
    plan.keyRows = plan.keyRows || plan.keyFeeds[mode].any;
  }
}

}  // namespace zevra
