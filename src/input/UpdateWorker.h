// The update worker: at every UpdateIntervalMs, and at once when a source joystick signals new
// input, it polls and reads the source joysticks, mixes the bound values into the state record
// and sends it to the virtual joystick.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "driverlink/VirtualJoystickOutputs.h"
#include "input/InputSnapshot.h"
#include "input/MixPlanExchange.h"
#include "input/SourceJoystickTable.h"
#include "input/worker/AxisToolRows.h"
#include "input/worker/HeldButtons.h"
#include "input/worker/KeyOutputs.h"
#include "input/worker/ModeStep.h"
#include "input/worker/SourceReadings.h"
#include "platform/ClockPort.h"
#include "platform/KeyboardMousePort.h"
#include "platform/StopEventPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra {

inline constexpr int32_t kWorkerStartFailed = -3;
inline constexpr int32_t kWorkerExitStopped = 0;
// The wait failed: the records were put to rest, the window told (WorkerEnded) to start it again.
inline constexpr int32_t kWorkerExitWaitFailed = -4;

// The virtual joysticks the followed plan feeds, and what the worker keeps of each between ticks.
struct FedJoysticks {
  std::array<bool, kJoystickNumbers> fed{};  // by number
  int32_t sendTurn = 0;                      // which fed joystick's record goes first this tick
  // The button behaviours of the joysticks fed, in the plan's order, and when the next one changes
  // its button by itself: the worker ticks then too.
  std::array<JoystickBehaviours, kMaxFedJoysticks> behaviours{};
  int32_t count = 0;
  // The axis rows' tools, by joystick number: a trim is kept for the run.
  std::array<JoystickAxisTools, kJoystickNumbers> tools{};
  int64_t due = kNoDeadline;
  bool timedButtons = false;
  bool restedAsleep = false;  // asleep: the records were put to rest and sent so once
};

// The numbers of the plan the worker follows, each compared with every new plan's in one place
// (FollowPlan): its rest, its held buttons, its joysticks; its devices' listing is the readings'.
struct PlanFollowed {
  uint32_t restNumber = 0;
  uint32_t keepHeldNumber = 0;
  uint32_t publication = 0;  // none at first
};

// The worker's own state, split by what it is: what it read of the sources, the joysticks it
// feeds, the mode fed, and the plan it follows.
struct WorkerState {
  SourceReadings readings;
  FedJoysticks joysticks;
  ModeState modes;
  PlanFollowed plan;
  KeyOutputs keys;  // the key and mouse rows, and what they hold down
};

// The records and ports one worker works on, all owned elsewhere for the program's life, and the
// worker's own view of its sources.
struct UpdateWorkerContext {
  MixPlanExchange& plans;  // the newest is taken at the start of every tick
  VirtualJoystickOutputs& outputs;
  LinkPorts ports;
  const std::atomic<int32_t>& updateIntervalMs;
  StopEventPort& stopEvent;
  ClockPort* clock = nullptr;  // null: the standard library's steady clock, the timer untouched
  // Off: the worker sends at its interval only, never on input. Null: on.
  const std::atomic<bool>* sendOnInput = nullptr;
  // Where each tick publishes what it read and sent while a window wants it. Null: nowhere.
  SnapshotExchange* snapshot = nullptr;
  // Where the key and mouse rows' events go. Null: nowhere (the rows are not stepped).
  KeyboardMousePort* keyboardMouse = nullptr;
  // Set when StopEvent could not be signalled: the loop ends on it too, so that stop still ends
  // the thread within one interval.
  std::atomic<bool> stopRequested{false};
  WorkerState state{};  // the worker's alone while it runs
  // The listing of the devices the worker reads, stored once it follows them: a device left out
  // of that listing is no longer read.
  std::atomic<uint32_t> followedListing{kNoListing};
  // The PC going to sleep: every record goes to rest, is sent so once, and nothing more is read
  // or sent until the resume (a read then would be stale, a press would stay held). Each resume
  // (counted once asleep is clear) reads every controller anew, those lost before too.
  std::atomic<bool> asleep{false};
  std::atomic<uint32_t> resumes{0};
};

enum class TickOutcome { Sent, SourceLost };

// One tick after the wait: take the newest mix plan (following its devices when they changed, and
// its virtual joysticks: one no longer fed is sent back to rest and let go), poll all, read all,
// mix axes and buttons into each fed joystick's record, send each to its own control device,
// then publish the snapshot when it is wanted.
// A source whose read fails is left alone from then on while the others go on, and the window is
// told (a source-lost notice, its value 0 for DIERR_INPUTLOST and DIERR_NOTACQUIRED, the code for
// any other failure) once: SourceLost. Its rows keep its last reading for kLostKeptUs, then go to
// rest, as do those of a controller the plan names but no longer reads. Allocates nothing.
TickOutcome RunUpdateTick(UpdateWorkerContext& context);

// The thread function: ticks at absolute deadlines an interval apart (after a stall longer than
// an interval, from then on), at the next time a button behaviour changes its button, and on
// input at once but at most once a millisecond; returns the thread's exit code.
int32_t RunUpdateWorker(UpdateWorkerContext& context);

// Starts and stops the worker thread; window thread only.
class UpdateWorker {
 public:
  UpdateWorker(UpdateWorkerContext& context, WorkerThreadPort& threads)
      : context_(context), threads_(threads) {}

  // Resets the records and starts the thread: 0, or -3 when it cannot (the window says so).
  int32_t StartUpdateWorker();
  // Signals StopEvent, waits for the thread's end and resets StopEvent; nothing without one.
  void StopUpdateWorker();

  bool HasThread() const { return hasThread_; }
  // True when no worker may still read a device the table's listing `listing` left out: none
  // runs, or it follows that listing.
  bool ReadsOnlyListing(uint32_t listing) const {
    return !hasThread_ || context_.followedListing.load(std::memory_order_acquire) == listing;
  }
  // The exit code of the thread that StopUpdateWorker last cleaned up.
  int32_t LastExitCode() const { return lastExitCode_; }

 private:
  UpdateWorkerContext& context_;
  WorkerThreadPort& threads_;
  bool hasThread_ = false;  // WorkerThread
  int32_t lastExitCode_ = 0;
};

}  // namespace zevra
