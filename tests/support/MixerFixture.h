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

#include "app/MixerParts.h"
#include "app/window/SlotRows.h"
#include "app/window/TemplateLists.h"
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
  FakeDriver& driver = fakes.driver;
  SourceJoystickTable& sources = records.sources;
  MappingTable& mapping = records.rows.Of(1);
  DeviceIdentities& identities = records.identities;
  SnapshotExchange& snapshot = records.snapshot;
  VirtualJoystickState& state = records.outputs.State(1);
  VirtualJoystickLink& link = records.outputs.Link(1);
  std::atomic<int32_t>& updateIntervalMs = records.updateIntervalMs;
  StopEvent& stopEvent = fakes.stopEvent;
  Thread& thread = fakes.thread;
  UpdateWorker& worker = parts.worker;
  SlotChoices& choices = parts.choices;
  RescanParts& rescan = parts.rescan;
  SettingsParts& settings = parts.settings;
  const std::string devicePath = "\\\\.\\ZevraIOCTL1";
  const std::thread::id windowThread_ = std::this_thread::get_id();

  MixerFixture() {
    FillTemplateLists(window);
    driver.AddDevice(devicePath);
    records.virtualJoysticks.number = 1;  // its rows are the ones shown, its link the one fed
    CreateSourceInput(parts.sourceSet);
    // The look thread ends with each look, and the reads a thread started end with it.
    input.onEndingThread = [this] {
      if constexpr (std::is_same_v<Thread, ScriptedWorkerThread>) {
        return fakes.lookThread.running;
      } else {
        return std::this_thread::get_id() != windowThread_;
      }
    };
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
      for (const FakeMainWindow::Posted& posted : window.TakeOtherNotices()) {
        SourceLook look;
        if (posted.notice == WindowNotice::LookDone &&
            parts.looker.Finish(static_cast<uintptr_t>(posted.value), look)) {
          return UpdateSources(rescan, look);
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return SourceUpdate::Stale;
  }

  // The virtual joysticks a bus offers (unit numbers), in the list and the records, the first
  // one fed.
  void OfferVirtualJoysticks(const std::vector<int32_t>& units) {
    std::vector<ListItem> items;
    for (const int32_t unit : units) {
      items.push_back({"Virtual joystick " + std::to_string(unit + 1), unit});
    }
    window.ShowVirtualJoysticks(items);
    records.virtualJoysticks.units = units;
    ShowFirstVirtualJoystick(parts.virtualJoystick);
    PublishPlan(parts.choices);
  }

  // The user picks the item at this position in the virtual joystick list.
  void PickVirtualJoystick(int32_t position) {
    ShowVirtualJoystick(parts.virtualJoystick, ListedNumber(window.VirtualJoystickValue(position)));
    PublishPlan(parts.choices);
    ShowSlotRows(parts.choices);
  }

  // The user picks the item with this text in a row's controller box (the first one, for equal
  // texts: pass skip to take a later one).
  void ChooseJoystick(SlotId row, const std::string& text, int skip = 0) {
    const auto items = window.Controllers(row);
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].text == text && skip-- == 0) {
        window.ShowUserChoice(row, static_cast<int32_t>(i));
        ChooseRowController(choices, row, items[i].data);
        return;
      }
    }
    ADD_FAILURE() << "no item " << text;
  }
  void ChooseAxisJoystick(int slot, const std::string& text, int skip = 0) {
    ChooseJoystick(SlotIdOf(SlotKind::Axis, slot - 1), text, skip);
  }
  void ChooseButtonJoystick(int slot, const std::string& text, int skip = 0) {
    ChooseJoystick(SlotIdOf(SlotKind::Button, slot - 1), text, skip);
  }
  void ChooseAxisElement(int slot, int32_t position) {
    window.ShowRowElement(SlotIdOf(SlotKind::Axis, slot - 1), position);
    ChooseRowElement(choices, SlotIdOf(SlotKind::Axis, slot - 1), position);
  }
  void ChooseButtonElement(int slot, int32_t position) {
    window.ShowRowElement(SlotIdOf(SlotKind::Button, slot - 1), position);
    ChooseRowElement(choices, SlotIdOf(SlotKind::Button, slot - 1), position);
  }

  // The texts a row shows: its controller's and its element's, or empty.
  std::string ShownController(SlotId row) { return window.ShownControllerText(row); }
  std::string ShownElement(SlotId row) { return window.ShownElementText(row); }

  // The link of the virtual joystick shown.
  VirtualJoystickLink& ShownLink() { return records.outputs.Link(records.virtualJoysticks.number); }

  // One tick of the worker on this thread; returns the record the joystick shown was sent.
  std::vector<uint8_t> Tick() {
    RunUpdateTick(parts.workerContext);
    VirtualJoystickLink& shown = ShownLink();
    window.DeliverStatusTexts(shown.Number);
    // The record the shown virtual joystick received, or 54 zero bytes when none arrived.
    const auto received = driver.Received(shown.DevicePath);
    EXPECT_FALSE(received.empty()) << "nothing reached " << shown.DevicePath;
    return received.empty() ? std::vector<uint8_t>(54, 0) : received.back();
  }
};

// Reads virtual axis a (0-based) of a sent record.
inline int32_t SentAxis(const std::vector<uint8_t>& record, int axis) {
  return RecordAxis(record.data(), axis);
}

}  // namespace zevra::test
