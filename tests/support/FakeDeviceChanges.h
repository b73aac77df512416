// Device notifications and their timer in memory: what the window asked for, recorded.
#pragma once

#include <cstdint>

#include "platform/DeviceChangePort.h"

namespace zevra::test {

class FakeDeviceChanges final : public DeviceChangePort {
 public:
  bool Register() override {
    registered = true;
    return true;
  }
  void Unregister() override { registered = false; }
  void ArmTimer(uint32_t milliseconds) override {
    armedMs = milliseconds;
    ++arms;
  }
  void DisarmTimer() override { armedMs = 0; }
  void ArmResumeTimer(uint32_t milliseconds) override { resumeArmedMs = milliseconds; }

  bool registered = false;
  uint32_t armedMs = 0;  // 0: not armed
  int arms = 0;
  uint32_t resumeArmedMs = 0;
};

}  // namespace zevra::test
