#include "app/games/GameRules.h"

#include <cstdio>
#include <memory>

#include "mapping/PlainText.h"

namespace zevra {
namespace {

constexpr uint32_t kTextSize = 1024;
constexpr size_t kMaxProgramLength = 259;

// A value as text, without the blanks around it (no program or file name ends with one).
std::string ReadText(const SettingsView& view, const char* key) {
  char text[kTextSize] = {};
  view.GetString(kGamesSection, key, "", text, kTextSize);
  return WithoutBlanksAround(text);
}

std::string Numbered(const char* key, int number) {
  return key + std::to_string(number);
}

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

void Say(std::vector<std::string>* problems, const char* format, int number,
         const std::string& value) {
  if (problems == nullptr) return;
  char text[kTextSize + 256];
  std::snprintf(text, sizeof text, format, number, value.c_str());
  problems->push_back(text);
}

}  // namespace

const char* WhileText(GameWhile when) {
  return when == GameWhile::Running ? "running" : "front";
}

bool ValidGameProgram(const std::string& program) {
  if (program.empty() || program.size() > kMaxProgramLength || HasControlCharacter(program))
    return false;
  for (const char c : program) {
    for (const char bad : {'<', '>', '"', '|', '?', '*'}) {
      if (c == bad) return false;
    }
  }
  return true;
}

bool ValidGameSetup(const std::string& setup) {
  return !setup.empty() && !HasControlCharacter(setup);
}

GameRules ReadGameRules(SettingsStorePort& store, const char* file,
                        std::vector<std::string>* problems) {
  GameRules rules;
  const std::unique_ptr<const SettingsView> view = store.ReadAll(file);
  rules.switching = view->GetInt(kGamesSection, "Switch", 0) == 1;
  rules.notice = view->GetInt(kGamesSection, "Notice", 1) != 0;
  rules.otherwise = ReadText(*view, "Otherwise");
  if (HasControlCharacter(rules.otherwise)) {
    if (problems != nullptr) {
      char text[kTextSize + 256];
      std::snprintf(text, sizeof text, kGameOtherwiseProblemFormat, rules.otherwise.c_str());
      problems->push_back(text);
    }
    rules.otherwise.clear();
  }
  for (int number = 1; number <= kMaxGameRules; ++number) {
    GameRule rule;
    rule.program = ReadText(*view, Numbered("Program", number).c_str());
    rule.setup = ReadText(*view, Numbered("Setup", number).c_str());
    const std::string when = ReadText(*view, Numbered("While", number).c_str());
    if (rule.program.empty() && rule.setup.empty() && when.empty()) continue;
    if (!ValidGameProgram(rule.program)) {
      Say(problems, kGameProgramProblemFormat, number, rule.program);
      continue;
    }
    if (!ValidGameSetup(rule.setup)) {
      Say(problems, kGameSetupProblemFormat, number, rule.setup);
      continue;
    }
    if (!ReadWhile(when, rule.when)) Say(problems, kGameWhileProblemFormat, number, when);
    rules.rules.push_back(rule);
  }
  return rules;
}

bool WriteGameRules(SettingsStorePort& store, const char* file, const GameRules& rules) {
  std::vector<std::string> keys;
  std::vector<std::string> values;
  auto add = [&](std::string key, std::string value) {
    keys.push_back(std::move(key));
    values.push_back(std::move(value));
  };
  add("Switch", rules.switching ? "1" : "0");
  add("Notice", rules.notice ? "1" : "0");
  int number = 0;
  for (const GameRule& rule : rules.rules) {
    if (++number > kMaxGameRules) break;
    add(Numbered("Program", number), rule.program);
    add(Numbered("Setup", number), rule.setup);
    add(Numbered("While", number), WhileText(rule.when));
  }
  add("Otherwise", rules.otherwise);
  std::vector<SettingsEntry> entries{{kGamesSection, nullptr, nullptr}};
  for (size_t i = 0; i < keys.size(); ++i) {
    entries.push_back({kGamesSection, keys[i].c_str(), values[i].c_str()});
  }
  return store.WriteStrings(entries.data(), entries.size(), file);
}

}  // namespace zevra
