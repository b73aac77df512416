#include "platform/win32/Win32DeviceInstances.h"

#include "platform/win32/DeviceInfoSet.h"

#include <windows.h>
// windows.h first: SetupAPI and the configuration manager build on its types.
#include <cfgmgr32.h>
#include <setupapi.h>

#include <vector>

namespace zevra {
namespace {

// The HID device interface class (GUID_DEVINTERFACE_HID).
const GUID kHidInterface = {
    0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};

// The longest path the system's wide functions take.
constexpr DWORD kLongestPath = 32767;

std::u16string FromWide(const wchar_t* text) {
  std::u16string out;
  for (; *text != L'\0'; ++text) out.push_back(static_cast<char16_t>(*text));
  return out;
}

}  // namespace

bool Win32DeviceInstances::InstanceIdsOf(const std::u16string& interfacePath,
                                         std::u16string& instanceId, std::u16string& parentId) {
  const DeviceInfoSet set(SetupDiGetClassDevsW(&kHidInterface, nullptr, nullptr,
                                               DIGCF_PRESENT | DIGCF_DEVICEINTERFACE));
  if (set.get() == INVALID_HANDLE_VALUE || interfacePath.empty()) return false;
  const std::wstring path(interfacePath.begin(), interfacePath.end());
  SP_DEVICE_INTERFACE_DATA interfaceData{};
  interfaceData.cbSize = sizeof interfaceData;
  for (DWORD i = 0;
       SetupDiEnumDeviceInterfaces(set.get(), nullptr, &kHidInterface, i, &interfaceData); ++i) {
    // The detail: the interface's path, and the device it belongs to.
    alignas(8) char buffer[sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W) + 1024 * sizeof(wchar_t)] = {};
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer);
    detail->cbSize = sizeof *detail;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    if (!SetupDiGetDeviceInterfaceDetailW(set.get(), &interfaceData, detail,
                                          static_cast<DWORD>(sizeof buffer - sizeof(wchar_t)),
                                          nullptr, &device) ||
        _wcsicmp(detail->DevicePath, path.c_str()) != 0) {
      continue;
    }
    wchar_t id[MAX_DEVICE_ID_LEN + 1] = {};
    if (!SetupDiGetDeviceInstanceIdW(set.get(), &device, id, MAX_DEVICE_ID_LEN, nullptr)) {
      return false;
    }
    instanceId = FromWide(id);
    // A device without a parent the configuration manager knows (so under Wine) has none.
    DEVINST parent = 0;
    wchar_t parentText[MAX_DEVICE_ID_LEN + 1] = {};
    parentId.clear();
    if (CM_Get_Parent(&parent, device.DevInst, 0) == CR_SUCCESS &&
        CM_Get_Device_IDW(parent, parentText, MAX_DEVICE_ID_LEN, 0) == CR_SUCCESS) {
      parentId = FromWide(parentText);
    }
    return !instanceId.empty();
  }
  return false;
}

bool Win32DeviceInstances::ProgramDevicePath(std::u16string& path) {
  // The name the kernel gave the image when it loaded it, which is what HidHide compares: a subst
  // drive, a mapped network drive or a volume mounted in a folder are already resolved in it.
  std::vector<wchar_t> name(kLongestPath + 1);
  DWORD length = kLongestPath;
  if (!QueryFullProcessImageNameW(GetCurrentProcess(), PROCESS_NAME_NATIVE, name.data(), &length) ||
      length == 0 || length > kLongestPath) {
    return false;
  }
  name[length] = L'\0';
  path = FromWide(name.data());
  return true;
}

}  // namespace zevra
