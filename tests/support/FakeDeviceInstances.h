// The system's device instances in memory: an instance ID and a parent's for each interface path
// a test names, and the program's own path as the kernel names it.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/DeviceInstancePort.h"

namespace zevra::test {

class FakeDeviceInstances final : public DeviceInstancePort {
 public:
  bool InstanceIdsOf(const std::u16string& interfacePath, std::u16string& instanceId,
                     std::u16string& parentId) override {
    ++lookups;
    const auto found = devices.find(interfacePath);
    if (found == devices.end()) return false;
    instanceId = found->second.first;
    parentId = found->second.second;
    return true;
  }
  bool ProgramDevicePath(std::u16string& path) override {
    path = programPath;
    return !path.empty();
  }

  // interface path -> (instance ID, parent's ID)
  std::map<std::u16string, std::pair<std::u16string, std::u16string>> devices;
  std::u16string programPath = u"\\Device\\HarddiskVolume2\\Games\\ZevraMix.exe";
  int lookups = 0;
};

}  // namespace zevra::test
