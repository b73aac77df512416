// Processes in memory: this run's ID and start time, and the other processes that run. Each start
// of the program in a test is a new process.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/ProcessPort.h"

namespace zevra::test {

class FakeProcesses final : public ProcessPort {
 public:
  ProcessStamp Current() override { return current; }
  bool Runs(const ProcessStamp& process) override {
    return process == current ||
           std::find(running.begin(), running.end(), process) != running.end();
  }

  // A new process for the next run: the system may hand out the ended one's ID again, with a
  // later start.
  void NextRun() { current.started += 1000; }

  ProcessStamp current{4100, 133000000000000000};
  std::vector<ProcessStamp> running;  // besides this one
};

}  // namespace zevra::test
