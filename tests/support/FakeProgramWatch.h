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
  void Running(std::vector<std::string>& paths) override {
    ++runningLooks;
    paths = running;
  }
  void Watch(bool on) override { watching = on; }
  std::string RulesFile() override { return rulesFile; }

  bool hasFront = false;
  ProgramSeen front;
  std::vector<std::string> running;
  int runningLooks = 0;
  bool watching = false;
  std::string rulesFile;
};

}  // namespace zevra::test
