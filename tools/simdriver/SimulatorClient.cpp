/*
 * Wraps the test device in one method per request: each fills a packed protocol struct, or passes
 * a bare unit number, and hands it to Request, which makes one blocking control call on the handle
 * the constructor opened. Failure comes back as false with no reason attached. Construction does
 * not report a failed open, so check IsOpen before relying on any result. ReadUnit and ReadHidHide
 * are the two calls that fill a caller's struct.
 */
#include "SimulatorClient.h"

namespace zevra::simulator {

SimulatorClient::SimulatorClient()
    : device_(CreateFileA(ZEVRA_SIMULATOR_PATH, GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr)) {}

SimulatorClient::~SimulatorClient() {
  if (device_ != INVALID_HANDLE_VALUE) CloseHandle(device_);
}

// The const_cast only satisfies the API's signature: these codes are METHOD_BUFFERED, so the
// driver works on a system copy of the input.
bool SimulatorClient::Request(uint32_t code, const void* input, DWORD inputSize, void* output,
                              DWORD outputSize) {
  DWORD returned = 0;
  return DeviceIoControl(device_, code, const_cast<void*>(input), inputSize, output, outputSize,
                         &returned, nullptr) != FALSE;
}

// Replaces the whole listing: a virtual unit left out loses its device name and cannot be opened.
// Entries past the 32nd are dropped without an error.
bool SimulatorClient::Configure(const std::vector<BusEntry>& entries) {
  ZevraSimConfiguration configuration{};
  for (const BusEntry& entry : entries) {
    if (configuration.count == ZEVRA_SIM_MAX_ENTRIES) break;
    configuration.entries[configuration.count].joyType = entry.joyType;
    configuration.entries[configuration.count].unitNumber = entry.unitNumber;
    ++configuration.count;
  }
  return Request(ZEVRA_SIM_CONFIGURE, &configuration, sizeof configuration);
}

bool SimulatorClient::ReadUnit(uint32_t unit, ZevraSimUnitReport& report) {
  return Request(ZEVRA_SIM_READ_UNIT, &unit, sizeof unit, &report, sizeof report);
}

bool SimulatorClient::FailUnit(uint32_t unit, uint32_t status, uint32_t count) {
  const ZevraSimFailure failure{unit, status, count};
  return Request(ZEVRA_SIM_FAIL_UNIT, &failure, sizeof failure);
}

bool SimulatorClient::PlugUnit(uint32_t unit, bool present) {
  const ZevraSimPlug plug{unit, present ? 1u : 0u};
  return Request(ZEVRA_SIM_PLUG_UNIT, &plug, sizeof plug);
}

bool SimulatorClient::ClearUnit(uint32_t unit) {
  return Request(ZEVRA_SIM_CLEAR_UNIT, &unit, sizeof unit);
}

bool SimulatorClient::RestartUnit(uint32_t unit) {
  return Request(ZEVRA_SIM_RESTART_UNIT, &unit, sizeof unit);
}

bool SimulatorClient::ResetUnits() {
  bool ok = Configure({{27, 0}, {27, 1}});
  for (uint32_t unit = 0; unit < 2; ++unit) {
    // ok comes last so that both units are reset even after an earlier failure. A restart is not
    // undone: handles opened before it keep failing.
    ok = FailUnit(unit, 0, 0) && PlugUnit(unit, true) && ClearUnit(unit) && ok;
  }
  return ok;
}

// Plugging centres the axes at 16384, releases the buttons and cancels any name refusal, so call
// SetController and RefuseName afterwards.
bool SimulatorClient::PlugController(uint32_t index, bool present, const wchar_t* name,
                                     uint16_t productId) {
  ZevraSimController plug{};
  plug.index = index;
  plug.present = present ? 1u : 0u;
  plug.productId = productId;
  plug.kind = ZEVRA_SIM_JOYSTICK;
  // Stops at 63 characters, leaving the zeroed last element as terminator.
  for (int i = 0; i < ZEVRA_SIM_NAME_LENGTH - 1 && name != nullptr && name[i] != L'\0'; ++i) {
    plug.name[i] = static_cast<uint16_t>(name[i]);
  }
  return Request(ZEVRA_SIM_PLUG_CONTROLLER, &plug, sizeof plug);
}

bool SimulatorClient::PlugVendorDevice(uint32_t index, bool present) {
  ZevraSimController plug{};
  plug.index = index;
  plug.present = present ? 1u : 0u;
  plug.kind = ZEVRA_SIM_VENDOR_DEVICE;
  const wchar_t name[] = L"Vendor Device";
  for (size_t i = 0; i + 1 < sizeof name / sizeof name[0]; ++i) plug.name[i] = name[i];
  return Request(ZEVRA_SIM_PLUG_CONTROLLER, &plug, sizeof plug);
}

bool SimulatorClient::SetController(uint32_t index, const int32_t (&axes)[8], uint32_t buttons,
                                    uint32_t hat) {
  ZevraSimControllerState state{};
  state.index = index;
  for (int i = 0; i < 8; ++i) state.axes[i] = axes[i];
  state.buttons = buttons;
  state.hat = hat;
  return Request(ZEVRA_SIM_SET_CONTROLLER, &state, sizeof state);
}

// With answered 1 and refused 2, the next name request succeeds, the two after it fail, then all
// succeed.
bool SimulatorClient::RefuseName(uint32_t index, uint32_t answered, uint32_t refused) {
  ZevraSimNameRefusal refusal{index, answered, refused};
  return Request(ZEVRA_SIM_REFUSE_NAME, &refusal, sizeof refusal);
}

// Both lists must be whole multi-strings. An empty one has size 2, so a zero-filled preset is
// refused.
bool SimulatorClient::PresetHidHide(const ZevraSimHidHide& preset) {
  return Request(ZEVRA_SIM_HIDHIDE_PRESET, &preset, sizeof preset);
}

bool SimulatorClient::ReadHidHide(ZevraSimHidHide& state) {
  return Request(ZEVRA_SIM_HIDHIDE_READ, nullptr, 0, &state, sizeof state);
}

}  // namespace zevra::simulator
