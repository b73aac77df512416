// What the program needs of the platform's device handles: open a device by path, send it a
// control request and close it. Failures are Win32 error codes, as GetLastError gives them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Guid.h"

namespace zevra {

// An open device, or none. None is the platform's invalid handle value (-1), never 0.
struct DeviceHandle {
  intptr_t value = -1;
  constexpr bool IsOpen() const { return value != -1; }
  friend constexpr bool operator==(DeviceHandle a, DeviceHandle b) { return a.value == b.value; }
};
inline constexpr DeviceHandle kNoDevice{};

struct DeviceOpenResult {
  DeviceHandle handle;  // kNoDevice when the open failed
  uint32_t error = 0;   // 0 on success, else the system error code of the open
};

enum class InterfaceLookup {
  SetUnavailable,  // the set of present interfaces of the class could not be had
  NoPath,          // no interface at index 0, or its detail (the device path) could not be read
  Found,
};

class DevicePort {
 public:
  virtual ~DevicePort() = default;
  // The device path of the first (index 0) present device interface of a class.
  virtual InterfaceLookup FirstInterfacePath(const Guid& interfaceClass, std::string& path) = 0;
  // CreateFileA(path, access, share, no security, OPEN_EXISTING, no flags, no template).
  virtual DeviceOpenResult Open(const char* path, uint32_t access, uint32_t share) = 0;
  // DeviceIoControl, synchronous. Returns 0 on success, else the system error code; on both,
  // *bytesReturned (when given) holds what the request reports it wrote to the output.
  [[nodiscard]] virtual uint32_t Control(DeviceHandle device, uint32_t code, const void* input,
                                         uint32_t inputSize, void* output, uint32_t outputSize,
                                         uint32_t* bytesReturned) = 0;
  virtual void Close(DeviceHandle device) = 0;
};

}  // namespace zevra
