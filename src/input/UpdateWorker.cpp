#include "input/UpdateWorker.h"

#include <cstdint>

#include "input/CombinedSources.h"
#include "input/SteadyClock.h"
#include "input/UpdateInterval.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// True for an index from 0 to below the limit; one unsigned comparison covers both ends.
constexpr bool Below(int32_t index, int32_t limit) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(limit);
}

// The source state a feed reads, or null when it reads none (a feed without an element has no
// joystick either). The joystick's index is checked against the sources read, and every element
// index is masked to its array when it is read, so a plan can never read outside them.
const JoystickState* FeedSource(const WorkerSources& sources, int32_t listed,
                                const SourceElement& source) {
  if (!Below(source.joyIndex, listed) || sources.resting[source.joyIndex]) return nullptr;
  return &sources.states[source.joyIndex];
}

constexpr int32_t kAxisMask = kSourceAxisCount - 1;
static_assert((kSourceAxisCount & kAxisMask) == 0, "the mask needs a power of two");

// A state that reads as nothing moved: axes and hats centred, no button pressed.
JoystickState CentredState() {
  JoystickState state{};
  for (int32_t& axis : state.axes) axis = kAxisCentre;
  for (uint32_t& pov : state.pov) pov = 0xFFFFFFFF;
  return state;
}

// The plan's devices become the ones read; a device read before keeps its state.
void FollowSources(WorkerSources& read, const PlanSources& plan) {
  std::array<JoystickState, kMaxSourceJoysticks> states{};
  const int32_t count = plan.count < 0                     ? 0
                        : plan.count > kMaxSourceJoysticks ? kMaxSourceJoysticks
                                                           : plan.count;
  for (int32_t i = 0; i < count; ++i) {
    states[i] = CentredState();
    for (int32_t j = 0; j < read.count; ++j) {
      if (read.devices[j] == plan.devices[i]) states[i] = read.states[j];
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    read.devices[i] = plan.devices[i];
    read.events[i] = plan.events[i];
    read.states[i] = states[i];
    read.lost[i] = false;
    read.resting[i] = false;
  }
  read.restDue = kNoDeadline;
  read.count = count;
  read.listing = plan.listing;
}

// After the devices are followed: the window may release those left out.
void Followed(UpdateWorkerContext& context) {
  context.followedListing.store(context.read.listing, std::memory_order_release);
}

// Buttons held on the feed they were pressed with: one held already stays so across any plan;
// with a plan that keeps held buttons (a switch), so does each button pressed now and fed
// otherwise by it. Either only as long as the new plan still reads that feed's controller. A timed
// row's press is its behaviour's own and is not held.
void HoldPressedButtons(const JoystickBehaviours& before, JoystickBehaviours& next,
                        const PlanSources& planSources, const VirtualJoystickState& state,
                        bool holdNewPresses) {
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (state.Button(slot) == 0) continue;
    const bool wasHeld = ((before.heldMask >> slot) & 1u) != 0;
    if (!wasHeld && !holdNewPresses) continue;
    const ButtonFeed& was = wasHeld ? before.held[slot] : before.feed.buttons[slot];
    const SourceDevice* device = wasHeld ? before.heldDevices[slot] : before.devices[slot];
    if (device == nullptr || was.timed) continue;
    if (!wasHeld && device == next.devices[slot] && SameButtonFeed(before.feed, next.feed, slot)) {
      continue;
    }
    int32_t at = kNone;
    for (int32_t i = 0; i < planSources.count && i < kMaxSourceJoysticks; ++i) {
      if (planSources.devices[i] == device) at = i;
    }
    if (at == kNone) continue;
    next.held[slot] = was;
    next.held[slot].source.joyIndex = at;
    next.heldDevices[slot] = device;
    next.heldMask |= 1u << slot;
  }
}

// A switch of set-ups: what the new set-up feeds nothing goes to rest (an axis centred, a button
// not held released), so that nothing of the old set-up stays on.
void RestUnfed(const JoystickFeed& joystick, uint32_t heldMask, VirtualJoystickState& state) {
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    if (joystick.axes[slot].source.joyIndex == kNone) state.SetAxis(slot, kAxisCentre);
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const bool held = ((heldMask >> slot) & 1u) != 0;
    if (!held && joystick.buttons[slot].source.joyIndex == kNone) state.SetButton(slot, 0);
  }
}

