// This program's process and others, as the owner of an undo record names them: an ID and the
// time the process started, since the system hands a freed ID to a new process.
#pragma once

#include <cstdint>

namespace zevra {

struct ProcessStamp {
  uint32_t id = 0;
  uint64_t started = 0;  // the system's own count of its start time, compared only for equality
  bool operator==(const ProcessStamp& other) const {
    return id == other.id && started == other.started;
  }
  bool operator!=(const ProcessStamp& other) const { return !(*this == other); }
};

class ProcessPort {
 public:
  virtual ~ProcessPort() = default;
  // This process.
  virtual ProcessStamp Current() = 0;
  // False once the process with this ID and start time has ended. True while it runs, and when
  // that cannot be told (a process this one may not look at): its records are then left alone.
  virtual bool Runs(const ProcessStamp& process) = 0;
};

}  // namespace zevra
