// The "Keys and mouse" dialog in memory: the test says what the user does with the request; a row
// the user adds or edits is taken only when the check finds nothing wrong with it beside the
// others, as the real dialog does.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/KeysDialogPort.h"

namespace zevra::test {

class FakeKeysDialog final : public KeysDialogPort {
 public:
  bool Run(KeysRequest& request, const KeysDialogRules& rules, KeyRowDetect& detect) override {
    shown = request;
    ++runs;
    for (const KeyRowEntry& row : request.rows) described.push_back(rules.describe(request, row));
    if (choose) choose(request);
    for (KeyRowEntry row : adds) {
      if (detectEach) detect.Detect(row);
      const KeyRowProblem problem = rules.check(request, row);
      if (problem.text != nullptr) {
        refused.push_back(problem);
        continue;
      }
      request.rows.push_back(row);
    }
    return answerOk;
  }

  std::function<void(KeysRequest&)> choose;  // edits and removals
  std::vector<KeyRowEntry> adds;             // "Add", for each
  bool detectEach = false;                   // each added row's source by Detect
  std::vector<KeyRowProblem> refused;
  std::vector<std::string> described;  // the list's lines as it opened
  bool answerOk = true;
  KeysRequest shown;
  int runs = 0;
};

}  // namespace zevra::test
