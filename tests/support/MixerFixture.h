// The program's records and parts, wired by the program's own wiring to the in-memory platform:
// source joysticks, slot rows, the worker, the link, Rescan and the settings file.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "../res/resource.h"
#include "app/MixerParts.h"
#include "app/SlotRows.h"
#include "platform/WindowMessages.h"
#include "support/FakePlatform.h"

namespace zevra::test {

template <typename StopEvent, typename Thread>
struct MixerFixture {
  FakePlatform<StopEvent, Thread> fakes;
  MixerRecords records;
  MixerParts parts{records, fakes.platform, "ZevraMix"};

  // Short names for what the tests use most.
  FakeDirectInput& input = fakes.input;
  FakeMainWindow& window = fakes.window;
  FakeChoiceLists& lists = fakes.lists;
  FakeDriver& driver = fakes.driver;
  SourceJoystickTable& sources = records.sources;
  MappingTable& mapping = records.mapping;
  DeviceIdentities& identities = records.identities;
  SnapshotExchange& snapshot = records.snapshot;
  VirtualJoystickState& state = records.state;
  VirtualJoystickLink& link = records.link;
  std::atomic<int32_t>& updateIntervalMs = records.updateIntervalMs;
  StopEvent& stopEvent = fakes.stopEvent;
  Thread& thread = fakes.thread;
  UpdateWorker& worker = parts.worker;
  SlotChoices& choices = parts.choices;
  RescanParts& rescan = parts.rescan;
  SettingsParts& settings = parts.settings;
  const std::string devicePath = "\\\\.\\ZevraIOCTL1";

  MixerFixture() {
    for (const SlotKindInfo& kind : kSlotKinds) {
      std::vector<FakeChoiceLists::Item> items;
      for (int e = 0; e < kind.choiceCount; ++e) {
        items.push_back({TextsOf(kind.kind).elementNames[e], 0});
      }
      for (const SlotRow& row : RowsOf(kind.kind)) {
        lists.SetSorted(row.joystickBox);
        lists.Fill(row.elementBox, items);
      }
    }
    driver.AddDevice(devicePath);
    std::snprintf(link.DevicePath, sizeof link.DevicePath, "%s", devicePath.c_str());
    CreateSourceInput(parts.sourceSet);
  }

  ~MixerFixture() {
    parts.looker.Drop();
    worker.StopUpdateWorker();
    CloseSourceInput(parts.sourceSet);
  }

  // A look at the listing on the look thread, waited for, and the table brought up to date from
  // it as the window does when the look posts that it is done.
  SourceUpdate LookAtListing() {
    if (!BeginLook(rescan)) return SourceUpdate::Stale;
    return FinishLook();
  }
  // Waits for the look under way to post, and brings the table up to date from it.
  SourceUpdate FinishLook() {
    if constexpr (std::is_same_v<Thread, ScriptedWorkerThread>) fakes.lookThread.RunToEnd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      for (const FakeMainWindow::Posted& posted : window.TakeOtherMessages()) {
        SourceLook look;
        if (posted.message == WM_MIXER_LOOKED && parts.looker.Finish(posted.wParam, look)) {
          return UpdateSources(rescan, look);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SourceUpdate::Stale;
  }

  // The virtual joysticks a bus offers (unit numbers), in list 1018 and the records, the first
  // one fed.
  void OfferVirtualJoysticks(const std::vector<int32_t>& units) {
    std::vector<FakeChoiceLists::Item> items;
    for (const int32_t unit : units) {
      items.push_back({"Virtual joystick " + std::to_string(unit + 1), unit});
    }
    lists.Fill(IDC_VIRTUAL_JOYSTICK_LIST, items);
    records.virtualJoysticks.units = units;
    ChooseFirstVirtualJoystick(parts.virtualJoystick);
  }

  // The user picks the item at this position in list 1018.
  void PickVirtualJoystick(int32_t position) {
    lists.Select(IDC_VIRTUAL_JOYSTICK_LIST, position);
    SelectVirtualJoystick(parts.virtualJoystick);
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
    ChooseJoystick(RowOf(SlotKind::Axis, slot - 1), text, skip);
    SelectAxisJoystick(choices, slot);
  }
  void ChooseButtonJoystick(int slot, const std::string& text, int skip = 0) {
    ChooseJoystick(RowOf(SlotKind::Button, slot - 1), text, skip);
    SelectButtonJoystick(choices, slot);
  }
  void ChooseAxisElement(int slot, int32_t position) {
    lists.Select(RowOf(SlotKind::Axis, slot - 1).elementBox, position);
    SelectAxisElement(choices, slot);
  }
  void ChooseButtonElement(int slot, int32_t position) {
    lists.Select(RowOf(SlotKind::Button, slot - 1).elementBox, position);
    SelectButtonElement(choices, slot);
  }

  // The text a box shows: its selected item's, or empty.
  std::string Shown(int box) {
    const int32_t selected = lists.SelectedPosition(box);
    return selected < 0 ? std::string{} : lists.Texts(box)[static_cast<size_t>(selected)].text;
  }

  // One tick of the worker on this thread; returns the record sent.
  std::vector<uint8_t> Tick() {
    RunUpdateTick(parts.workerContext);
    window.DeliverStatusTexts(link.statusCopies);
    // The record the selected virtual joystick received, or 54 zero bytes when none arrived.
    const auto received = driver.Received(link.DevicePath);
    EXPECT_FALSE(received.empty()) << "nothing reached " << link.DevicePath;
    return received.empty() ? std::vector<uint8_t>(54, 0) : received.back();
  }
};

// Reads virtual axis a (0-based) of a sent record.
inline int32_t SentAxis(const std::vector<uint8_t>& record, int axis) {
  return RecordAxis(record.data(), axis);
}

}  // namespace zevra::test