// Whether a button feed's source presses it now: a zone lets go with hysteresis (`was`), and a
// lost controller or one no longer read lets go. For a held button and a change's source.
bool SourcePressed(const WorkerSources& sources, const ButtonFeed& feed, bool was) {
  const int32_t at = feed.source.joyIndex;
  if (!Below(at, sources.count) || sources.lost[at]) return false;
  const JoystickState& source = sources.states[at];
  const int32_t element = feed.source.element;
  return feed.zone ? ZonePressed(source.axes[element & kAxisMask], feed.zoneThreshold,
                                 feed.zoneAbove, was)
                   : ChoicePressed(source, element);
}

// A joystick's behaviours on its next feed: each row fed alike keeps its state, and with
// keepHeld (a switch of set-ups or of modes) each pressed button fed otherwise is held on the feed
// it was pressed with, and what the new feed feeds nothing goes to rest.
void FollowFeed(const JoystickBehaviours& before, const JoystickFeed& joystick,
                const PlanSources& planSources, bool keepHeld, VirtualJoystickState& state,
                JoystickBehaviours& next) {
  next.feed = joystick;
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const int32_t at = joystick.buttons[slot].source.joyIndex;
    next.devices[slot] = Below(at, planSources.count) && at < kMaxSourceJoysticks
                             ? planSources.devices[at]
                             : nullptr;
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (SameButtonFeed(before.feed, next.feed, slot) &&
        before.devices[slot] == next.devices[slot]) {
      next.states[slot] = before.states[slot];
    }
  }
  if (keepHeld || before.heldMask != 0) {
    HoldPressedButtons(before, next, planSources, state, keepHeld);
  }
  if (keepHeld) RestUnfed(joystick, next.heldMask, state);
}

void TellMode(UpdateWorkerContext& context, int32_t mode) {
  if (context.ports.window.IsAvailable())
    context.ports.window.Post(WindowNotice::ModeChanged, mode);
}

// Back to Default, said to the window when it was not: a new set-up starts there.
void BackToDefaultMode(UpdateWorkerContext& context) {
  WorkerSources& sources = context.read;
  sources.changesPrimed = false;
  sources.modeBefore = 0;
  sources.holdFrom.fill(0);
  if (sources.mode == 0) return;
  sources.mode = 0;
  TellMode(context, 0);
}

// The plan's joysticks become the ones fed: one that joins starts from rest; one that leaves goes
// back to rest, is sent so once, and its link is let go for another program; so is any other
// link left open (a joystick shown and left again before the worker fed it).
void FollowJoysticks(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerSources& sources = context.read;
  std::array<bool, kJoystickNumbers> fed{};
  const int32_t count = plan.joystickCount < 0 ? 0 : plan.joystickCount;
  for (int32_t j = 0; j < count && j < kMaxFedJoysticks; ++j) {
    fed[NumberIndex(plan.joysticks[j].number)] = true;
  }
  for (int32_t number = 0; number < kJoystickNumbers; ++number) {
    VirtualJoystickState& state = context.outputs.State(number);
    if (fed[number]) {
      if (!sources.fed[number]) ResetState(state);
      continue;
    }
    if (sources.fed[number]) ResetState(state);
    LetGo(context.outputs.Link(number), state, context.ports);
  }
  // A switch of set-ups or of modes starts in Default, as does a plan without the mode fed or
  // without a change that could leave it; leaving a mode holds and rests as a change of mode does.
  bool keepHeld = plan.keepHeldNumber != sources.keepHeldNumber;
  sources.keepHeldNumber = plan.keepHeldNumber;
  if (keepHeld || sources.mode >= plan.modeCount || (sources.mode != 0 && plan.changeCount == 0)) {
    keepHeld = keepHeld || sources.mode != 0;
    BackToDefaultMode(context);
  }
  // Behaviours: a row fed alike by a joystick fed before keeps its state; any other starts anew.
  std::array<JoystickBehaviours, kMaxFedJoysticks> behaviours{};
  for (int32_t j = 0; j < count && j < kMaxFedJoysticks; ++j) {
    const JoystickFeed& joystick = plan.Feed(sources.mode, j);
    JoystickBehaviours& next = behaviours[j];
    const JoystickBehaviours* before = nullptr;
    for (int32_t k = 0; k < sources.behaviourCount; ++k) {
      if (sources.behaviours[k].feed.number == joystick.number) before = &sources.behaviours[k];
    }
    if (before == nullptr || !sources.fed[NumberIndex(joystick.number)]) {
      FollowFeed(JoystickBehaviours{}, joystick, plan.sources, false,
                 context.outputs.State(joystick.number), next);
      continue;
    }
    FollowFeed(*before, joystick, plan.sources, keepHeld, context.outputs.State(joystick.number),
               next);
  }
  sources.behaviours = behaviours;
  sources.behaviourCount = count < kMaxFedJoysticks ? count : kMaxFedJoysticks;
  sources.fed = fed;
  sources.publication = plan.publication;
}

