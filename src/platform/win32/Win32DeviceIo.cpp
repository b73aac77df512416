#include "platform/win32/Win32DeviceIo.h"

#include "platform/win32/DeviceInfoSet.h"

#include <windows.h>
// windows.h first: SetupAPI builds on its types.
#include <setupapi.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <new>

namespace zevra {
namespace {

HANDLE ToHandle(DeviceHandle device) {
  return reinterpret_cast<HANDLE>(device.value);
}

}  // namespace

InterfaceLookup Win32DeviceIo::FirstInterfacePath(const Guid& interfaceClass, std::string& path) {
  GUID classGuid;
  std::memcpy(&classGuid, &interfaceClass, sizeof classGuid);
  const DeviceInfoSet set(
      SetupDiGetClassDevsA(&classGuid, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (set.get() == INVALID_HANDLE_VALUE) return InterfaceLookup::SetUnavailable;

  SP_DEVICE_INTERFACE_DATA interfaceData{};
  interfaceData.cbSize = sizeof interfaceData;
  if (!SetupDiEnumDeviceInterfaces(set.get(), nullptr, &classGuid, 0, &interfaceData)) {
    return InterfaceLookup::NoPath;
  }
  DWORD required = 0;
  SetupDiGetDeviceInterfaceDetailA(set.get(), &interfaceData, nullptr, 0, &required, nullptr);
  if (required < sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A)) return InterfaceLookup::NoPath;
  // The detail is a variable-size record: allocate its bytes, aligned for the record.
  auto storage = std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[required + 1]);
  if (storage == nullptr) return InterfaceLookup::NoPath;
  std::memset(storage.get(), 0, required + 1);
  auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(storage.get());
  detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
  if (!SetupDiGetDeviceInterfaceDetailA(set.get(), &interfaceData, detail, required, nullptr,
                                        nullptr)) {
    return InterfaceLookup::NoPath;
  }
  // The path ends inside the bytes the detail was given (the extra byte stays zero).
  const size_t pathOffset = offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath);
  path.assign(detail->DevicePath, strnlen(detail->DevicePath, required - pathOffset));
  return InterfaceLookup::Found;
}

DeviceOpenResult Win32DeviceIo::Open(const char* path, uint32_t access, uint32_t share) {
  HANDLE handle = CreateFileA(path, access, share, nullptr, OPEN_EXISTING, 0, nullptr);
  // kNoDevice is INVALID_HANDLE_VALUE's value, so a failed open maps onto none.
  if (handle == INVALID_HANDLE_VALUE) return {kNoDevice, GetLastError()};
  return {DeviceHandle{reinterpret_cast<intptr_t>(handle)}, 0};
}

uint32_t Win32DeviceIo::Control(DeviceHandle device, uint32_t code, const void* input,
                                uint32_t inputSize, void* output, uint32_t outputSize,
                                uint32_t* bytesReturned) {
  DWORD returned = 0;
  // DeviceIoControl takes a non-const input pointer although it only reads it.
  const BOOL ok = DeviceIoControl(ToHandle(device), code, const_cast<void*>(input), inputSize,
                                  output, outputSize, &returned, nullptr);
  const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
  if (bytesReturned != nullptr) *bytesReturned = returned;
  return ok ? 0 : (error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error);
}

void Win32DeviceIo::Close(DeviceHandle device) {
  CloseHandle(ToHandle(device));
}

}  // namespace zevra
