// The detection dialog in memory: it asks its source at most `steps` times and says what it
// was shown; the test decides what happens between the steps.
#pragma once

#include <functional>
#include <string>

#include "platform/DetectDialogPort.h"

namespace zevra::test {

class FakeDetectDialog final : public DetectDialogPort {
 public:
  bool RunDetect(const char* title, const char* prompt, DetectSource& source) override {
    this->title = title;
    this->prompt = prompt;
    source.Begin();
    DetectStep step = DetectStep::Waiting;
    for (int i = 0; i < steps && step == DetectStep::Waiting; ++i) {
      if (beforeStep) beforeStep(i);
      step = source.Step();
    }
    source.End();
    last = step;
    return step == DetectStep::Picked;
  }

  int steps = 0;
  std::function<void(int)> beforeStep;
  std::string title;
  std::string prompt;
  DetectStep last = DetectStep::Waiting;
};

}  // namespace zevra::test
