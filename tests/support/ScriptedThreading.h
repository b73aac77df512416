// Deterministic stand-ins for the worker's thread and StopEvent: nothing runs on its own.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ClockPort.h"
#include "platform/StopEventPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra::test {

// A clock that stands still until a scripted wait moves it on.
class ScriptedClock final : public ClockPort {
 public:
  int64_t NowMicroseconds() override { return now; }
  void UseFineTimer(bool fine) override { fineTimer.push_back(fine); }
  TimerReport Report() override { return report; }

  int64_t now = 1000000;
  TimerReport report;           // what the set-up check is told
  std::vector<bool> fineTimer;  // every call, in order
};

// A StopEvent whose waits return scripted results (time-out once the script is used up, or
// Signalled while the event is set). A wait that times out moves the clock on by its time plus
// what `lateBy` says (a wake-up that comes late); one that ends otherwise by `inputAfterUs`.
class ScriptedStopEvent final : public StopEventPort {
 public:
  bool Create() override {
    ++creates;
    signalled = false;
    return !failCreate;
  }
  void Close() override { ++closes; }
  bool Set() override {
    ++sets;
    if (failSet) return false;
    signalled = true;
    return true;
  }
  bool Reset() override {
    signalled = false;
    ++resets;
    return true;
  }
  WaitResult Wait(uint32_t milliseconds) override {
    waits.push_back(milliseconds);
    return Next(milliseconds);
  }
  WaitResult WaitWithInput(uint32_t milliseconds, const InputEvent* events, size_t count) override {
    waits.push_back(milliseconds);
    inputWaits.push_back(std::vector<InputEvent>(events, events + count));
    return Next(milliseconds);
  }

  bool failCreate = false;
  bool failSet = false;
  int creates = 0;
  int closes = 0;
  bool signalled = false;
  int sets = 0;
  int resets = 0;
  std::deque<WaitResult> script;
  std::deque<uint32_t> waits;
  std::vector<std::vector<InputEvent>> inputWaits;  // the events of each wait that had some
  ScriptedClock clock;
  std::function<int64_t()> lateBy;  // microseconds a timed-out wait ends late; none when unset
  int64_t inputAfterUs = 100;

 private:
  WaitResult Next(uint32_t milliseconds) {
    WaitResult result = signalled ? WaitResult::Signalled : WaitResult::TimedOut;
    if (!script.empty()) {
      result = script.front();
      script.pop_front();
    }
    if (result == WaitResult::TimedOut) {
      clock.now += int64_t{milliseconds} * 1000 + (lateBy ? lateBy() : 0);
    } else {
      clock.now += inputAfterUs;
    }
    return result;
  }
};

// The clock a worker on this stop event runs by: the scripted one moves with its waits; any
// other stop event waits in real time, on the real clock (null).
inline ClockPort* ClockFor(ScriptedStopEvent& stopEvent) {
  return &stopEvent.clock;
}
inline ClockPort* ClockFor(StopEventPort&) {
  return nullptr;
}

// A thread that never runs by itself: Start records the entry, RunToEnd runs it on the calling
// thread, and Join returns what it returned. Creation can be made to fail.
class ScriptedWorkerThread final : public WorkerThreadPort {
 public:
  bool Start(Entry newEntry, void* newContext) override {
    ++starts;
    if (log != nullptr) log->push_back("worker start");
    if (failStart) return false;
    entry = newEntry;
    context = newContext;
    ran = false;
    return true;
  }
  int32_t Join() override {
    ++joins;
    if (log != nullptr) log->push_back("worker stop");
    if (!ran) RunToEnd();
    return exitCode;
  }
  void RunToEnd() {
    running = true;
    exitCode = entry(context);
    running = false;
    ran = true;
  }

  std::vector<std::string>* log = nullptr;
  bool failStart = false;
  int starts = 0;
  int joins = 0;
  bool ran = false;
  bool running = false;  // inside RunToEnd
  int32_t exitCode = -100;
  Entry entry = nullptr;
  void* context = nullptr;
};

}  // namespace zevra::test
