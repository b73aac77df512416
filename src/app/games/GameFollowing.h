// Set-ups that follow the game, as the main window runs them: the user's rules read at start
// (what cannot be taken said once), the set-ups they name prepared, the watch on the program in
// front started while the feature is on, each look followed by a switch when another rule holds,
// shown on screen for a moment; and the "Games..." dialog that edits the rules. Window thread
// only.
#pragma once

#include <string>
#include <vector>

#include "app/games/GameChoice.h"
#include "app/games/GameRules.h"
#include "app/games/SetupSwitch.h"
#include "app/settings/SettingsFile.h"
#include "app/window/UserMessages.h"
#include "platform/GamesDialogPort.h"
#include "platform/NoticePort.h"
#include "platform/ProcessPort.h"
#include "platform/ProgramWatchPort.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kGamesMenuText[] = "&Games...";
inline constexpr char kCannotWriteGamesFormat[] = "Cannot write %s";
inline constexpr char kOwnSetupNotice[] = "Your set-up";
inline constexpr char kGameProgramProblemText[] =
    "Type the program's file name (like DCS.exe) or its full path, without any of < > \" | ? *.";
inline constexpr char kGameSetupProblemText[] = "Choose the set-up file this game uses.";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct GameFollowingPorts {
  ProgramWatchPort& programs;
  ProcessPort& processes;
  NoticePort& notice;
  GamesDialogPort& dialog;
  SettingsStorePort& store;
};

// What is wrong with a rule the user adds, or null.
const char* GameRuleProblem(const GameRuleChoice& rule);
// A rule the user adds goes last; a first rule is meant to switch, so the switch goes on with it.
void AddGameRule(GamesRequest& request, const GameRuleChoice& rule);
// The dialog's request from the rules, and the rules from its answer.
GamesRequest GamesRequestOf(const GameRules& rules);
GameRules GameRulesOf(const GamesRequest& request);

class GameFollowing {
 public:
  GameFollowing(GameFollowingPorts ports, SettingsParts& settings, UserMessages& messages,
                std::string& setupInUse);

  // The window came up: the rules are read, their set-ups prepared, the watch started when on.
  void Start();
  // The window is going.
  void Stop();
  // The watch's look: true when another set-up came into use (what is hidden and the tray
  // follow, as for any change of set-up).
  bool Look();
  // "Games...": the dialog, then the rules written and followed at once; true when the set-up in
  // use changed.
  bool EditRules();
  // The user loaded a set-up: theirs, in use, until another rule holds.
  void UserLoaded() { switch_.UserLoaded(); }
  const GameRules& Rules() const { return rules_; }

 private:
  bool Follow(int rule);
  void SayProblems(const std::vector<std::string>& problems);

  GameFollowingPorts ports_;
  SettingsParts& settings_;
  UserMessages& messages_;
  GameRules rules_;
  GameWatch watch_;
  SetupSwitch switch_;
  const std::string& setupInUse_;
  std::string file_;
  // The rule followed last; none at first, so that the first look follows what holds then (the
  // set-up named for no rule too).
  int followed_ = kNoRule - 1;
  int looks_ = 0;
  bool watching_ = false;
};

}  // namespace zevra
