// Instance IDs through SetupAPI and the configuration manager; the program's path as the kernel
// named its image (QueryFullProcessImageNameW, native form).
#pragma once

#include "platform/DeviceInstancePort.h"

namespace zevra {

class Win32DeviceInstances final : public DeviceInstancePort {
 public:
  bool InstanceIdsOf(const std::u16string& interfacePath, std::u16string& instanceId,
                     std::u16string& parentId) override;
  bool ProgramDevicePath(std::u16string& path) override;
};

}  // namespace zevra
