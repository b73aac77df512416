// A base for minimal source devices in benchmarks and counting tests: every set-up step
// succeeds and Release does nothing; subclasses say how polls and reads behave.
#pragma once

#include "platform/InputPort.h"

namespace zevra::test {

class PreparedDeviceBase : public SourceDevice {
 public:
  HResult SetCooperativeLevel(uint32_t) override { return kDiOk; }
  HResult SetJoystickDataFormat() override { return kDiOk; }
  HResult SetAxisRange(int32_t, int32_t) override { return kDiOk; }
  InputEvent EnableInputEvent() override { return kNoInputEvent; }
  HResult Acquire() override { return kDiOk; }
  HResult Unacquire() override { return kDiOk; }
  bool InterfacePath(std::u16string& path) override {
    path.clear();
    return false;
  }
  void Release() override {}
};

}  // namespace zevra::test
