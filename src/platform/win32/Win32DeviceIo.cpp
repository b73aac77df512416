#include "platform/win32/Win32DeviceIo.h"

#include <windows.h>

namespace zevra {
namespace {

HANDLE ToHandle(DeviceHandle device) {
  return reinterpret_cast<HANDLE>(device.value);
}

}  // namespace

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
