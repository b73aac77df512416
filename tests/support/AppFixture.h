// The application with its main window on the in-memory platform: a stand-in dialog host runs
// the window's life, a driver lists virtual joysticks 1 and 2, and two joysticks are attached.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../res/resource.h"
#include "app/MixerApp.h"
#include "app/SlotRows.h"
#include "platform/DeviceChangePort.h"
#include "platform/WindowMessages.h"
#include "support/BusReply.h"
#include "support/FakePlatform.h"

namespace zevra::test {

inline const std::string kBus = "\\\\?\\root#zevrabus#0000";

class AppFixture : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;

  AppFixture() {
    for (const SlotRow& row : kSlotRows) lists.SetSorted(row.joystickBox);
    driver.SetBusInterfaces({kBus});
    driver.AddBus(kBus, test::VirtualJoystickReply({0, 1}));
    driver.AddDevice("\\\\.\\ZevraIOCTL1");
    driver.AddDevice("\\\\.\\ZevraIOCTL2");
    input.AddJoystick(TestGuid(1), "Stick");
    input.AddJoystick(TestGuid(2), "Throttle");
  }

  // Runs the program; during the window's life, run() drives it.
  void RunProgram(const std::string& tail, std::function<void(MixerDialog&)> run = nullptr,
                  bool minimised = false) {
    host.whileRunning = std::move(run);
    MixerApp app(platform, "ZevraMix", tail, minimised);
    EXPECT_FALSE(app.InitInstance());
    linkHandleAfterEnd = app.Records().link.LinkHandle.IsOpen();
  }

  // The device-change timer fires; the look it begins runs on the (scripted) look thread, and
  // the message it posts is delivered. Other posted messages are delivered too, in order.
  void LookAtListing() {
    host.Send(kWmTimer, kDeviceChangeTimer);
    DeliverLook();
  }
  // Runs a look under way and delivers what it and others posted.
  void DeliverLook() {
    if (lookThread.entry != nullptr && !lookThread.ran) lookThread.RunToEnd();
    for (const FakeMainWindow::Posted& posted : window.TakeOtherMessages()) {
      host.Send(posted.message, posted.wParam, posted.lParam);
    }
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
  FakeChoiceLists& lists = fakes.lists;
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
