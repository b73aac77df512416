// The link and the worker with the real event, thread and window: status texts posted from the
// worker thread reach the status line of a real window.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "../res/resource.h"
#include "TestWindow.h"
#include "app/window/IntervalBox.h"
#include "app/window/VirtualJoystickChoice.h"
#include "driverlink/VirtualJoystickLink.h"
#include "input/MixPlanExchange.h"
#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "platform/win32/Win32DeviceIo.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"
#include "support/FakeDriver.h"
#include "support/FakeSourceDevice.h"

namespace zevra {
namespace {

// Gives the list two items whose order, text and value all differ: position 0 is "Virtual joystick
// 3" with value 2, position 1 is "Virtual joystick 1" with value 0. A mix-up of position and value
// therefore shows in the tests that use it.
void FillJoystickList(test::TestWindow& window) {
  window.Port().ShowVirtualJoysticks({{"Virtual joystick 3", 2}, {"Virtual joystick 1", 0}});
}

TEST(Win32MainWindow, SelectingAnAbsentVirtualJoystickShowsTheOpenError) {
  test::TestWindow window;
  FillJoystickList(window);
  Win32DeviceIo devices;
  VirtualJoystickOutputs outputs;
  VirtualJoystickLink& link = outputs.Link(1);
  window.statusNumber = link.Number;
  VirtualJoysticks joysticks;
  // Same order as the list items, so position 1 means unit 0 in both.
  joysticks.units = {2, 0};
  VirtualJoystickParts choice{joysticks, outputs, window.Port(), devices};
  // Position 1 holds value 0, which must come out as joystick 1 in both the device path and the
  // title below.
  window.Lists().Select(IDC_VIRTUAL_JOYSTICK_LIST, 1);
  ShowVirtualJoystick(choice, ListedNumber(window.Lists().SelectedData(IDC_VIRTUAL_JOYSTICK_LIST)));
  EXPECT_STREQ(link.DevicePath, "\\\\.\\ZevraIOCTL1");
  EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
  // Error 2 is Windows' "file not found": the open goes to the real system, so this passes only
  // where no such device exists. The text arrives as a posted message, hence the pumping.
  EXPECT_TRUE(window.PumpUntil(
      [&] { return window.ControlText(IDC_STATUS_FIELD) == "Error 2 opening joystick"; }));
}

// The verbs choose by value, the last item holding it, as the program's lists need; an absent
// value shows none.
TEST(Win32MainWindow, RowsShowTheirControllerAndElementByValue) {
  test::TestWindow window;
  // Two controllers share the name "Stick", so only the values 0 and 2 tell them apart.
  window.Port().ShowControllers({{"<clear>", -1}, {"Stick", 0}, {"Pedals", 1}, {"Stick", 2}});
  window.Port().ShowRowController(0, 2);
  const int box = test::kAxis1JoystickBox;
  EXPECT_EQ(window.Lists().SelectedData(box), 2);
  EXPECT_EQ(window.Lists().Count(box), 4);
  char first[16] = {};
  // CB_GETLBTEXT takes no buffer size; the longest text here, "<clear>", needs 8 of the 16 bytes.
  // Sorted, the box reads "<clear>", "Pedals", "Stick", "Stick", which puts "Pedals" at 1 although
  // it was given third.
  SendDlgItemMessageA(window.Handle(), box, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, "Pedals") << "sorted by text";
  window.Port().ShowRowElements(0, {"X Axis", "Y Axis - Z Axis"});
  window.Port().ShowRowElement(0, 1);
  EXPECT_EQ(window.Lists().SelectedPosition(kRowControls[0].elementBox), 1);
  window.Port().ShowRowElement(0, kNoChoice);
  EXPECT_EQ(window.Lists().SelectedPosition(kRowControls[0].elementBox), -1);
  // Value 2 is still selected here, so -1 shows that an absent value clears the old selection
  // instead of leaving it.
  window.Port().ShowRowController(0, 7);
  EXPECT_EQ(window.Lists().SelectedPosition(box), -1);
  window.Port().ShowRowController(24, 0);  // no such row: nothing happens
  window.Port().ShowChosenVirtualJoystick(0);
  EXPECT_EQ(window.Lists().SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST), -1) << "empty list";
  FillJoystickList(window);
  window.Port().ShowChosenVirtualJoystick(0);
  // Unlike the controller box, this list keeps the order given, so value 0 is found at position 1.
  EXPECT_EQ(window.Lists().SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST), 1);
}

