// The records and stand-ins one update worker needs, wired together; the link already points at
// virtual joystick 1, whose control device exists.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "driverlink/VirtualJoystickLink.h"
#include "input/UpdateWorker.h"
#include "mapping/MappingTable.h"
#include "support/FakeDriver.h"
#include "support/FakeMainWindow.h"
#include "support/FakeSourceDevice.h"
#include "support/ScriptedThreading.h"

namespace zevra::test {

inline const std::string kJoystick1 = "\\\\.\\ZevraIOCTL1";

template <typename StopEvent>
struct WorkerRecords {
  FakeDriver driver;
  FakeMainWindow window;
  SourceJoystickTable sources;
  MappingTable mapping;
  VirtualJoystickState state;
  VirtualJoystickLink link;
  std::atomic<int32_t> updateIntervalMs{25};
  StopEvent stopEvent;
  std::vector<std::unique_ptr<FakeSourceDevice>> devices;
  UpdateWorkerContext context{sources,
                              mapping,
                              state,
                              link,
                              LinkPorts{driver, window},
                              updateIntervalMs,
                              stopEvent,
                              ClockFor(stopEvent)};

  // The table lets go of the devices while they still exist.
  ~WorkerRecords() {
    for (SourceJoystick& entry : sources.entries) entry.device.reset();
  }

  WorkerRecords() {
    driver.AddDevice(kJoystick1);
    std::snprintf(link.DevicePath, sizeof link.DevicePath, "%s", kJoystick1.c_str());
    ResetState(state);
  }

  // Adds a prepared source joystick at the end of the table.
  FakeSourceDevice& AddSource(const std::string& name = "",
                              std::vector<std::string>* log = nullptr) {
    devices.push_back(std::make_unique<FakeSourceDevice>(name, log));
    sources.entries[sources.count].device.reset(devices.back().get());
    ++sources.count;
    return *devices.back();
  }

  void BindAxis(int slot, int32_t joyIndex, int32_t axisIndex) {
    mapping.AxisJoyIndex[slot] = joyIndex;
    mapping.AxisIndex[slot] = axisIndex;
  }
  void BindButton(int slot, int32_t joyIndex, int32_t buttonIndex) {
    mapping.ButtonJoyIndex[slot] = joyIndex;
    mapping.ButtonIndex[slot] = buttonIndex;
  }

  std::vector<FakeDriver::Record> Received() const { return driver.Received(kJoystick1); }
};

}  // namespace zevra::test
