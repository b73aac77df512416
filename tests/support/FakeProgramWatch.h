// The programs in front and running, in memory: the test puts a program in front, starts and
// ends programs, and looks as the watch's timer would.
#pragma once

#include <string>
#include <vector>

#include "platform/ProgramWatchPort.h"

namespace zevra::test {

class FakeProgramWatch final : public ProgramWatchPort {
 public:
  bool Front(ProgramSeen& seen) override {
    if (!hasFront) return false;
    seen = front;
    return true;
  }
  void Running(std::vector<std::string>& paths, std::vector<ProcessStamp>& processes) override {
    ++runningLooks;
    paths = running;
    processes = runningProcesses;
    processes.resize(paths.size());  // an unknown process (ID 0) where the test names none
  }
  void Watch(bool on) override { watching = on; }
  bool FrontRunsAbove(std::string& name) override {
    name = aboveName;
    return above;
  }
  std::string RulesFile() override { return rulesFile; }

  bool hasFront = false;
  ProgramSeen front;
  std::vector<std::string> running;
  std::vector<ProcessStamp> runningProcesses;  // at the same positions, where the test gives them
  int runningLooks = 0;
  bool watching = false;
  bool above = false;  // the program in front runs with higher rights
  std::string aboveName;
  std::string rulesFile;
};

}  // namespace zevra::test
