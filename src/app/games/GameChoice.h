// Which rule holds: the program in front and the programs running against the user's rules. The
// program's own windows and the shell's (the task switcher, the Start menu, the taskbar, the
// desktop) are never a change of program, so that switching windows does not flap the set-up;
// but a program that has ended is no longer in front, whatever is. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "app/games/GameRules.h"
#include "platform/ProcessPort.h"
#include "platform/ProgramWatchPort.h"

namespace zevra {

inline constexpr int kNoRule = -1;
// Programs running are looked at this often besides each change of the program in front.
inline constexpr int kRunningLookEvery = 8;  // polls of kProgramPollMs

// The file name of a path: what follows its last \ or /.
std::string ProgramFileName(const std::string& path);
// A rule's program names this path: a full path (one with a folder) is the same path, a file name
// is the path's file name; both without regard to case.
bool ProgramMatches(const std::string& rulesProgram, const std::string& path);
// The window in front is the shell's or this program's: not a change of program.
bool IsShellOrOwn(const ProgramSeen& seen, const ProcessStamp& own);

// The first rule that holds for the program in front (empty: none) and those running, or kNoRule.
int HoldingRule(const GameRules& rules, const std::string& front,
                const std::vector<std::string>& running);

// What the rules see of the programs: the last program in front that counted, as long as it
// runs, and the programs running, looked at when the front changes, when a program a rule names
// among them has ended (checked at every poll, so that the way back after a game takes one poll),
// and every kRunningLookEvery polls.
class GameWatch {
 public:
  GameWatch(ProgramWatchPort& programs, ProcessPort& processes)
      : programs_(programs), processes_(processes) {}

  // One look (a poll or the hook's call): the rule that holds now.
  int Look(const GameRules& rules);
  // The program in front as the rules see it (its path), empty when none.
  const std::string& Front() const { return front_.path; }

 private:
  bool WantsRunning(const GameRules& rules) const;

  ProgramWatchPort& programs_;
  ProcessPort& processes_;
  ProgramSeen front_;
  bool RuledProgramEnded(const GameRules& rules);

  std::vector<std::string> running_;
  std::vector<ProcessStamp> runningProcesses_;
  int looks_ = 0;
};

}  // namespace zevra
