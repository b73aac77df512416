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
#include "platform/portable/IniFileStore.h"
#include "support/BusReply.h"
#include "support/FakeChoiceLists.h"
#include "support/FakeDetectDialog.h"
#include "support/FakeDeviceChanges.h"
#include "support/FakeDialogHost.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeMainWindow.h"
#include "support/FakeMonitorWindow.h"
#include "support/FakeShell.h"
#include "support/FakeSlotMenu.h"
#include "support/ScriptedThreading.h"

namespace zevra::test {

inline const std::string kBus = "\\\\?\\root#zevrabus#0000";

class AppFixture : public ::testing::Test {
 protected:
  using Log = std::vector<std::string>;

  AppFixture() {
    for (const SlotRow& row : kAxisRows) lists.SetSorted(row.joystickBox);
    for (const SlotRow& row : kButtonRows) lists.SetSorted(row.joystickBox);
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

  test::FakeDriver driver;
  test::FakeDirectInput input;
  test::FakeMainWindow window;
  test::FakeChoiceLists lists;
  test::FakeDialogHost host;
  IniFileStore settingsStore;
  test::FakeFileDialogs fileDialogs;
  test::ScriptedStopEvent stopEvent;
  test::ScriptedWorkerThread thread;
  test::FakeShell shell;
  test::FakeDeviceChanges deviceChanges;
  test::FakeMonitorWindow monitor;
  test::FakeDetectDialog detect;
  test::FakeSlotMenu slotMenu;
  MixerPlatform platform{driver,          input,         window,    lists,  host,
                         settingsStore,   fileDialogs,   stopEvent, thread, shell,
                         stopEvent.clock, deviceChanges, monitor,   detect, slotMenu};
  Log log;
  bool linkHandleAfterEnd = true;
};

}  // namespace zevra::test
