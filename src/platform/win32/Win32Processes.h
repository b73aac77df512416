// Processes through the system: this one's ID and start time (GetProcessTimes), and whether the
// process with an ID and start time still runs (OpenProcess).
#pragma once

#include <windows.h>

#include "platform/ProcessPort.h"

namespace zevra {

// The process's start time as the system counts it (its ProcessStamp's); 0 when it cannot be had.
uint64_t ProcessStartTime(HANDLE process);

class Win32Processes final : public ProcessPort {
 public:
  ProcessStamp Current() override;
  bool Runs(const ProcessStamp& process) override;
};

}  // namespace zevra
