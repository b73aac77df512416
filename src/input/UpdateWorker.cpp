#include "input/UpdateWorker.h"

#include <cstdint>

#include "input/UpdateInterval.h"
#include "input/worker/UpdateTick.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr int64_t kMicrosecondsPerMs = 1000;
constexpr int64_t kMinimumTickGapUs = kMicrosecondsPerMs;
// Below this interval the timer runs at 1 ms; above it the default timer keeps the period.
constexpr int64_t kFineTimerBelowUs = 16 * kMicrosecondsPerMs;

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

// The worker cannot wait any more: what it fed goes to rest and is sent so, and the window is
// told, which starts a worker again.
void EndAfterFailedWait(UpdateWorkerContext& context) {
  RestFed(context, context.plans.Take());
  if (context.ports.window.IsAvailable()) context.ports.window.Post(WindowNotice::WorkerEnded, 0);
}

bool Stopping(const UpdateWorkerContext& context) {
  return context.stopRequested.load(std::memory_order_acquire);
}

// What the worker's loop keeps between its waits: the input events it waits on, the timer
// resolution asked for, the next deadline and the last tick.
class Schedule {
 public:
  explicit Schedule(UpdateWorkerContext& context)
      : context_(context),
        clock_(ClockOf(context)),
        deadline_(clock_.NowMicroseconds() + IntervalMicroseconds(context)),
        lastTick_(clock_.NowMicroseconds() - kMinimumTickGapUs) {}
  ~Schedule() {
    if (fineTimer_) clock_.UseFineTimer(false);
  }
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;

  // Waits until the next tick is due, input comes (when it is sent on), or a stop: true when a
  // tick is due; *code is the thread's exit code otherwise.
  bool WaitForTick(int32_t* code) {
    for (;;) {
      FollowEvents();
      const int64_t interval = IntervalMicroseconds(context_);
      FollowTimer(interval);
      const WaitResult woke = Wait();
      if (woke == WaitResult::Failed && !Stopping(context_)) {
        EndAfterFailedWait(context_);
        *code = kWorkerExitWaitFailed;
        return false;
      }
      *code = kWorkerExitStopped;
      if ((woke != WaitResult::TimedOut && woke != WaitResult::Input) || Stopping(context_)) {
        return false;
      }
      int64_t now = clock_.NowMicroseconds();
      if (woke == WaitResult::Input) {
        if (!AfterTickGap(now)) return false;
      } else if (now < deadline_) {
        if (now < context_.state.joysticks.due) continue;  // the wait ended a little early
      } else {
        deadline_ += interval;
        if (deadline_ <= now) deadline_ = now + interval;  // stalled past a whole interval
      }
      lastTick_ = now;
      return true;
    }
  }

 private:
  // A tick that followed other devices: their input events are waited on from now.
  void FollowEvents() {
    const SourceReadings& sources = context_.state.readings;
    if (eventsOf_ == sources.listing) return;
    eventCount_ = 0;
    for (int32_t i = 0; i < sources.count; ++i) {
      if (sources.events[i] != kNoInputEvent) events_[eventCount_++] = sources.events[i];
    }
    eventsOf_ = sources.listing;
  }
  // Button behaviours keep their own time, to the millisecond; so do short intervals.
  void FollowTimer(int64_t interval) {
    const bool fine = interval < kFineTimerBelowUs || context_.state.joysticks.timedButtons;
    if (fine == fineTimer_) return;
    fineTimer_ = fine;
    clock_.UseFineTimer(fine);
  }
  WaitResult Wait() {
    const int64_t behaviourDue = context_.state.joysticks.due;
    const int64_t due = behaviourDue < deadline_ ? behaviourDue : deadline_;
    const uint32_t wait = MillisecondsUntil(clock_.NowMicroseconds(), due);
    const bool onInput = eventCount_ > 0 &&
                         (context_.sendOnInput == nullptr || context_.sendOnInput->load(kRelaxed));
    return onInput ? context_.stopEvent.WaitWithInput(wait, events_, eventCount_)
                   : context_.stopEvent.Wait(wait);
  }
  // At most one tick a millisecond: input inside it is served by a tick at its end. False on a
  // stop meanwhile.
  bool AfterTickGap(int64_t& now) {
    if (now - lastTick_ >= kMinimumTickGapUs) return true;
    const WaitResult rest =
        context_.stopEvent.Wait(MillisecondsUntil(now, lastTick_ + kMinimumTickGapUs));
    if (rest != WaitResult::TimedOut || Stopping(context_)) return false;
    now = clock_.NowMicroseconds();
    return true;
  }

  UpdateWorkerContext& context_;
  ClockPort& clock_;
  InputEvent events_[kMaxSourceJoysticks] = {};
  size_t eventCount_ = 0;
  uint32_t eventsOf_ = kNoListing;
  bool fineTimer_ = false;
  int64_t deadline_;
  int64_t lastTick_;
};

}  // namespace

int32_t RunUpdateWorker(UpdateWorkerContext& context) {
  FollowFirstPlan(context, context.plans.Take());
  // The sources' input events wake the worker from its first wait on.
  Schedule schedule(context);
  int32_t code = kWorkerExitStopped;
  while (schedule.WaitForTick(&code)) RunUpdateTick(context);
  ReleaseKeys(context);  // nothing stays held after the worker ends
  return code;
}

int32_t UpdateWorker::StartUpdateWorker() {
  for (VirtualJoystickState& state : context_.outputs.States()) ResetState(state);
  // The joysticks a worker before fed keep their links; this one follows its first plan's.
  context_.state.plan.publication = 0;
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
