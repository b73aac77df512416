// The simulated controllers' HID devices as the system lists them: their interface paths, and
// the one whose product string is a given name (DirectInput lists a controller by that name).
#pragma once

#include <windows.h>
// windows.h first: these build on it; the HID header declares no C linkage of its own.
extern "C" {
#include <hidsdi.h>
}
#include <setupapi.h>

#include <string>
#include <vector>

namespace zevra::test {

// The interface paths of the present HID devices of the simulated controllers' vendor.
inline std::vector<std::wstring> SimulatedHidPaths() {
  static const GUID kHidInterface = {
      0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
  std::vector<std::wstring> paths;
  HDEVINFO set =
      SetupDiGetClassDevsW(&kHidInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
  if (set == INVALID_HANDLE_VALUE) return paths;
  SP_DEVICE_INTERFACE_DATA data{};
  data.cbSize = sizeof data;
  for (DWORD i = 0; SetupDiEnumDeviceInterfaces(set, nullptr, &kHidInterface, i, &data); ++i) {
    alignas(8) char buffer[2048] = {};
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer);
    detail->cbSize = sizeof *detail;
    if (!SetupDiGetDeviceInterfaceDetailW(set, &data, detail, sizeof buffer, nullptr, nullptr)) {
      continue;
    }
    std::wstring path = detail->DevicePath;
    std::wstring lower = path;
    for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
    if (lower.find(L"vid_1209") != std::wstring::npos) paths.push_back(path);
  }
  SetupDiDestroyDeviceInfoList(set);
  return paths;
}

// The interface path of the simulated controller with this product string; empty when none.
inline std::wstring SimulatedHidPathOf(const std::wstring& product) {
  for (const std::wstring& path : SimulatedHidPaths()) {
    HANDLE device = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE) continue;
    wchar_t name[127] = {};
    const bool named = HidD_GetProductString(device, name, sizeof name - sizeof name[0]) != FALSE;
    CloseHandle(device);
    if (named && product == name) return path;
  }
  return {};
}

}  // namespace zevra::test