// The mode a change goes to on this press or release of its source, or the mode as it is.
int32_t ModeAfter(const ModeChangeFeed& change, bool pressed, int32_t mode, int32_t modeBefore,
                  int32_t& holdFrom) {
  switch (change.kind) {
    case ModeChangeKind::Hold:
      if (pressed) {
        holdFrom = mode;
        return change.mode;
      }
      return mode == change.mode ? holdFrom : mode;  // another change since keeps its mode (but
                                                     // see StepModes for holds pressed over it)
    case ModeChangeKind::Switch:
      return pressed ? change.mode : mode;
    case ModeChangeKind::Cycle: {
      if (!pressed || change.cycleCount <= 0) return mode;
      const int32_t count = change.cycleCount < kMaxModeCount ? change.cycleCount : kMaxModeCount;
      for (int32_t at = 0; at < count; ++at) {
        if (change.cycle[at] == mode) return change.cycle[at + 1 < count ? at + 1 : 0];
      }
      return change.cycle[0];
    }
    case ModeChangeKind::Back:
      return pressed ? modeBefore : mode;
  }
  return mode;
}

// The mode changes, read before the rows: a change of mode moves every joystick to the new mode's
// feeds in this tick, each button pressed held on the feed it was pressed with until it lets go,
// and what the new mode feeds nothing at rest.
void StepModes(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerSources& sources = context.read;
  const int32_t changes =
      plan.changeCount < kMaxModeChangeCount ? plan.changeCount : kMaxModeChangeCount;
  int32_t mode = sources.mode;
  uint32_t pressedNow = 0;
  for (int32_t i = 0; i < changes; ++i) {
    const bool was = ((sources.changePressed >> i) & 1u) != 0;
    const bool pressed = SourcePressed(sources, plan.changes[i].source, was);
    if (pressed) pressedNow |= 1u << i;
    if (pressed == was || !sources.changesPrimed) continue;
    const ModeChangeFeed& change = plan.changes[i];
    if (change.kind == ModeChangeKind::Hold && !pressed && mode != change.mode) {
      // Let go under a hold pressed after it: that one returns where this one would have.
      for (int32_t k = 0; k < changes; ++k) {
        if (k != i && plan.changes[k].kind == ModeChangeKind::Hold &&
            sources.holdFrom[k] == change.mode) {
          sources.holdFrom[k] = sources.holdFrom[i];
        }
      }
    }
    const int32_t next = ModeAfter(change, pressed, mode, sources.modeBefore, sources.holdFrom[i]);
    if (next == mode || !Below(next, plan.modeCount)) continue;
    sources.modeBefore = mode;
    mode = next;
  }
  sources.changePressed = pressedNow;
  sources.changesPrimed = true;
  if (mode == sources.mode) return;
  sources.mode = mode;
  const int32_t fed = plan.joystickCount < kMaxFedJoysticks ? plan.joystickCount : kMaxFedJoysticks;
  for (int32_t j = 0; j < fed && j < sources.behaviourCount; ++j) {
    JoystickBehaviours next{};
    const JoystickFeed& joystick = plan.Feed(mode, j);
    FollowFeed(sources.behaviours[j], joystick, plan.sources, true,
               context.outputs.State(joystick.number), next);
    sources.behaviours[j] = next;
  }
  TellMode(context, mode);
}

// The records went back to rest: every behaviour starts anew.
void RestBehaviours(WorkerSources& sources) {
  for (JoystickBehaviours& joystick : sources.behaviours) {
    joystick.states = {};
    joystick.heldMask = 0;
  }
}