// The "<clear>" item in the row test above also has the value -1, so a value of -1 alone does not
// prove that nothing is selected; the position does.
TEST(Win32MainWindow, NoSelectionReadsAsItemDataMinusOne) {
  test::TestWindow window;
  FillJoystickList(window);
  window.Lists().Select(IDC_VIRTUAL_JOYSTICK_LIST, -1);
  EXPECT_EQ(window.Lists().SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST), -1);
  EXPECT_EQ(window.Lists().ItemData(IDC_VIRTUAL_JOYSTICK_LIST, -1), -1);
}

TEST(Win32MainWindow, IntervalBoxIsReadAndCorrected) {
  test::TestWindow window;
  // 25 differs from both the typed 3 and the corrected 5, so the check below proves that a new
  // value was stored.
  std::atomic<int32_t> interval{25};
  SetWindowTextA(GetDlgItem(window.Handle(), IDC_UPDATE_INTERVAL), "3");
  ApplyUpdateInterval(window.Port(), interval, window.Port().IntervalText(64));
  EXPECT_EQ(interval.load(), 5);
  EXPECT_EQ(window.ControlText(IDC_UPDATE_INTERVAL), "5");
}

TEST(Win32MainWindow, TheWorkerThreadPostsStatusAndRescanToTheWindow) {
  test::TestWindow window;
  test::FakeDriver driver;
  driver.AddDevice("\\\\.\\ZevraIOCTL1");
  Win32StopEvent stopEvent;
  ASSERT_TRUE(stopEvent.Create());
  Win32WorkerThread thread;
  SourceJoystickTable sources;
  test::FakeSourceDevice source;
  // The table is handed the address of a local, which must be taken back before the test ends.
  sources.entries[0].device.reset(&source);
  sources.count = 1;
  MixPlanExchange plans;
  PublishMixPlan(MappingTable{}, sources, plans);  // the worker reads the devices a plan names
  VirtualJoystickOutputs outputs;
  VirtualJoystickLink& link = outputs.Link(1);
  window.statusNumber = link.Number;
  std::atomic<int32_t> interval{5};
  UpdateWorkerContext context{plans, outputs, LinkPorts{driver, window.Port()}, interval,
                              stopEvent};
  UpdateWorker worker{context, thread};
  ASSERT_EQ(worker.StartUpdateWorker(), 0);
  // Waiting for this text first ensures the loss set next hits a worker that is already sending,
  // not one still starting.
  EXPECT_TRUE(window.PumpUntil(
      [&] { return window.ControlText(IDC_STATUS_FIELD) == "Sending joystick updates to Zevra"; }));
  source.SetReadResult(kDiErrInputLost);
  EXPECT_TRUE(window.PumpUntil([&] { return window.RescansReceived() == 1; }));
  worker.StopUpdateWorker();
  EXPECT_EQ(worker.LastExitCode(), kWorkerExitStopped) << "a lost source does not end it";
  // A wait of 0 only polls: timing out means the event is not signalled.
  EXPECT_EQ(stopEvent.Wait(0), WaitResult::TimedOut) << "StopEvent is reset after the stop";
  // Locals are destroyed in reverse order, so source goes before sources; the entry has to let go
  // of it while it still exists, and after the worker has stopped reading it.
  sources.entries[0].device.reset();
}

}  // namespace
}  // namespace zevra
