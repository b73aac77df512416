// The "Modes" dialog in memory: the test says what the user does with the request; a change the
// user adds is taken only when the check finds nothing wrong with it, and OK only when the modes'
// check finds nothing, as the real dialog does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ModesDialogPort.h"

namespace zevra::test {

class FakeModesDialog final : public ModesDialogPort {
 public:
  bool Run(ModesRequest& request, const ModesDialogRules& rules,
           ModeSourceDetect& detect) override {
    shown = request;
    ++runs;
    if (choose) choose(request);
    for (ModeChangeEntry change : adds) {
      if (detectEach) detect.Detect(change);
      const char* said = rules.change(request, change);
      if (said != nullptr) {
        refused.emplace_back(said);
        continue;
      }
      described.push_back(rules.describe(request, change));
      request.changes.push_back(change);
    }
    if (!answerOk) return false;
    const char* said = rules.modes(request);
    if (said != nullptr) {
      refused.emplace_back(said);
      return false;
    }
    return true;
  }

  std::function<void(ModesRequest&)> choose;
  std::vector<ModeChangeEntry> adds;  // "Add change", for each
  bool detectEach = false;            // each added change's source by Detect
  std::vector<std::string> refused;
  std::vector<std::string> described;
  bool answerOk = true;
  ModesRequest shown;
  int runs = 0;
};

}  // namespace zevra::test