// A row with a behaviour: its source's press, released while it reads nothing, through the
// behaviour.
bool BehaviourPressed(const JoystickState* source, const ButtonFeed& feed,
                      const TimedBehaviour& behaviour, int64_t now, BehaviourState& row,
                      int64_t& due) {
  bool held = false;
  if (source != nullptr) {
    const int32_t element = feed.source.element;
    held = feed.zone ? ZonePressed(source->axes[element & kAxisMask], feed.zoneThreshold,
                                   feed.zoneAbove, row.sourceWas)
                     : ChoicePressed(*source, element);
  }
  return StepBehaviour(behaviour, held, now, row, due);
}

// Buttons held across a switch of set-ups, after the rows were mixed: each stays pressed while
// the feed it was pressed with presses it; let go, it takes what its own row gives in the same
// record (a zone as one not pressed before, a row that reads nothing released).
void ApplyHeldButtons(const WorkerSources& sources, const JoystickFeed& joystick,
                      JoystickBehaviours& behaviours, VirtualJoystickState& state) {
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    if (((behaviours.heldMask >> slot) & 1u) == 0) continue;
    if (SourcePressed(sources, behaviours.held[slot], true)) {
      state.SetButton(slot, 1);
      continue;
    }
    behaviours.heldMask &= ~(1u << slot);
    const ButtonFeed& feed = joystick.buttons[slot];
    if (feed.timed) continue;  // its behaviour's press, as the row's step gave it
    const JoystickState* source = FeedSource(sources, sources.count, feed.source);
    bool pressed = false;
    if (source != nullptr) {
      const int32_t element = feed.source.element;
      pressed = feed.zone ? ZonePressed(source->axes[element & kAxisMask], feed.zoneThreshold,
                                        feed.zoneAbove, false)
                          : ChoicePressed(*source, element);
    }
    state.SetButton(slot, pressed ? 1 : 0);
  }
}

// A source of a row that names a controller read nowhere now: gone from the plan's table (no
// index), or at rest. An index beyond the table is no controller at all and feeds nothing.
bool Away(const WorkerSources& sources, const SourceElement& source, bool named) {
  const int32_t at = source.joyIndex;
  if (!named) return false;
  if (at < 0) return true;
  return Below(at, sources.count) && sources.resting[at];
}

// One fed joystick's record from the sources read; `now` and `due` serve the timed button rows,
// which only a joystick with some (Timed) looks for.
template <bool Timed>
void Mix(const WorkerSources& sources, const JoystickFeed& joystick,
         const std::array<PreparedResponse, kAxisSlotCount>& responses,
         JoystickBehaviours& behaviours, int64_t now, int64_t& due, VirtualJoystickState& state) {
  const int32_t listed = sources.count;
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const AxisFeed& feed = joystick.axes[slot];
    const JoystickState* source = FeedSource(sources, listed, feed.source);
    const JoystickState* second = feed.merged ? FeedSource(sources, listed, feed.second) : nullptr;
    const bool away = source == nullptr && Away(sources, feed.source, feed.named);
    const bool secondAway =
        feed.merged && second == nullptr && Away(sources, feed.second, feed.secondNamed);
    if ((source == nullptr && !away) || (feed.merged && second == nullptr && !secondAway)) continue;
    if (source == nullptr && (!feed.merged || second == nullptr)) {
      state.SetAxis(slot, kAxisCentre);
      continue;
    }
    // A half whose controller is away reads centred: the row takes its other half alone.
    const int32_t first =
        source != nullptr ? source->axes[feed.source.element & kAxisMask] : kAxisCentre;
    int32_t value = first;
    if (feed.merged) {
      const int32_t other =
          second != nullptr ? second->axes[feed.second.element & kAxisMask] : kAxisCentre;
      value = MergeAxes(first, other, feed.mode);
    }
    state.SetAxis(slot, feed.shaped ? ShapeAxisValue(responses[slot], value) : value);
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const ButtonFeed& feed = joystick.buttons[slot];
    const JoystickState* source = FeedSource(sources, listed, feed.source);
    if (Timed && feed.timed) {
      if (source == nullptr && Away(sources, feed.source, feed.named)) {
        behaviours.states[slot] = {};  // its controller went: the behaviour lets go at once
        state.SetButton(slot, 0);
        continue;
      }
      const bool pressed = BehaviourPressed(source, feed, joystick.behaviours[slot], now,
                                            behaviours.states[slot], due);
      state.SetButton(slot, pressed ? 1 : 0);
      continue;
    }
    if (source == nullptr) {
      if (Away(sources, feed.source, feed.named)) state.SetButton(slot, 0);
      continue;
    }
    const int32_t element = feed.source.element;
    bool pressed;
    if (!feed.zone) {
      pressed = ChoicePressed(*source, element);
    } else {
      // A zone lets go with hysteresis, so it reads what the button sends now.
      pressed = ZonePressed(source->axes[element & kAxisMask], feed.zoneThreshold, feed.zoneAbove,
                            state.Button(slot) != 0);
    }
    state.SetButton(slot, pressed ? 1 : 0);
  }
  if (behaviours.heldMask != 0) ApplyHeldButtons(sources, joystick, behaviours, state);
}

