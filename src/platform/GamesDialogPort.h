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

// What the dialog asks of the program: what is wrong with a rule being added (or null when it
// may be added), and the adding itself, which may change the rest of the request (the switch).
struct GamesDialogRules {
  const char* (*problem)(const GameRuleChoice&) = nullptr;
  void (*add)(GamesRequest&, const GameRuleChoice&) = nullptr;
};

class GamesDialogPort {
 public:
  virtual ~GamesDialogPort() = default;
  // Shows the dialog until OK (true, the request holding the choices) or Cancel (false). Add
  // takes a rule only when rules.problem finds nothing wrong with it (a problem is shown, and the
  // rule's dialog stays), through rules.add, and shows the request as it is then.
  virtual bool Run(GamesRequest& request, const GamesDialogRules& rules) = 0;
};

}  // namespace zevra
