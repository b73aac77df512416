// Talks to the simulated driver's test device: configure the virtual joysticks, read back what a
// unit received, make a unit fail, plug or unplug it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "SimulatorProtocol.h"

namespace zevra::simulator {

struct BusEntry {
  uint8_t joyType;
  uint8_t unitNumber;
};

class SimulatorClient {
 public:
  SimulatorClient();
  ~SimulatorClient();
  SimulatorClient(const SimulatorClient&) = delete;
  SimulatorClient& operator=(const SimulatorClient&) = delete;

  bool IsOpen() const { return device_ != INVALID_HANDLE_VALUE; }
  bool Configure(const std::vector<BusEntry>& entries);
  // The unit's report; false when the request failed.
  bool ReadUnit(uint32_t unit, ZevraSimUnitReport& report);
  bool FailUnit(uint32_t unit, uint32_t status, uint32_t count);
  bool PlugUnit(uint32_t unit, bool present);
  bool ClearUnit(uint32_t unit);
  // The unit's driver restarts: every handle opened before fails with 1617, a new open works.
  bool RestartUnit(uint32_t unit);
  // Virtual joysticks 1 and 2 plugged in, working, and with nothing received: each test's start.
  bool ResetUnits();
  // A simulated joystick plugged in with this product name (and product ID; 0 for the index's
  // own), or unplugged.
  bool PlugController(uint32_t index, bool present, const wchar_t* name = L"",
                      uint16_t productId = 0);
  // A HID device of a vendor-defined usage page at this index, plugged in or unplugged.
  bool PlugVendorDevice(uint32_t index, bool present);
  // Its 8 axes (1..32767) and 32 buttons (bit b: button b + 1).
  // hat: 0 to 7 from north, clockwise, or centred.
  bool SetController(uint32_t index, const int32_t (&axes)[8], uint32_t buttons,
                     uint32_t hat = ZEVRA_SIM_HAT_CENTRED);
  // The joystick answers `answered` more requests for its name, then refuses `refused`.
  bool RefuseName(uint32_t index, uint32_t answered, uint32_t refused);
  // The simulated HidHide: installed or not, its flag and lists (its sessions cleared); read
  // back with the session entries of the processes still alive.
  bool PresetHidHide(const ZevraSimHidHide& preset);
  bool ReadHidHide(ZevraSimHidHide& state);

 private:
  bool Request(uint32_t code, const void* input, DWORD inputSize, void* output = nullptr,
               DWORD outputSize = 0);
  HANDLE device_;
};

}  // namespace zevra::simulator
