// Device handles through CreateFileA, DeviceIoControl and CloseHandle.
#pragma once

#include "platform/DevicePort.h"

namespace zevra {

class Win32DeviceIo final : public DevicePort {
 public:
  InterfaceLookup FirstInterfacePath(const Guid& interfaceClass, std::string& path) override;
  DeviceOpenResult Open(const char* path, uint32_t access, uint32_t share) override;
  uint32_t Control(DeviceHandle device, uint32_t code, const void* input, uint32_t inputSize,
                   void* output, uint32_t outputSize, uint32_t* bytesReturned) override;
  void Close(DeviceHandle device) override;
};

}  // namespace zevra
