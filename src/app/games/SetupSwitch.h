// The set-ups that follow the game: every set-up the rules name is read and bound beforehand,
// each with its plan built, and a switch puts one in the window's place and publishes its plan at
// once, with every pressed button kept on its source until released. The set-up the user had
// loaded waits meanwhile, changes and all, and comes back when no rule holds; so does a game's,
// changed in the window, when its game comes back. Window thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/games/GameRules.h"
#include "app/settings/SettingsFile.h"
#include "input/MixPlan.h"
#include "mapping/SetupRows.h"

namespace zevra {

inline constexpr char kGameSetupUnreadFormat[] =
    "%s: the set-up of a game rule cannot be read, so the rules that name it are left out.";

// A set-up out of the window's place: its rows and options, and its plan as built for a listing
// of the controllers.
struct WaitingSetup {
  std::string file;  // empty: the user's own
  std::string name;  // in the title: the file's name without .ini
  // The file name the window's Load and Save dialogs start from while it is shown.
  std::string dialogFile;
  bool ready = false;
  // Changed in the window this run: its changes win over its file. One shown and put away as it
  // was read follows its file again.
  bool changedThisRun = false;
  uint64_t stamp = 0;  // of its file, taken before it was read
  // What a save of it would write, as it was read: the window changed it when that differs.
  std::string asRead;
  SetupRows rows;
  int32_t shown = 0;
  int32_t updateIntervalMs = 0;
  bool sendOnInput = true;
  bool hideControllers = false;
  std::unique_ptr<MixPlan> plan = std::make_unique<MixPlan>();
  uint32_t planListing = UINT32_MAX;
};

// The file's name without its folder and without ".ini".
std::string SetupName(const std::string& file);

class SetupSwitch {
 public:
  // inUseName: the title's name of the set-up in use, empty for the user's own.
  SetupSwitch(SettingsParts& settings, std::string& inUseName);

  // Reads every set-up the rules name that is not read yet, or whose file changed and which the
  // window has not shown this run; a file that cannot be read is said in *problems, once a run.
  void Prepare(const GameRules& rules, std::vector<std::string>* problems);
  // The set-up the rule (or kNoRule) asks for comes into the window's place; true when it
  // changed. A rule whose set-up could not be read holds no set-up of its own.
  bool Follow(const GameRules& rules, int rule);
  // The user loaded a set-up into the window: it is theirs, in use, and what comes back.
  void UserLoaded();
  // The set-up in use: 0 the user's, else a rule's.
  bool UsersInUse() const { return inUse_ == 0; }

 private:
  int SlotOf(const std::string& file) const;
  void Read(WaitingSetup& waiting);
  void BuildPlan(WaitingSetup& waiting);
  // The window's set-up goes to its place (the rows swapped out, its plan built) and the other
  // comes in.
  void PutAway(WaitingSetup& waiting);
  void BringIn(WaitingSetup& waiting);

  SettingsParts& settings_;
  std::string& inUseName_;
  std::vector<std::unique_ptr<WaitingSetup>> setups_;  // [0]: the user's
  std::vector<std::string> unreadSaid_;
  int inUse_ = 0;
};

}  // namespace zevra
