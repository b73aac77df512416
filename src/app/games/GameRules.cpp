/*
 * Reads game rules from the games section of an INI document, checks them, and writes them back.
 * Reading drops a rule that cannot be used and, if the caller passes a list, adds a text saying
 * why; writing renumbers the rules from 1 and replaces the keys these rules own. GameRulesOwnKey
 * draws the line between the keys that are replaced and the lines that are carried over, so reader
 * and writer must agree on the key names.
 */
#include "app/games/GameRules.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "mapping/PlainText.h"
#include "mapping/SetupSchema.h"

namespace zevra {
namespace {

constexpr size_t kMaxProgramLength = 259;

const char kSwitchKey[] = "Switch";
const char kNoticeKey[] = "Notice";
const char kOtherwiseKey[] = "Otherwise";
// Each rule's keys, numbered from 1.
const char* const kRuleKeys[] = {"Program", "Setup", "While"};

// A value as text, without the blanks around it (no program or file name ends with one).
std::string ReadText(const IniDocument& file, const std::string& key) {
  return WithoutBlanksAround(file.Get(kGamesSection, key).value_or(""));
}

// A number as the profile functions read one, or nothing for a key missing or empty.
std::optional<int32_t> ReadNumber(const IniDocument& file, const char* key) {
  const std::string text = file.Get(kGamesSection, key).value_or("");
  // An empty value counts as missing, which lets each caller choose its own default instead of
  // getting 0.
  if (text.empty()) return std::nullopt;
  return ProfileInt(text);
}

std::string Numbered(const char* key, int number) {
  // Turns "Program" and 3 into "Program3".
  return key + std::to_string(number);
}

// The rule number of one of a rule's keys, or nothing for another key.
std::optional<int> RuleNumberOf(const std::string& key) {
  for (const char* prefix : kRuleKeys) {
    if (const std::optional<int> number = NumberedKey(key, prefix)) return number;
  }
  return std::nullopt;
}

}  // namespace

bool GameRulesOwnKey(const std::string& key) {
  const std::optional<int> number = RuleNumberOf(key);
  // Keys numbered past the limit are not owned, so writing carries them over instead of deleting
  // rules that were not read.
  return (number && *number <= kMaxGameRules) || EqualNoCase(key, kSwitchKey) ||
         EqualNoCase(key, kNoticeKey) || EqualNoCase(key, kOtherwiseKey);
}

namespace {

// The comparison is case-sensitive. Empty text means front and succeeds; an unknown word also
// gives front but returns false, so the caller can report it and still keep the rule.
bool ReadWhile(const std::string& text, GameWhile& when) {
  if (text.empty() || text == "front") {
    when = GameWhile::Front;
    return true;
  }
  if (text == "running") {
    when = GameWhile::Running;
    return true;
  }
  when = GameWhile::Front;
  return false;
}

template <typename... Values>
void Say(std::vector<std::string>* problems, const char* format, Values... values) {
  // A null list means the caller does not want the texts, so nothing is formatted.
  if (problems != nullptr) problems->push_back(FormattedText(format, values...));
}

// Each rule numbered past 64, said once by its first line.
void SayRulesPastLimit(const IniDocument& file, std::vector<std::string>* problems) {
  std::vector<int> said;
  for (const IniLine* line : file.KeysOf(kGamesSection)) {
    const std::optional<int> number = RuleNumberOf(line->name);
    // Lines with an empty value are passed over without marking their number, so a later line of
    // the same rule can still be the one reported.
    if (!number || *number <= kMaxGameRules || line->value.empty()) continue;
    // A rule may have three lines, Program, Setup and While; remembering its number keeps it to
    // one report.
    if (std::find(said.begin(), said.end(), *number) != said.end()) continue;
    said.push_back(*number);
    Say(problems, kGamePastLimitProblemFormat, line->name.c_str(), line->value.c_str());
  }
}

}  // namespace

const char* WhileText(GameWhile when) {
  return when == GameWhile::Running ? "running" : "front";
}

bool ValidGameProgram(const std::string& program) {
  // The length is counted in bytes, so letters that take several bytes use up more of it.
  if (program.empty() || program.size() > kMaxProgramLength || HasControlCharacter(program))
    return false;
  for (const char c : program) {
    // Slashes, backslashes and colons are not in this list, because a rule may give a full path.
    for (const char bad : {'<', '>', '"', '|', '?', '*'}) {
      if (c == bad) return false;
    }
  }
  return true;
}

bool ValidGameSetup(const std::string& setup) {
  return !setup.empty() && !HasControlCharacter(setup);
}

GameRules ReadGameRules(const IniDocument& file, std::vector<std::string>* problems) {
  GameRules rules;
  // A missing key leaves the notice on, and any number other than 0 counts as on.
  rules.notice = ReadNumber(file, kNoticeKey).value_or(1) != 0;
  rules.otherwise = ReadText(file, kOtherwiseKey);
  if (HasControlCharacter(rules.otherwise)) {
    Say(problems, kGameOtherwiseProblemFormat, rules.otherwise.c_str());
    // Only this value is cleared; the rules are still read.
    rules.otherwise.clear();
  }
  for (int number = 1; number <= kMaxGameRules; ++number) {
    GameRule rule;
    rule.program = ReadText(file, Numbered("Program", number));
    rule.setup = ReadText(file, Numbered("Setup", number));
    const std::string when = ReadText(file, Numbered("While", number));
    // Gaps in the numbering are allowed and not reported. With only rules 1 and 3 in the file,
    // they get indexes 0 and 1 and are written back as 1 and 2.
    if (rule.program.empty() && rule.setup.empty() && when.empty()) continue;
    if (!ValidGameProgram(rule.program)) {
      Say(problems, kGameProgramProblemFormat, number, rule.program.c_str());
      continue;
    }
    if (!ValidGameSetup(rule.setup)) {
      Say(problems, kGameSetupProblemFormat, number, rule.setup.c_str());
      continue;
    }
    // An unknown word is reported, but the rule is kept and holds while its program is in front.
    if (!ReadWhile(when, rule.when)) Say(problems, kGameWhileProblemFormat, number, when.c_str());
    rules.rules.push_back(rule);
  }
  SayRulesPastLimit(file, problems);
  // Rules written by hand without a word of switching are meant to switch.
  const std::optional<int32_t> switching = ReadNumber(file, kSwitchKey);
  // Here only exactly 1 means on, unlike the notice, so 2 turns switching off. Without the key,
  // switching is on if at least one rule was accepted above.
  rules.switching = switching ? *switching == 1 : !rules.rules.empty();
  return rules;
}

GameRules ReadGameRules(SettingsStorePort& store, const char* file,
                        std::vector<std::string>* problems) {
  IniDocument document;
  // A file that could not be read gives default rules and adds nothing to the problems.
  if (store.Read(file, document) != SettingsRead::Read) return GameRules{};
  return ReadGameRules(document, problems);
}

void WriteGameRules(const GameRules& rules, IniDocument& file) {
  // The lines must be copied before RemoveSection, which would otherwise take the user's other
  // keys and non-key lines with it.
  std::vector<IniLine> kept = file.LinesOf(kGamesSection);
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [](const IniLine& line) {
                              // Removing every owned key, not just those about to be set, clears
                              // leftovers: after going from three rules to two, Program3 would
                              // otherwise come back at the next read.
                              return line.kind == IniLine::Kind::Key && GameRulesOwnKey(line.name);
                            }),
             kept.end());
  file.RemoveSection(kGamesSection);
  file.Set(kGamesSection, kSwitchKey, rules.switching ? "1" : "0");
  file.Set(kGamesSection, kNoticeKey, rules.notice ? "1" : "0");
  int number = 0;
  for (const GameRule& rule : rules.rules) {
    // The number is raised before the test, so the rules written are 1 up to and including
    // kMaxGameRules.
    if (++number > kMaxGameRules) break;
    file.Set(kGamesSection, Numbered("Program", number), rule.program);
    file.Set(kGamesSection, Numbered("Setup", number), rule.setup);
    file.Set(kGamesSection, Numbered("While", number), WhileText(rule.when));
  }
  file.Set(kGamesSection, kOtherwiseKey, rules.otherwise);
  // The carried-over lines go in last, after the section has been filled again, so they end up
  // below the rules.
  file.AddLines(kGamesSection, kept);
}

bool WriteGameRules(SettingsStorePort& store, const char* file, const GameRules& rules) {
  // The lambda captures by reference, so it must be run before this function returns. It changes
  // only the games section of the document it is given.
  return ChangeSettingsFile(store, file,
                            [&](IniDocument& document) { WriteGameRules(rules, document); });
}

}  // namespace zevra
