#include "input/worker/UpdateTick.h"

#include <cmath>
#include <cstdint>

#include "input/SteadyClock.h"
#include "input/worker/Mix.h"

namespace zevra {
namespace {

int32_t FedCount(const MixPlan& plan) {
  return plan.joystickCount < 0                  ? 0
         : plan.joystickCount < kMaxFedJoysticks ? plan.joystickCount
                                                 : kMaxFedJoysticks;
}

// After the devices are followed: the window may release those left out.
void Followed(UpdateWorkerContext& context) {
  context.followedListing.store(context.state.readings.listing, std::memory_order_release);
}

void TellMode(UpdateWorkerContext& context, int32_t mode) {
  if (context.ports.window.IsAvailable())
    context.ports.window.Post(WindowNotice::ModeChanged, mode);
}

// Back to Default, said to the window when it was not: a new set-up starts there, unprimed. The
// changes' sources as last read stay, for a zone's hysteresis.
void BackToDefaultMode(UpdateWorkerContext& context) {
  ModeState& modes = context.state.modes;
  const int32_t was = modes.mode;
  const uint32_t pressed = modes.pressed;
  modes = ModeState{};
  modes.pressed = pressed;
  if (was != kDefaultMode) TellMode(context, kDefaultMode);
}

// The records went back to rest: every behaviour starts anew. The axis tools keep their trims
// and positions for the run, their time started again when they are next fed (a sleep moves
// nothing); a new set-up (`anew`) starts them anew too.
void RestBehaviours(FedJoysticks& joysticks, bool anew = false) {
  for (JoystickBehaviours& joystick : joysticks.behaviours) {
    joystick.states = {};
    joystick.heldMask = 0;
  }
  for (JoystickAxisTools& tools : joysticks.tools) {
    if (anew) tools.states = {};
    for (AxisToolState& state : tools.states) state.started = false;
  }
}

// The plan's joysticks become the ones fed: one that joins starts from rest; one that leaves goes
// back to rest, is sent so once, and its link is let go for another program; so is any other
// link left open (a joystick shown and left again before the worker fed it).
void FollowJoysticks(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerState& worker = context.state;
  FedJoysticks& joysticks = worker.joysticks;
  std::array<bool, kJoystickNumbers> fed{};
  const int32_t count = FedCount(plan);
  for (int32_t j = 0; j < count; ++j) fed[NumberIndex(plan.joysticks[j].number)] = true;
  for (int32_t number = 0; number < kJoystickNumbers; ++number) {
    VirtualJoystickState& state = context.outputs.State(number);
    if (fed[number]) {
      if (!joysticks.fed[number]) ResetState(state);
      continue;
    }
    if (joysticks.fed[number]) ResetState(state);
    LetGo(context.outputs.Link(number), state, context.ports);
  }
  // A switch of set-ups or of modes starts in Default, as does a plan without the mode fed or
  // without a change that could leave it; leaving a mode holds and rests as a change of mode does.
  bool keepHeld = plan.keepHeldNumber != worker.plan.keepHeldNumber;
  worker.plan.keepHeldNumber = plan.keepHeldNumber;
  const int32_t mode = worker.modes.mode;
  if (keepHeld || mode >= plan.modeCount || (mode != 0 && plan.changeCount == 0)) {
    keepHeld = keepHeld || mode != 0;
    BackToDefaultMode(context);
  }
  // Behaviours: a row fed alike by a joystick fed before keeps its state; any other starts anew.
  std::array<JoystickBehaviours, kMaxFedJoysticks> behaviours{};
  for (int32_t j = 0; j < count; ++j) {
    const JoystickFeed& joystick = plan.Feed(worker.modes.mode, j);
    const JoystickBehaviours* before = nullptr;
    for (int32_t k = 0; k < joysticks.count; ++k) {
      if (joysticks.behaviours[k].feed.number == joystick.number) before = &joysticks.behaviours[k];
    }
    const bool stays = before != nullptr && joysticks.fed[NumberIndex(joystick.number)];
    FollowFeed(stays ? *before : JoystickBehaviours{}, joystick, plan.sources, stays && keepHeld,
               context.outputs.State(joystick.number), behaviours[j]);
    FollowAxisTools(joystick, plan.Tools(worker.modes.mode, j),
                    joysticks.tools[NumberIndex(joystick.number)]);
  }
  joysticks.behaviours = behaviours;
  joysticks.count = count;
  joysticks.fed = fed;
  worker.plan.publication = plan.publication;
}

// The plan's numbers against those followed, in one place: other devices are followed, a rest
// puts every record to rest, and other joysticks are fed.
void FollowPlan(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerState& worker = context.state;
  if (plan.sources.listing != worker.readings.listing) {
    FollowSources(worker.readings, plan.sources);
    Followed(context);
  }
  if (plan.restNumber != worker.plan.restNumber) {
    worker.keys.Restart();
    for (VirtualJoystickState& state : context.outputs.States()) ResetState(state);
    RestBehaviours(worker.joysticks, true);
    BackToDefaultMode(context);
    worker.plan.restNumber = plan.restNumber;
  }
  if (plan.publication != worker.plan.publication) FollowJoysticks(context, plan);
}

// Polls and reads every source not lost; a read that fails marks it lost and tells the window
// once (0 for the usual codes, lost and not acquired; the code for any other).
TickOutcome ReadSources(UpdateWorkerContext& context) {
  SourceReadings& readings = context.state.readings;
  const int32_t listed = readings.count;
  for (int32_t i = 0; i < listed; ++i) {
    if (!readings.lost[i]) readings.devices[i]->Poll();
  }
  TickOutcome outcome = TickOutcome::Sent;
  for (int32_t i = 0; i < listed; ++i) {
    if (readings.lost[i]) continue;
    const HResult read = readings.devices[i]->ReadState(readings.states[i]);
    if (read < 0) {
      MarkLost(readings, i, ClockOf(context).NowMicroseconds());
      const bool usual = read == kDiErrInputLost || read == kDiErrNotAcquired;
      context.ports.window.Post(WindowNotice::SourceLost, usual ? 0 : static_cast<intptr_t>(read));
      outcome = TickOutcome::SourceLost;
    }
  }
  if (readings.restDue != kNoDeadline)
    RestLostSources(readings, ClockOf(context).NowMicroseconds());
  return outcome;
}

// The mode changes, read before the rows: a change of mode moves every joystick to the new mode's
// feeds in this tick, each button pressed held on the feed it was pressed with until it lets go,
// and what the new mode feeds nothing at rest.
void FollowModeChanges(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerState& worker = context.state;
  const int32_t changes =
      plan.changeCount < kMaxModeChangeCount ? plan.changeCount : kMaxModeChangeCount;
  uint32_t pressed = 0;
  for (int32_t i = 0; i < changes; ++i) {
    const bool was = ((worker.modes.pressed >> i) & 1u) != 0;
    if (FeedPressed(worker.readings, plan.changes[i].source, was)) pressed |= 1u << i;
  }
  const int32_t before = worker.modes.mode;
  worker.modes = StepModes(worker.modes, {plan.changes.data(), changes, plan.modeCount}, pressed);
  const int32_t mode = worker.modes.mode;
  if (mode == before) return;
  FedJoysticks& joysticks = worker.joysticks;
  const int32_t fed = FedCount(plan);
  for (int32_t j = 0; j < fed && j < joysticks.count; ++j) {
    JoystickBehaviours next{};
    const JoystickFeed& joystick = plan.Feed(mode, j);
    FollowFeed(joysticks.behaviours[j], joystick, plan.sources, true,
               context.outputs.State(joystick.number), next);
    joysticks.behaviours[j] = next;
    FollowAxisTools(joystick, plan.Tools(mode, j), joysticks.tools[NumberIndex(joystick.number)]);
  }
  TellMode(context, mode);
}

// The trims of the rows that have one, for the monitor.
void TrimsFed(const MixPlan& plan, int32_t mode, const FedJoysticks& joysticks, FedTrims& trims) {
  const int32_t fed = FedCount(plan);
  for (int32_t j = 0; j < fed; ++j) {
    const JoystickFeed& joystick = plan.Feed(mode, j);
    const JoystickAxisTools& tools = joysticks.tools[NumberIndex(joystick.number)];
    for (int a = 0; a < kAxisSlotCount; ++a) {
      if (!joystick.axes[a].tooled || !plan.Tools(mode, j)[a].trim) continue;
      trims[j][a] = static_cast<int16_t>(std::lround(tools.states[a].trim * 1000));
    }
  }
}

// Each fed record to its own control device. Each send waits for the driver: the joysticks take
// the first send in turn, so that none is always the last to get a move.
void SendFed(UpdateWorkerContext& context, const MixPlan& plan) {
  const int32_t fed = FedCount(plan);
  if (fed <= 0 || !context.ports.window.IsAvailable()) return;
  FedJoysticks& joysticks = context.state.joysticks;
  if (joysticks.sendTurn >= fed) joysticks.sendTurn = 0;
  const int32_t first = joysticks.sendTurn++;
  const int64_t sentAt = ClockOf(context).NowMicroseconds();  // a failing link's retry time
  const LinkLockHeld held(context.outputs.LinkLock());
  for (int32_t k = 0; k < fed; ++k) {
    const int32_t j = first + k < fed ? first + k : first + k - fed;
    const int32_t number = plan.joysticks[j].number;
    SendState(context.outputs.Link(number), context.outputs.State(number), context.ports, held,
              sentAt);
  }
}

// The key and mouse rows' events of this tick, in one send.
void SendKeys(UpdateWorkerContext& context) {
  KeyOutputs& keys = context.state.keys;
  if (keys.Held().PendingCount() == 0) return;
  if (context.keyboardMouse == nullptr) {
    keys.Held().DropPending();
    return;
  }
  keys.Send(*context.keyboardMouse, context.ports.window);
}

}  // namespace

ClockPort& ClockOf(UpdateWorkerContext& context) {
  static SteadyClock steady;
  return context.clock != nullptr ? *context.clock : steady;
}

void ReleaseKeys(UpdateWorkerContext& context) {
  KeyOutputs& keys = context.state.keys;
  keys.ReleaseAll();
  SendKeys(context);
}

void RestFed(UpdateWorkerContext& context, const MixPlan& plan) {
  ReleaseKeys(context);
  RestBehaviours(context.state.joysticks);
  const int32_t fed = FedCount(plan);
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

void FollowFirstPlan(UpdateWorkerContext& context, const MixPlan& plan) {
  WorkerState& worker = context.state;
  FollowSources(worker.readings, plan.sources);
  worker.plan.restNumber = plan.restNumber;  // the records were reset at the start
  worker.plan.keepHeldNumber = plan.keepHeldNumber;
  Followed(context);
  FollowJoysticks(context, plan);
}

TickOutcome RunUpdateTick(UpdateWorkerContext& context) {
  const MixPlan& plan = context.plans.Take();
  WorkerState& worker = context.state;
  FollowPlan(context, plan);
  if (context.asleep.load(std::memory_order_acquire)) {
    // Once, then nothing until the resume.
    if (!worker.joysticks.restedAsleep) RestFed(context, plan);
    worker.joysticks.restedAsleep = true;
    return TickOutcome::Sent;
  }
  worker.joysticks.restedAsleep = false;
  SourceReadings& readings = worker.readings;
  const uint32_t resumes = context.resumes.load(std::memory_order_acquire);
  if (resumes != readings.resumesSeen) {
    // The window acquired every controller again: each is read anew, none still taken as lost.
    readings.resumesSeen = resumes;
    readings.lost.fill(false);
    readings.resting.fill(false);
    readings.restDue = kNoDeadline;
  }
  const TickOutcome outcome = ReadSources(context);
  FedJoysticks& joysticks = worker.joysticks;
  // Behaviours and axis tools are timed by the clock, read once a tick and only when a row has
  // one; so are the key and mouse rows.
  const bool keyRows = context.keyboardMouse != nullptr && (plan.keyRows || !worker.keys.Idle());
  joysticks.timedButtons = plan.timedButtons || keyRows;
  const int64_t now =
      joysticks.timedButtons || plan.axisTools ? ClockOf(context).NowMicroseconds() : 0;
  int64_t due = kNoDeadline;
  if (plan.changeCount > 0 || worker.modes.mode != 0) FollowModeChanges(context, plan);
  const int32_t mode = worker.modes.mode;
  if (keyRows) {
    worker.keys.Follow(plan, mode);
    worker.keys.Step(readings, plan, now, due);
  }
  const int32_t fed = FedCount(plan);
  for (int32_t j = 0; j < fed; ++j) {
    const JoystickFeed& joystick = plan.Feed(mode, j);
    const std::array<PreparedResponse, kAxisSlotCount>& responses = plan.Responses(mode, j);
    VirtualJoystickState& state = context.outputs.State(joystick.number);
    const JoystickTools& toolFeeds = plan.Tools(mode, j);
    JoystickAxisTools& tools = joysticks.tools[NumberIndex(joystick.number)];
    if (joystick.timed) {
      Mix<true>(readings, joystick, responses, toolFeeds, joysticks.behaviours[j], tools, now, due,
                state);
    } else {
      Mix<false>(readings, joystick, responses, toolFeeds, joysticks.behaviours[j], tools, now, due,
                 state);
    }
  }
  joysticks.due = due < readings.restDue ? due : readings.restDue;
  // Keys first: a tick sends some only when a row changed, and then they need not wait for the
  // driver's answers to the records.
  SendKeys(context);
  SendFed(context, plan);
  if (context.snapshot != nullptr && context.snapshot->Wanted()) {
    FedTrims trims{};
    if (plan.axisTools) TrimsFed(plan, mode, joysticks, trims);
    HeldOutputs held{};
    worker.keys.Held().List(held);
    context.snapshot->Publish(readings.states.data(), readings.count, plan, context.outputs, &trims,
                              &held);
  }
  return outcome;
}

}  // namespace zevra
