// The "Games" dialog in memory: the test says what the user does with the request; a rule the
// user adds is taken, through the program's own adding, only when the check finds nothing wrong
// with it, as the real dialog does.
#pragma once

#include <functional>
#include <string>

#include "platform/GamesDialogPort.h"

namespace zevra::test {

class FakeGamesDialog final : public GamesDialogPort {
 public:
  bool Run(GamesRequest& request, const GamesDialogRules& rules) override {
    shown = request;
    ++runs;
    if (choose) choose(request);
    for (const GameRuleChoice& rule : adds) {
      const char* said = rules.problem(rule);
      if (said != nullptr) {
        refused.emplace_back(said);
        continue;
      }
      rules.add(request, rule);
    }
    return answerOk;
  }

  std::function<void(GamesRequest&)> choose;
  std::vector<GameRuleChoice> adds;  // Add, for each
  std::vector<std::string> refused;
  bool answerOk = true;
  GamesRequest shown;
  int runs = 0;
};

}  // namespace zevra::test
