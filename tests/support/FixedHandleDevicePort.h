// A base for minimal control devices in benchmarks and measuring tools: every open gives the
// same handle, there is no bus, and subclasses say what a request does.
#pragma once

#include <string>

#include "platform/DevicePort.h"

namespace zevra::test {

class FixedHandleDevicePort : public DevicePort {
 public:
  InterfaceLookup FirstInterfacePath(const Guid&, std::string&) override {
    return InterfaceLookup::NoPath;
  }
  DeviceOpenResult Open(const char*, uint32_t, uint32_t) override { return {DeviceHandle{7}, 0}; }
  void Close(DeviceHandle) override {}
};

}  // namespace zevra::test
