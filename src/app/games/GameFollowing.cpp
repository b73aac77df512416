/*
 * Applies the user's game rules while the window is open and lets the user edit them. Start reads
 * the rules, prepares their set-ups and turns the watch on. Each Look asks GameWatch which rule
 * holds and calls Follow only if it differs from followed_, and Follow switches the set-up and
 * shows the notice. EditRules replaces the rules and goes through the same path, so rules_,
 * followed_ and watching_ must stay in step.
 */
#include "app/games/GameFollowing.h"

#include <algorithm>
#include <cstdio>

#include "app/MessageTexts.h"
#include "input/SourceJoystickSet.h"

namespace zevra {

const char* GameRuleProblem(const GameRuleChoice& rule) {
  if (!ValidGameProgram(rule.program)) return kGameProgramProblemText;
  if (!ValidGameSetup(rule.setup)) return kGameSetupProblemText;
  return nullptr;
}

void AddGameRule(GamesRequest& request, const GameRuleChoice& rule) {
  // Tested before the rule is added; afterwards the list would no longer be empty.
  if (request.rules.empty()) request.switching = true;
  request.rules.push_back(rule);
}

GamesRequest GamesRequestOf(const GameRules& rules) {
  GamesRequest request;
  request.switching = rules.switching;
  request.notice = rules.notice;
  request.otherwise = rules.otherwise;
  for (const GameRule& rule : rules.rules) {
    request.rules.push_back({rule.program, rule.setup, rule.when == GameWhile::Running});
  }
  return request;
}

GameRules GameRulesOf(const GamesRequest& request) {
  GameRules rules;
  rules.switching = request.switching;
  rules.notice = request.notice;
  rules.otherwise = request.otherwise;
  for (const GameRuleChoice& choice : request.rules) {
    // Invalid rules are dropped before the limit is tested, so they do not use up places.
    if (GameRuleProblem(choice) != nullptr) continue;
    if (rules.rules.size() >= static_cast<size_t>(kMaxGameRules)) break;
    rules.rules.push_back({choice.program, choice.setup,
                           choice.whileRunning ? GameWhile::Running : GameWhile::Front});
  }
  return rules;
}

// The set-up name is shared: switch_ receives it writable, while this class only reads it for the
// notice. The settings, messages and name are held by reference and must outlive this object.
GameFollowing::GameFollowing(GameFollowingPorts ports, SettingsParts& settings,
                             UserMessages& messages, std::string& setupInUse)
    : ports_(ports),
      settings_(settings),
      messages_(messages),
      watch_(ports.programs, ports.processes),
      switch_(settings, setupInUse),
      setupInUse_(setupInUse) {}

// All problems go into one message, one to a line, so the user has a single box to close.
void GameFollowing::SayProblems(const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string said = problems.front();
  for (size_t i = 1; i < problems.size(); ++i) said += "\n" + problems[i];
  messages_.Say(said.c_str(), kErrorCaption, MessageKind::Problem);
}

void GameFollowing::Start() {
  file_ = ports_.programs.RulesFile();
  std::vector<std::string> problems;
  // Without a file name the rules stay at their defaults and nothing is read.
  if (!file_.empty()) rules_ = ReadGameRules(ports_.store, file_.c_str(), &problems);
  // Set-ups are prepared before the watch starts and before the first Look can switch to one.
  if (rules_.switching) switch_.Prepare(rules_, &problems);
  SayProblems(problems);
  watching_ = rules_.switching;
  ports_.programs.Watch(watching_);
  if (watching_) Look();
}

void GameFollowing::Stop() {
  if (watching_) ports_.programs.Watch(false);
  watching_ = false;
}

bool GameFollowing::Follow(int rule) {
  // Recorded before the switch is tried, so a switch that returns false is not repeated at every
  // look while the same rule holds.
  followed_ = rule;
  // Off, no rule holds at all: the user's own set-up.
  static const GameRules kNone;
  // An empty rule set stands in while switching is off, so neither a rule nor the "otherwise"
  // set-up of the real rules is followed.
  if (!switch_.Follow(rules_.switching ? rules_ : kNone, rule)) return false;
  if (rules_.notice) {
    // When the user's own set-up is in use its name comes from the settings file, otherwise from
    // the name shared with switch_.
    const std::string name =
        switch_.UsersInUse() ? SetupName(settings_.SettingsFileName) : setupInUse_;
    ports_.notice.Show(name.empty() ? kOwnSetupNotice : name.c_str());
  }
  return true;
}

bool GameFollowing::Look() {
  if (!rules_.switching) return false;
  const int rule = watch_.Look(rules_);
  // Set-up files changed on disk are read again now and then, never at a switch.
  if (++looks_ % kRunningLookEvery == 0) switch_.Prepare(rules_, nullptr);
  if (rule == followed_) return false;
  return Follow(rule);
}

bool GameFollowing::EditRules() {
  GamesRequest request = GamesRequestOf(rules_);
  std::vector<std::string> running;
  std::vector<ProcessStamp> processes;
  ports_.programs.Running(running, processes);
  for (const std::string& path : running) request.running.push_back(ProgramFileName(path));
  // std::unique removes only neighbouring duplicates, so the sort must come first. Both compare
  // exactly, so names that differ in case stay separate.
  std::sort(request.running.begin(), request.running.end());
  request.running.erase(std::unique(request.running.begin(), request.running.end()),
                        request.running.end());
  if (!ports_.dialog.Run(request, {&GameRuleProblem, &AddGameRule})) return false;
  // The new rules take effect here, before they are written, so a failed write still leaves them
  // in use for this run.
  rules_ = GameRulesOf(request);
  if (file_.empty() || !WriteGameRules(ports_.store, file_.c_str(), rules_)) {
    char text[kSettingsFileNameSize + 32];
    std::snprintf(text, sizeof text, kCannotWriteGamesFormat,
                  file_.empty() ? kGamesFileName : file_.c_str());
    messages_.Say(text, kErrorCaption, MessageKind::Plain);
  }
  std::vector<std::string> problems;
  if (rules_.switching) switch_.Prepare(rules_, &problems);
  SayProblems(problems);
  // The port is called only when the state changes, not after every edit.
  if (rules_.switching != watching_) {
    watching_ = rules_.switching;
    ports_.programs.Watch(watching_);
  }
  // Off: the user's set-up comes back; on: what holds now, at once.
  if (!rules_.switching) return Follow(kNoRule);
  // This gives -2, which is neither a rule index nor kNoRule (-1), so the Look below finds a
  // difference even if the same rule number still holds.
  followed_ = kNoRule - 1;  // whatever holds is followed anew
  return Look();
}

}  // namespace zevra