constexpr int64_t kMicrosecondsPerMs = 1000;
constexpr int64_t kMinimumTickGapUs = kMicrosecondsPerMs;
// Below this interval the timer runs at 1 ms; above it the default timer keeps the period.
constexpr int64_t kFineTimerBelowUs = 16 * kMicrosecondsPerMs;

ClockPort& ClockOf(UpdateWorkerContext& context) {
  static SteadyClock steady;
  return context.clock != nullptr ? *context.clock : steady;
}

// The interval is at least 5 once applied; the guard keeps a deadline from ever standing still.
int64_t IntervalMicroseconds(const UpdateWorkerContext& context) {
  const int32_t interval = context.updateIntervalMs.load(kRelaxed);
  return int64_t{interval < kMinimumIntervalMs ? kMinimumIntervalMs : interval} *
         kMicrosecondsPerMs;
}

// A wait in whole milliseconds that ends at `then` or just after it.
uint32_t MillisecondsUntil(int64_t now, int64_t then) {
  if (then <= now) return 0;
  const int64_t milliseconds = (then - now + kMicrosecondsPerMs - 1) / kMicrosecondsPerMs;
  return milliseconds > INT32_MAX ? INT32_MAX : static_cast<uint32_t>(milliseconds);
}

int32_t WorkerEntry(void* context) {
  return RunUpdateWorker(*static_cast<UpdateWorkerContext*>(context));
}

// Every fed record at rest, its behaviours let go, and sent so.
void RestFed(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerSources& sources = context.read;
  RestBehaviours(sources);
  const int32_t fed = plan.joystickCount < kMaxFedJoysticks ? plan.joystickCount : kMaxFedJoysticks;
  if (fed <= 0 || !context.ports.window.IsAvailable()) return;
  const int64_t now = ClockOf(context).NowMicroseconds();
  const LinkLockHeld held(context.outputs.LinkLock());
  for (int32_t j = 0; j < fed; ++j) {
    const int32_t number = plan.joysticks[j].number;
    ResetState(context.outputs.State(number));
    SendState(context.outputs.Link(number), context.outputs.State(number), context.ports, held,
              now);
  }
}

// The worker cannot wait any more: what it fed goes to rest and is sent so, and the window is
// told, which starts a worker again.
void EndAfterFailedWait(UpdateWorkerContext& context) {
  RestFed(context, context.plans.Take());
  if (context.ports.window.IsAvailable()) context.ports.window.Post(WindowNotice::WorkerEnded, 0);
}

void MarkLost(WorkerSources& sources, int32_t at, int64_t now) {
  sources.lost[at] = true;
  sources.lostAt[at] = now;
  if (now + kLostKeptUs < sources.restDue) sources.restDue = now + kLostKeptUs;
}

// A lost source kept long enough rests from now on; restDue becomes the next one's time.
void RestLostSources(WorkerSources& sources, int64_t now) {
  sources.restDue = kNoDeadline;
  for (int32_t i = 0; i < sources.count; ++i) {
    if (!sources.lost[i] || sources.resting[i]) continue;
    const int64_t restAt = sources.lostAt[i] + kLostKeptUs;
    if (restAt <= now) {
      sources.resting[i] = true;
    } else if (restAt < sources.restDue) {
      sources.restDue = restAt;
    }
  }
}

}  // namespace

