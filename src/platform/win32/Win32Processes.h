// Processes through the system: this one's ID and start time (GetProcessTimes), and whether the
// process with an ID and start time still runs (OpenProcess).
#pragma once

#include "platform/ProcessPort.h"

namespace zevra {

class Win32Processes final : public ProcessPort {
 public:
  ProcessStamp Current() override;
  bool Runs(const ProcessStamp& process) override;
};

}  // namespace zevra
