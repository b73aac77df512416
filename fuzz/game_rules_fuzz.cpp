// A rules file of any bytes through the real store and the rules' reader: every rule read names a
// program and a set-up a rule may name, there are no more than the file may hold, each line it
// could not take is said; written and read again they are the same rules, said nothing of; written
// over the file, every line the rules do not own stays.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "KeptLines.h"
#include "app/games/GameRules.h"
#include "platform/portable/IniFileStore.h"

namespace {

using namespace zevra;

bool SameRules(const GameRules& a, const GameRules& b) {
  return a.switching == b.switching && a.notice == b.notice && a.rules == b.rules &&
         a.otherwise == b.otherwise;
}

// The games section's keys the rules own; every other line belongs to the file.
bool OwnedByRules(const std::string& section, const std::string& key) {
  return EqualNoCase(section, kGamesSection) && GameRulesOwnKey(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string read = FuzzPath("games-read");
  static const std::string written = FuzzPath("games-written");
  WriteBytes(read, data, size);
  IniFileStore store;
  std::vector<std::string> problems;
  const GameRules rules = ReadGameRules(store, read.c_str(), &problems);
  FUZZ_CHECK(rules.rules.size() <= static_cast<size_t>(kMaxGameRules));
  for (const GameRule& rule : rules.rules) {
    FUZZ_CHECK(ValidGameProgram(rule.program));
    FUZZ_CHECK(ValidGameSetup(rule.setup));
  }
  FUZZ_CHECK(rules.otherwise.empty() || ValidGameSetup(rules.otherwise));
  for (const std::string& problem : problems) FUZZ_CHECK(!problem.empty());

  std::remove(written.c_str());
  FUZZ_CHECK(WriteGameRules(store, written.c_str(), rules));
  std::vector<std::string> again;
  FUZZ_CHECK(SameRules(ReadGameRules(store, written.c_str(), &again), rules));
  FUZZ_CHECK(again.empty());
  // Written over the file it was read from: every line the rules do not own stays, and the rules
  // read back the same.
  const LineCounts before = KeptLines(
      IniDocument::FromBytes(std::string(reinterpret_cast<const char*>(data), size)), OwnedByRules);
  FUZZ_CHECK(WriteGameRules(store, read.c_str(), rules));
  FUZZ_CHECK(SameRules(ReadGameRules(store, read.c_str()), rules));
  IniDocument rewritten;
  FUZZ_CHECK(store.Read(read.c_str(), rewritten) == SettingsRead::Read);
  CheckKept(before, KeptLines(rewritten, OwnedByRules));
  return 0;
}