TickOutcome RunUpdateTick(UpdateWorkerContext& context) {
  const MixPlan& plan = context.plans.Take();
  WorkerSources& sources = context.read;
  if (plan.sources.listing != sources.listing) {
    FollowSources(sources, plan.sources);
    Followed(context);
  }
  if (plan.restNumber != sources.restNumber) {
    for (VirtualJoystickState& state : context.outputs.States()) ResetState(state);
    RestBehaviours(sources);
    BackToDefaultMode(context);
    sources.restNumber = plan.restNumber;
  }
  if (plan.publication != sources.publication) FollowJoysticks(context, plan);
  if (context.asleep.load(std::memory_order_acquire)) {
    // Once, then nothing until the resume.
    if (!sources.restedAsleep) RestFed(context, plan);
    sources.restedAsleep = true;
    return TickOutcome::Sent;
  }
  sources.restedAsleep = false;
  const uint32_t resumes = context.resumes.load(std::memory_order_acquire);
  if (resumes != sources.resumesSeen) {
    // The window acquired every controller again: each is read anew, none still taken as lost.
    sources.resumesSeen = resumes;
    sources.lost.fill(false);
    sources.resting.fill(false);
    sources.restDue = kNoDeadline;
  }
  const int32_t listed = sources.count;
  for (int32_t i = 0; i < listed; ++i) {
    if (!sources.lost[i]) sources.devices[i]->Poll();
  }
  TickOutcome outcome = TickOutcome::Sent;
  for (int32_t i = 0; i < listed; ++i) {
    if (sources.lost[i]) continue;
    const HResult read = sources.devices[i]->ReadState(sources.states[i]);
    if (read < 0) {
      MarkLost(sources, i, ClockOf(context).NowMicroseconds());
      // Lost and not acquired are the usual ways a controller goes; any other code is told.
      const bool usual = read == kDiErrInputLost || read == kDiErrNotAcquired;
      context.ports.window.Post(WindowNotice::SourceLost, usual ? 0 : static_cast<intptr_t>(read));
      outcome = TickOutcome::SourceLost;
    }
  }
  if (sources.restDue != kNoDeadline) RestLostSources(sources, ClockOf(context).NowMicroseconds());
  const int32_t fed = plan.joystickCount < kMaxFedJoysticks ? plan.joystickCount : kMaxFedJoysticks;
  // Behaviours are timed by the clock, read once a tick and only when a row has one.
  sources.timedButtons = plan.timedButtons;
  const int64_t now = plan.timedButtons ? ClockOf(context).NowMicroseconds() : 0;
  int64_t due = kNoDeadline;
  if (plan.changeCount > 0 || sources.mode != 0) StepModes(context, plan);
  const int32_t mode = sources.mode;
  for (int32_t j = 0; j < fed; ++j) {
    const JoystickFeed& joystick = plan.Feed(mode, j);
    const std::array<PreparedResponse, kAxisSlotCount>& responses = plan.Responses(mode, j);
    VirtualJoystickState& state = context.outputs.State(joystick.number);
    if (joystick.timed) {
      Mix<true>(sources, joystick, responses, sources.behaviours[j], now, due, state);
    } else {
      Mix<false>(sources, joystick, responses, sources.behaviours[j], now, due, state);
    }
  }
  sources.behaviourDue = due < sources.restDue ? due : sources.restDue;
  if (fed > 0 && context.ports.window.IsAvailable()) {
    // Each send waits for the driver: the joysticks take the first send in turn, so that none is
    // always the last to get a move.
    if (sources.sendTurn >= fed) sources.sendTurn = 0;
    const int32_t first = sources.sendTurn++;
    const int64_t sentAt = ClockOf(context).NowMicroseconds();  // a failing link's retry time
    const LinkLockHeld held(context.outputs.LinkLock());
    for (int32_t k = 0; k < fed; ++k) {
      const int32_t j = first + k < fed ? first + k : first + k - fed;
      const int32_t number = plan.joysticks[j].number;
      SendState(context.outputs.Link(number), context.outputs.State(number), context.ports, held,
                sentAt);
    }
  }
  if (context.snapshot != nullptr && context.snapshot->Wanted()) {
    context.snapshot->Publish(sources.states.data(), listed, plan, context.outputs);
  }
  return outcome;
}

