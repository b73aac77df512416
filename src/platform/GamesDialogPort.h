// The "Games" dialog: the rules of which set-up goes with which program, in their order, with
// Add, Remove, Up and Down, the set-up to use otherwise and the switches of the whole feature.
// It shows what it is given and hands back what the user chose.
#pragma once

#include <string>
#include <vector>

namespace zevra {

struct GameRuleChoice {
  std::string program;
  std::string setup;
  bool whileRunning = false;  // else while in front
};

struct GamesRequest {
  bool switching = false;
  bool notice = true;
  std::vector<GameRuleChoice> rules;  // in and out, first first
  std::string otherwise;
  std::vector<std::string> running;  // the programs running now, to pick from when adding
};

// What is wrong with a rule being added, or null when it may be added.
using GameRuleProblemCheck = const char* (*)(const GameRuleChoice&);

class GamesDialogPort {
 public:
  virtual ~GamesDialogPort() = default;
  // Shows the dialog until OK (true, the request holding the choices) or Cancel (false). Add
  // takes a rule only when `problem` finds nothing wrong with it (a problem is shown, and the
  // rule's dialog stays).
  virtual bool Run(GamesRequest& request, GameRuleProblemCheck problem) = 0;
};

}  // namespace zevra
