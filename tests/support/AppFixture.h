// The application with its main window on the in-memory platform: a stand-in dialog host runs
// the window's life, a driver lists virtual joysticks 1 and 2, and two joysticks are attached.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/MixerApp.h"
#include "app/window/MainWindow.h"
#include "app/window/SlotRows.h"
#include "support/BusReply.h"
#include "support/FakePlatform.h"

namespace zevra::test {

inline const std::string kBus = "\\\\?\\root#zevrabus#0000";

class AppFixture : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;

  AppFixture() {
    driver.SetBusInterfaces({kBus});
    driver.AddBus(kBus, test::VirtualJoystickReply({0, 1}));
    driver.AddDevice("\\\\.\\ZevraIOCTL1");
    driver.AddDevice("\\\\.\\ZevraIOCTL2");
    input.AddJoystick(TestGuid(1), "Stick");
    input.AddJoystick(TestGuid(2), "Throttle");
    // The look thread ends with each look, and the reads a thread started end with it.
    input.onEndingThread = [this] { return lookThread.running; };
  }

  // Runs the program; during the window's life, run() drives it.
  void RunProgram(const std::string& tail, std::function<void(MainWindow&)> run = nullptr,
                  bool minimised = false) {
    host.whileRunning = std::move(run);
    fakes.processes.NextRun();  // each start is a process of its own
    MixerApp app(platform, "ZevraMix", tail, minimised);
    EXPECT_FALSE(app.InitInstance());
    linkHandleAfterEnd = false;
    for (const VirtualJoystickLink& link : app.Records().outputs.Links()) {
      linkHandleAfterEnd = linkHandleAfterEnd || link.LinkHandle.IsOpen();
    }
  }

  // The window's events, as the host raises them.
  MainWindowEvents& Events() { return host.Events(); }

  // The device-change timer runs out; the look it begins runs on the (scripted) look thread, and
  // the notice it posts is delivered. Other posted notices are delivered too, in order.
  void LookAtListing() {
    Events().SettleTimeOver();
    DeliverLook();
  }
  // Runs a look under way and delivers what it and others posted.
  void DeliverLook() {
    if (lookThread.entry != nullptr && !lookThread.ran) lookThread.RunToEnd();
    DeliverNotices();
  }
  // Delivers the status notices to the window's events, as its message loop does.
  void DeliverStatuses() {
    for (const FakeMainWindow::Posted& posted : window.TakeStatusNotices()) {
      Events().NoticePosted(posted.notice, posted.value);
    }
  }
  // Delivers the posted notices other than status texts, in order.
  void DeliverNotices() {
    for (const FakeMainWindow::Posted& posted : window.TakeOtherNotices()) {
      Events().NoticePosted(posted.notice, posted.value);
    }
  }

  // The user chooses the item with this text in a row's controller box (the last such one), or an
  // element by its position, or a virtual joystick by its position in the list.
  void ChooseController(SlotId row, const std::string& text) {
    const auto items = window.Controllers(row);
    for (size_t i = items.size(); i-- > 0;) {
      if (items[i].text == text) {
        window.ShowUserChoice(row, static_cast<int32_t>(i));
        Events().RowControllerChosen(row, items[i].data);
        return;
      }
    }
    ADD_FAILURE() << "no item " << text;
  }
  void ChooseElement(SlotId row, int32_t position) {
    window.ShowRowElement(row, position);
    Events().RowElementChosen(row, position);
  }
  void ChooseVirtualJoystickAt(int32_t position) {
    Events().VirtualJoystickChosen(window.VirtualJoystickValue(position));
  }

  void LogEverything() {
    host.log = &log;
    driver.log = &log;
    input.log = &log;
    window.log = &log;
    thread.log = &log;
  }

  Log BoxTexts() {
    Log texts;
    for (const auto& box : window.MessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  FakePlatform<ScriptedStopEvent, ScriptedWorkerThread> fakes;
  MixerPlatform& platform = fakes.platform;
  // Short names for the stand-ins.
  FakeDriver& driver = fakes.driver;
  FakeDirectInput& input = fakes.input;
  FakeMainWindow& window = fakes.window;
  FakeDialogHost& host = fakes.host;
  IniFileStore& settingsStore = fakes.settingsStore;
  FakeFileDialogs& fileDialogs = fakes.fileDialogs;
  ScriptedStopEvent& stopEvent = fakes.stopEvent;
  ScriptedWorkerThread& thread = fakes.thread;
  ScriptedWorkerThread& lookThread = fakes.lookThread;
  FakeShell& shell = fakes.shell;
  FakeDeviceChanges& deviceChanges = fakes.deviceChanges;
  FakeMonitorWindow& monitor = fakes.monitor;
  FakeDetectDialog& detect = fakes.detect;
  FakeSlotMenu& slotMenu = fakes.slotMenu;
  FakeResponseDialog& responseDialog = fakes.responseDialog;
  Log log;
  bool linkHandleAfterEnd = true;
};

}  // namespace zevra::test
