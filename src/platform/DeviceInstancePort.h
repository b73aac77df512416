// What hiding a controller from other programs needs to know of it and of the program: the
// instance IDs of a HID device and of its parent, found from the device's interface path, and
// the program's own file as the kernel names it (\Device\HarddiskVolumeN\...).
#pragma once

#include <string>

namespace zevra {

class DeviceInstancePort {
 public:
  virtual ~DeviceInstancePort() = default;
  // False when no present device has this interface path, or its ID cannot be had. The parent's
  // ID is empty when the device has no parent the system names (so under Wine).
  virtual bool InstanceIdsOf(const std::u16string& interfacePath, std::u16string& instanceId,
                             std::u16string& parentId) = 0;
  // The program's own file as the kernel named its image when it loaded it, as given (normally
  // \Device\HarddiskVolumeN\..., but the caller checks); false when it cannot be had.
  virtual bool ProgramDevicePath(std::u16string& path) = 0;
};

}  // namespace zevra
