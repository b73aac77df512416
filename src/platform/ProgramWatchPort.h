// What the program sees of the others, for set-ups that follow the game: the program whose window
// is in front and the programs running, and the watch that calls back when the front may have
// changed. Also where the user's own rules are kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ProcessPort.h"

namespace zevra {

// The watch looks at the window in front this often, besides the system's own word of a change.
inline constexpr uint32_t kProgramPollMs = 250;

struct ProgramSeen {
  ProcessStamp process;
  std::string path;         // the program's full path; empty when it cannot be told
  std::string windowClass;  // of the window in front
};

class ProgramWatchPort {
 public:
  virtual ~ProgramWatchPort() = default;
  // The program of the window in front (a frame that hosts another program's window is looked
  // through to that program); false when there is none or it cannot be told.
  virtual bool Front(ProgramSeen& seen) = 0;
  // The full path (or, where that cannot be had, the file name) of every program running, and in
  // `processes`, at the same positions, each one's process (ID 0 where it cannot be told).
  virtual void Running(std::vector<std::string>& paths, std::vector<ProcessStamp>& processes) = 0;
  // True when the program in front runs with higher rights than this one (an administrator's,
  // or another user's): Windows keeps this program's keys and clicks from it. `name` gets its
  // file name. False when it does not, or cannot be told.
  virtual bool FrontRunsAbove(std::string& name) {
    name.clear();
    return false;
  }
  // Starts (true) or stops the watch: ProgramsLook on the window thread every kProgramPollMs and
  // whenever the system says another window came to the front.
  virtual void Watch(bool on) = 0;
  // The user's rules file (Games.ini in the user's application data, its folder made when
  // missing); empty when there is no such folder.
  virtual std::string RulesFile() = 0;
};

}  // namespace zevra
