// The user's rules of which set-up goes with which game, in a file of their own (Games.ini in the
// user's application data): for each rule a program, the set-up file it uses and when it holds
// (while that program is in front, or while it runs), what to use when none holds, and whether
// set-ups follow the games at all. Read into a document, and written back with everything in it
// that the rules do not own.
#pragma once

#include <string>
#include <vector>

#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kGamesSection[] = "ZevraMix Games";
inline constexpr char kGamesFileName[] = "Games.ini";
inline constexpr int kMaxGameRules = 64;

inline constexpr char kGameProgramProblemFormat[] =
    "[ZevraMix Games] Program%d=%s: a program is a file name like DCS.exe or a full path, without "
    "any of < > \" | ? *, so that rule is left out.";
inline constexpr char kGameSetupProblemFormat[] =
    "[ZevraMix Games] Setup%d=%s: a rule needs the set-up file it uses, a path without control "
    "characters, so that rule is left out.";
inline constexpr char kGameOtherwiseProblemFormat[] =
    "[ZevraMix Games] Otherwise=%s: a set-up file is a path without control characters, so the "
    "set-up loaded is used when no rule holds.";
inline constexpr char kGamePastLimitProblemFormat[] =
    "[ZevraMix Games] %s=%s: a games file holds up to 64 rules, so that rule is left out (a save "
    "keeps it).";
inline constexpr char kGameWhileProblemFormat[] =
    "[ZevraMix Games] While%d=%s: a rule holds while its program is in front (front) or while it "
    "runs (running), so that rule holds while in front.";

enum class GameWhile { Front, Running };

struct GameRule {
  std::string program;  // a file name ("DCS.exe") or a full path
  std::string setup;    // the set-up file it uses
  GameWhile when = GameWhile::Front;
  bool operator==(const GameRule& other) const {
    return program == other.program && setup == other.setup && when == other.when;
  }
};

struct GameRules {
  bool switching = false;       // "Switch set-ups for games"
  bool notice = true;           // a switch is shown on screen for a moment
  std::vector<GameRule> rules;  // the first that holds wins
  std::string otherwise;        // used when none holds; empty: the set-up the user loaded
};

// "front" or "running", as the file holds it.
const char* WhileText(GameWhile when);
// A program as a rule may name it: not empty, no wider than a path, none of < > " | ? * nor a
// control character.
bool ValidGameProgram(const std::string& program);
// A set-up file as a rule may name it: not empty, no control character (no file has one).
bool ValidGameSetup(const std::string& setup);

// Reads the rules. A file that cannot be read, or has no games section, gives no rules and
// switching off. Rules are Program1 to Program64, in their numbers' order, gaps skipped; one
// whose program or set-up cannot be taken is left out, and a While other than front or running
// reads as front; each such line is said in *problems (when given), as is a rule numbered past
// 64. Switching is on when the file says so, or when it says nothing of it and holds a rule.
GameRules ReadGameRules(const IniDocument& document, std::vector<std::string>* problems = nullptr);
GameRules ReadGameRules(SettingsStorePort& store, const char* file,
                        std::vector<std::string>* problems = nullptr);
// Lays the games section out anew at the end of the document: the switches, the rules numbered
// from 1 in their order, Otherwise, then the lines of the section the rules do not own.
void WriteGameRules(const GameRules& rules, IniDocument& document);
// True when the rules own the key of the games section: a save sets or removes it.
bool GameRulesOwnKey(const std::string& key);
// The same into the file, as one write. False when it could not be written.
[[nodiscard]] bool WriteGameRules(SettingsStorePort& store, const char* file,
                                  const GameRules& rules);

}  // namespace zevra
