/*
 * Decides which game rule holds from the program in front and the programs running.
 * GameWatch::Look gathers both through its ports, keeps them between polls, and passes them to
 * HoldingRule, which tests the rules in list order. The front program is remembered while shell
 * windows or this program's own are in front, and forgotten when its process ends. The list of
 * running programs is refreshed only at certain looks, and only if a rule needs it.
 */
#include "app/games/GameChoice.h"

#include <cctype>

namespace zevra {
namespace {

// The shell's windows: the desktop, the taskbar, the task switcher, the Start menu's hosts.
constexpr const char* kShellClasses[] = {"Progman",
                                         "WorkerW",
                                         "Shell_TrayWnd",
                                         "Shell_SecondaryTrayWnd",
                                         "#32769",
                                         "#32771",
                                         "MultitaskingViewFrame",
                                         "TaskSwitcherWnd",
                                         "ForegroundStaging",
                                         "XamlExplorerHostIslandWindow",
                                         "NotifyIconOverflowWindow"};
// Compared without regard to case, whereas the window classes above must match exactly.
constexpr const char* kShellPrograms[] = {"StartMenuExperienceHost.exe", "ShellExperienceHost.exe",
                                          "SearchHost.exe", "SearchApp.exe", "LockApp.exe"};

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: std::tolower is undefined for a negative char, which bytes above 127 are
    // where char is signed.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool HasFolder(const std::string& path) {
  return path.find_first_of("\\/") != std::string::npos;
}

}  // namespace

std::string ProgramFileName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  // "C:\Games\DCS.exe" has its last slash at index 8, so the name starts at 9. A path ending in a
  // slash gives an empty name.
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ProgramMatches(const std::string& rulesProgram, const std::string& path) {
  // Empty text matches nothing, so callers may pass an empty front path when no program counts as
  // in front.
  if (rulesProgram.empty() || path.empty()) return false;
  if (HasFolder(rulesProgram)) return SameText(rulesProgram, path);
  return SameText(rulesProgram, ProgramFileName(path));
}

bool IsShellOrOwn(const ProgramSeen& seen, const ProcessStamp& own) {
  if (seen.process.id == own.id) return true;
  for (const char* shell : kShellClasses) {
    if (seen.windowClass == shell) return true;
  }
  const std::string name = ProgramFileName(seen.path);
  for (const char* shell : kShellPrograms) {
    if (SameText(name, shell)) return true;
  }
  return false;
}

// List order alone decides, not the kind of rule: if rule 0 holds for a running program and rule 1
// for the one in front, 0 is returned.
int HoldingRule(const GameRules& rules, const std::string& front,
                const std::vector<std::string>& running) {
  for (size_t i = 0; i < rules.rules.size(); ++i) {
    const GameRule& rule = rules.rules[i];
    if (rule.when == GameWhile::Front) {
      if (ProgramMatches(rule.program, front)) return static_cast<int>(i);
      continue;
    }
    for (const std::string& path : running) {
      if (ProgramMatches(rule.program, path)) return static_cast<int>(i);
    }
  }
  return kNoRule;
}

bool GameWatch::WantsRunning(const GameRules& rules) const {
  for (const GameRule& rule : rules.rules) {
    if (rule.when == GameWhile::Running) return true;
  }
  return false;
}

bool GameWatch::RuledProgramEnded(const GameRules& rules) {
  // The paths and process stamps are parallel lists: one index must mean the same program in both.
  for (size_t at = 0; at < running_.size() && at < runningProcesses_.size(); ++at) {
    // An entry with process id 0 is skipped, so it cannot be reported as ended.
    if (runningProcesses_[at].id == 0) continue;
    for (const GameRule& rule : rules.rules) {
      // Only programs named by a "running" rule are asked about, which keeps the check at every
      // look small.
      if (rule.when != GameWhile::Running || !ProgramMatches(rule.program, running_[at])) continue;
      if (!processes_.Runs(runningProcesses_[at])) return true;
    }
  }
  return false;
}

int GameWatch::Look(const GameRules& rules) {
  bool changed = false;
  ProgramSeen seen;
  if (programs_.Front(seen) && !seen.path.empty() && !IsShellOrOwn(seen, processes_.Current())) {
    // Process and path are both compared, so a restarted game counts as a change even though its
    // path is the same.
    if (seen.process != front_.process || seen.path != front_.path) {
      front_ = seen;
      changed = true;
    }
  }
  // A program that ended is no longer in front, whatever window is now.
  if (!front_.path.empty() && !processes_.Runs(front_.process)) {
    front_ = ProgramSeen{};
    changed = true;
  }
  if (WantsRunning(rules)) {
    // The counter runs from 0 to 7, so the list is read at the first look that needs it and at
    // every eighth after that, with earlier reads when the front changes or a ruled program ends.
    if (changed || looks_ == 0 || RuledProgramEnded(rules)) {
      running_.clear();
      runningProcesses_.clear();
      programs_.Running(running_, runningProcesses_);
    }
    looks_ = (looks_ + 1) % kRunningLookEvery;
  }
  // If no rule asks for running programs, the list may be old, but HoldingRule then does not read
  // it.
  return HoldingRule(rules, front_.path, running_);
}

}  // namespace zevra
