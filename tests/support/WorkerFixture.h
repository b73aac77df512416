// The records and stand-ins one update worker needs, wired together; the link already points at
// virtual joystick 1, whose control device exists.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "app/MixerParts.h"
#include "support/FakePlatform.h"
#include "support/FakeSourceDevice.h"
#include "support/SlotSetups.h"

namespace zevra::test {

inline const std::string kJoystick1 = "\\\\.\\ZevraIOCTL1";

template <typename StopEvent>
struct WorkerRecords {
  FakePlatform<StopEvent, ScriptedWorkerThread> fakes;
  MixerRecords records;
  // Short names for what the tests use most.
  FakeDriver& driver = fakes.driver;
  FakeMainWindow& window = fakes.window;
  SourceJoystickTable& sources = records.sources;
  MappingTable& mapping = records.rows.Of(1);
  VirtualJoystickState& state = records.outputs.State(1);
  VirtualJoystickLink& link = records.outputs.Link(1);
  std::atomic<int32_t>& updateIntervalMs = records.updateIntervalMs;
  StopEvent& stopEvent = fakes.stopEvent;
  std::vector<std::unique_ptr<FakeSourceDevice>> devices;
  UpdateWorkerContext context = WorkerContextOf(records, fakes.platform);

  // The table lets go of the devices while they still exist.
  ~WorkerRecords() {
    for (SourceJoystick& entry : sources.entries) entry.device.reset();
  }

  WorkerRecords() {
    driver.AddDevice(kJoystick1);
    records.virtualJoysticks.number = 1;
    ResetState(state);
    // As the program publishes one before its worker starts: virtual joystick 1 is fed.
    PublishMixPlan(mapping, sources, records.plans);
  }

  // Adds a prepared source joystick at the end of the table.
  FakeSourceDevice& AddSource(const std::string& name = "",
                              std::vector<std::string>* log = nullptr) {
    devices.push_back(std::make_unique<FakeSourceDevice>(name, log));
    sources.entries[sources.count].device.reset(devices.back().get());
    ++sources.count;
    ++sources.listing;
    PublishMixPlan(mapping, sources, records.plans);  // the worker reads what a plan names
    return *devices.back();
  }

  void BindAxis(int slot, int32_t joyIndex, int32_t axisIndex) {
    SetSlotByHand(mapping, sources, records.plans, SlotKind::Axis, slot, joyIndex, axisIndex);
  }
  void BindButton(int slot, int32_t joyIndex, int32_t buttonIndex) {
    SetSlotByHand(mapping, sources, records.plans, SlotKind::Button, slot, joyIndex, buttonIndex);
  }

  std::vector<FakeDriver::Record> Received() const { return driver.Received(kJoystick1); }
};

}  // namespace zevra::test
