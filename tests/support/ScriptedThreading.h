// Deterministic stand-ins for the worker's thread and StopEvent: nothing runs on its own.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/StopEventPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra::test {

// A StopEvent whose waits return scripted results (time-out once the script is used up, or
// Signalled while the event is set).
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
    if (!script.empty()) {
      const WaitResult result = script.front();
      script.pop_front();
      return result;
    }
    return signalled ? WaitResult::Signalled : WaitResult::TimedOut;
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
};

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
    exitCode = entry(context);
    ran = true;
  }

  std::vector<std::string>* log = nullptr;
  bool failStart = false;
  int starts = 0;
  int joins = 0;
  bool ran = false;
  int32_t exitCode = -100;
  Entry entry = nullptr;
  void* context = nullptr;
};

}  // namespace zevra::test
