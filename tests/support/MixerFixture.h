// The program's records wired to the in-memory platform as the main window wires them to the
// real one: source joysticks, slot rows, the worker, the link and Rescan.
#pragma once

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "../res/resource.h"
#include "app/Rescan.h"
#include "app/SlotChoices.h"
#include "app/SlotRows.h"
#include "driverlink/VirtualJoystickLink.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"
#include "support/FakeChoiceLists.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedThreading.h"

namespace zevra::test {

template <typename StopEvent, typename Thread>
struct MixerFixture {
  FakeDirectInput input;
  FakeMainWindow window;
  FakeChoiceLists lists;
  FakeDriver driver;
  SourceJoystickTable sources;
  MappingTable mapping;
  DeviceIdentities identities;
  SnapshotExchange snapshot;  // what each Tick publishes, while wanted
  VirtualJoystickState state;
  VirtualJoystickLink link;
  std::atomic<int32_t> updateIntervalMs{25};
  StopEvent stopEvent;
  Thread thread;
  UpdateWorkerContext workerContext{sources,
                                    mapping,
                                    state,
                                    link,
                                    LinkPorts{driver, window},
                                    updateIntervalMs,
                                    stopEvent,
                                    ClockFor(stopEvent)};
  UpdateWorker worker{workerContext, thread, window, "ZevraMix"};
  SourceJoystickSet sourceSet{input, window, "ZevraMix", sources};
  SlotChoices choices{mapping, sources, lists, identities};
  RescanParts rescan{worker, sourceSet, choices};
  const std::string devicePath = "\\\\.\\ZevraIOCTL1";

  MixerFixture() {
    for (const SlotRow& row : kAxisRows) {
      lists.SetSorted(row.joystickBox);
      std::vector<FakeChoiceLists::Item> items;
      for (const char* name : kSourceAxisNames) items.push_back({name, 0});
      lists.Fill(row.elementBox, items);
    }
    for (const SlotRow& row : kButtonRows) {
      lists.SetSorted(row.joystickBox);
      std::vector<FakeChoiceLists::Item> items;
      for (int b = 1; b <= kSourceButtonItems; ++b)
        items.push_back({"Button " + std::to_string(b), 0});
      lists.Fill(row.elementBox, items);
    }
    driver.AddDevice(devicePath);
    std::snprintf(link.DevicePath, sizeof link.DevicePath, "%s", devicePath.c_str());
    CreateSourceInput(sourceSet);
  }

  ~MixerFixture() {
    worker.StopUpdateWorker();
    CloseSourceInput(sourceSet);
  }

  // The user picks the item with this text in a slot's joystick box (the first one, for equal
  // texts: pass skip to take a later one).
  void ChooseJoystick(const SlotRow& row, const std::string& text, int skip = 0) {
    const auto items = lists.Texts(row.joystickBox);
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].text == text && skip-- == 0) {
        lists.Select(row.joystickBox, static_cast<int32_t>(i));
        return;
      }
    }
    ADD_FAILURE() << "no item " << text;
  }
  void ChooseAxisJoystick(int slot, const std::string& text, int skip = 0) {
    ChooseJoystick(kAxisRows[slot - 1], text, skip);
    SelectAxisJoystick(choices, slot);
  }
  void ChooseButtonJoystick(int slot, const std::string& text, int skip = 0) {
    ChooseJoystick(kButtonRows[slot - 1], text, skip);
    SelectButtonJoystick(choices, slot);
  }
  void ChooseAxisElement(int slot, int32_t position) {
    lists.Select(kAxisRows[slot - 1].elementBox, position);
    SelectAxisElement(choices, slot);
  }
  void ChooseButtonElement(int slot, int32_t position) {
    lists.Select(kButtonRows[slot - 1].elementBox, position);
    SelectButtonElement(choices, slot);
  }

  // The text a box shows: its selected item's, or empty.
  std::string Shown(int box) {
    const int32_t selected = lists.SelectedPosition(box);
    return selected < 0 ? std::string{} : lists.Texts(box)[static_cast<size_t>(selected)].text;
  }

  // One tick of the worker on this thread; returns the record sent.
  std::vector<uint8_t> Tick() {
    UpdateWorkerContext context{sources,          mapping,  state, link, LinkPorts{driver, window},
                                updateIntervalMs, stopEvent};
    context.snapshot = &snapshot;
    RunUpdateTick(context);
    window.DeliverStatusTexts(link.statusCopies);
    // The record the selected virtual joystick received, or 54 zero bytes when none arrived.
    const auto records = driver.Received(link.DevicePath);
    EXPECT_FALSE(records.empty()) << "nothing reached " << link.DevicePath;
    return records.empty() ? std::vector<uint8_t>(54, 0) : records.back();
  }
};

// Reads virtual axis a (0-based) of a sent record.
inline int32_t SentAxis(const std::vector<uint8_t>& record, int axis) {
  return RecordAxis(record.data(), axis);
}

}  // namespace zevra::test
