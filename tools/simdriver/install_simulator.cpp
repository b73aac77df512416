// Installs the simulated virtual joystick driver in the Wine prefix it runs in: a root-enumerated
// device with our own hardware ID, and the driver for it from zevrasim.inf. Does nothing when the
// simulator already answers. Usage: install_simulator PATH-OF-zevrasim.inf
#include <windows.h>
// windows.h first: SetupAPI and the device installer build on its types.
#include <newdev.h>
#include <setupapi.h>

#include <cstdio>

#include "SimulatorProtocol.h"

namespace {

const GUID kSystemClass = {
    0x4d36e97d, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};
const char kHardwareId[] = "root\\zevrasim\0";  // a list: a second zero ends it

bool SimulatorAnswers() {
  HANDLE device = CreateFileA(ZEVRA_SIMULATOR_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  if (device == INVALID_HANDLE_VALUE) return false;
  CloseHandle(device);
  return true;
}

bool WaitForSimulator() {
  for (int attempt = 0; attempt < 200; ++attempt) {
    if (SimulatorAnswers()) return true;
    Sleep(50);
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: install_simulator PATH-OF-zevrasim.inf\n");
    return 2;
  }
  if (SimulatorAnswers()) return 0;
  HDEVINFO set = SetupDiCreateDeviceInfoList(&kSystemClass, nullptr);
  if (set == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "install_simulator: no device information set (%lu)\n", GetLastError());
    return 1;
  }
  SP_DEVINFO_DATA device{};
  device.cbSize = sizeof device;
  bool ok = SetupDiCreateDeviceInfoA(set, "ZevraSimulatedBus", &kSystemClass, nullptr, nullptr,
                                     DICD_GENERATE_ID, &device) != FALSE;
  ok = ok && SetupDiSetDeviceRegistryPropertyA(set, &device, SPDRP_HARDWAREID,
                                               reinterpret_cast<const BYTE*>(kHardwareId),
                                               sizeof kHardwareId) != FALSE;
  ok = ok && SetupDiCallClassInstaller(DIF_REGISTERDEVICE, set, &device) != FALSE;
  if (!ok) {
    std::fprintf(stderr, "install_simulator: cannot register the device (%lu)\n", GetLastError());
    SetupDiDestroyDeviceInfoList(set);
    return 1;
  }
  BOOL reboot = FALSE;
  ok = UpdateDriverForPlugAndPlayDevicesA(nullptr, "root\\zevrasim", argv[1], INSTALLFLAG_FORCE,
                                          &reboot) != FALSE;
  const DWORD error = GetLastError();
  SetupDiDestroyDeviceInfoList(set);
  if (!ok) {
    std::fprintf(stderr, "install_simulator: cannot install the driver (%lu)\n", error);
    return 1;
  }
  if (!WaitForSimulator()) {
    std::fprintf(stderr, "install_simulator: the driver does not answer\n");
    return 1;
  }
  return 0;
}