int32_t RunUpdateWorker(UpdateWorkerContext& context) {
  ClockPort& clock = ClockOf(context);
  // The sources' input events wake the worker from its first wait on.
  WorkerSources& sources = context.read;
  const MixPlan& first = context.plans.Take();
  FollowSources(sources, first.sources);
  sources.restNumber = first.restNumber;  // the records were reset at the start
  sources.keepHeldNumber = first.keepHeldNumber;
  Followed(context);
  FollowJoysticks(context, first);
  InputEvent events[kMaxSourceJoysticks];
  size_t eventCount = 0;
  uint32_t eventsOf = kNoListing;
  bool fineTimer = false;
  int64_t deadline = clock.NowMicroseconds() + IntervalMicroseconds(context);
  int64_t lastTick = clock.NowMicroseconds() - kMinimumTickGapUs;
  for (;;) {
    if (eventsOf != sources.listing) {  // a tick followed other devices
      eventCount = 0;
      for (int32_t i = 0; i < sources.count; ++i) {
        if (sources.events[i] != kNoInputEvent) events[eventCount++] = sources.events[i];
      }
      eventsOf = sources.listing;
    }
    const int64_t interval = IntervalMicroseconds(context);
    // Button behaviours keep their own time, to the millisecond.
    if ((interval < kFineTimerBelowUs || sources.timedButtons) != fineTimer) {
      fineTimer = !fineTimer;
      clock.UseFineTimer(fineTimer);
    }
    const int64_t due = sources.behaviourDue < deadline ? sources.behaviourDue : deadline;
    const uint32_t wait = MillisecondsUntil(clock.NowMicroseconds(), due);
    const bool onInput =
        eventCount > 0 && (context.sendOnInput == nullptr || context.sendOnInput->load(kRelaxed));
    const WaitResult woke = onInput ? context.stopEvent.WaitWithInput(wait, events, eventCount)
                                    : context.stopEvent.Wait(wait);
    if (woke == WaitResult::Failed && !context.stopRequested.load(std::memory_order_acquire)) {
      EndAfterFailedWait(context);
      if (fineTimer) clock.UseFineTimer(false);
      return kWorkerExitWaitFailed;
    }
    if (woke != WaitResult::TimedOut && woke != WaitResult::Input) break;
    if (context.stopRequested.load(std::memory_order_acquire)) break;
    int64_t now = clock.NowMicroseconds();
    if (woke == WaitResult::Input) {
      // At most one tick a millisecond: input inside it is served by a tick at its end.
      if (now - lastTick < kMinimumTickGapUs) {
        const WaitResult rest =
            context.stopEvent.Wait(MillisecondsUntil(now, lastTick + kMinimumTickGapUs));
        if (rest != WaitResult::TimedOut) break;
        if (context.stopRequested.load(std::memory_order_acquire)) break;
        now = clock.NowMicroseconds();
      }
    } else if (now < deadline) {
      if (now < sources.behaviourDue) continue;  // the wait ended a little early: the rest
    } else {
      deadline += interval;
      if (deadline <= now) deadline = now + interval;  // stalled past a whole interval
    }
    lastTick = now;
    RunUpdateTick(context);
  }
  if (fineTimer) clock.UseFineTimer(false);
  return kWorkerExitStopped;
}

int32_t UpdateWorker::StartUpdateWorker() {
  for (VirtualJoystickState& state : context_.outputs.States()) ResetState(state);
  // The joysticks a worker before fed keep their links; this one follows its first plan's.
  context_.read.publication = 0;
  context_.stopRequested.store(false, std::memory_order_release);
  hasThread_ = false;
  if (!threads_.Start(&WorkerEntry, &context_)) {
    return kWorkerStartFailed;
  }
  hasThread_ = true;
  return 0;
}

void UpdateWorker::StopUpdateWorker() {
  if (!hasThread_) return;
  // Should the signal fail, the flag ends the thread after its current wait instead.
  if (!context_.stopEvent.Set()) context_.stopRequested.store(true, std::memory_order_release);
  lastExitCode_ = threads_.Join();
  hasThread_ = false;
  context_.stopEvent.Reset();
}

}  // namespace zevra
