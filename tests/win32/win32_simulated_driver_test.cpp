// The Win32 adapters against the simulated virtual joystick driver, loaded by Wine: discovery
// through SetupAPI and the bus, records through the control devices read back byte for byte, and
// the error codes the link tells apart.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../res/resource.h"
#include "SimulatorClient.h"
#include "TestWindow.h"
#include "app/window/VirtualJoystickChoice.h"
#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoystickDiscovery.h"
#include "driverlink/VirtualJoystickLink.h"
#include "platform/win32/Win32DeviceIo.h"

namespace zevra {
namespace {

using simulator::BusEntry;

// Each test starts from reset units, prepares the simulated driver through SimulatorClient (bus
// entries, failures, unplugging, restarts) and then works through Win32DeviceIo as the program
// does. What arrived is read back from the simulator's unit reports and compared with what was
// sent. Units count from 0 in the simulator and in item data, but from 1 in device names and list
// texts, so ZevraIOCTL1 is unit 0. The last test puts the window, the list and the link together
// and follows a failure through to recovery.
constexpr uint32_t kStatusObjectNameNotFound = 0xC0000034;
constexpr uint32_t kStatusDeviceNotConnected = 0xC000009D;

class SimulatedDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(simulator.IsOpen()) << "the simulated driver is not installed";
    ASSERT_TRUE(simulator.ResetUnits());
  }

  // The reference is to the fixture's one report, which the next call overwrites: use the values
  // of one unit before asking for another.
  ZevraSimUnitReport& Report(uint32_t unit) {
    EXPECT_TRUE(simulator.ReadUnit(unit, *report));
    return *report;
  }

  // Joins each item's text with its data, so one comparison covers both: unit 2 reads "Virtual
  // joystick 3/2".
  std::vector<std::string> Listed(test::TestWindow& window) {
    std::vector<std::string> items;
    for (int32_t i = 0; i < window.Lists().Count(IDC_VIRTUAL_JOYSTICK_LIST); ++i) {
      char text[64] = {};
      SendDlgItemMessageA(window.Handle(), IDC_VIRTUAL_JOYSTICK_LIST, CB_GETLBTEXT, i,
                          reinterpret_cast<LPARAM>(text));
      items.push_back(std::string(text) + "/" +
                      std::to_string(window.Lists().ItemData(IDC_VIRTUAL_JOYSTICK_LIST, i)));
    }
    return items;
  }

  // The virtual joysticks the bus lists, into the window's list and the record.
  bool List(test::TestWindow& window) {
    VirtualJoystickOutputs outputs;
    VirtualJoystickParts choice{joysticks, outputs, window.Port(), devices};
    return ListVirtualJoysticks(choice);
  }

  simulator::SimulatorClient simulator;
  VirtualJoysticks joysticks;
  std::unique_ptr<ZevraSimUnitReport> report = std::make_unique<ZevraSimUnitReport>();
  Win32DeviceIo devices;
};

TEST_F(SimulatedDriverTest, DiscoveryFindsTheBusAndListsTheConfiguredUnitsInOrder) {
  // The entry {5, 0} must not be listed, while {27, 0} with the same second number is. The other
  // three keep the order of the bus, 2, 0, 255, and are not sorted.
  ASSERT_TRUE(simulator.Configure({{27, 2}, {5, 0}, {27, 0}, {27, 255}}));
  test::TestWindow window;
  EXPECT_TRUE(List(window));
  EXPECT_EQ(Listed(window),
            (std::vector<std::string>{"Virtual joystick 3/2", "Virtual joystick 1/0",
                                      "Virtual joystick 256/255"}));
  EXPECT_EQ(joysticks.units, (std::vector<int32_t>{2, 0, 255}));
}

TEST_F(SimulatedDriverTest, ABusWithoutVirtualJoysticksListsNone) {
  ASSERT_TRUE(simulator.Configure({{5, 0}}));
  test::TestWindow window;
  // An item left from before shows that listing empties the list even when it finds nothing to put
  // in it.
  window.Lists().AddText(IDC_VIRTUAL_JOYSTICK_LIST, "Virtual joystick 1");
  EXPECT_FALSE(List(window));
  EXPECT_EQ(window.Lists().Count(IDC_VIRTUAL_JOYSTICK_LIST), 0);
}

TEST_F(SimulatedDriverTest, RecordsReachTheControlDeviceByteForByte) {
  const DeviceOpenResult opened =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(opened.handle.IsOpen()) << opened.error;
  VirtualJoystickState state;
  ResetState(state);
  // An axis and a button are set so that the bytes compared are more than those of a freshly reset
  // record.
  state.SetAxis(7, 32767);
  state.SetButton(15, 1);
  EXPECT_EQ(
      devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      0u);
  const ZevraSimUnitReport& unit = Report(0);
  EXPECT_EQ(unit.received, 1u);
  EXPECT_EQ(std::vector<uint8_t>(unit.last, unit.last + 54),
            std::vector<uint8_t>(state.Bytes().begin(), state.Bytes().end()));
  // This call refills the report that unit refers to, so it has to come after the checks on unit
  // 0.
  EXPECT_EQ(Report(1).received, 0u) << "only virtual joystick 1 received it";
  // One byte short of the 54 that were accepted above.
  EXPECT_NE(
      devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 53, nullptr, 0, nullptr),
      0u)
      << "another length is refused";
  devices.Close(opened.handle);
}

// Pairs the NTSTATUS the driver fails a request with and the Win32 error the caller gets for it:
// 0xC0000034 becomes 2 (file not found), 0xC000009D becomes 1167 (device not connected).
struct FailureCase {
  uint32_t status;
  uint32_t error;
};

class UnitFailureTest : public SimulatedDriverTest,
                        public ::testing::WithParamInterface<FailureCase> {};

TEST_P(UnitFailureTest, GivesTheProgramItsErrorCode) {
  const DeviceOpenResult opened =
      devices.Open("\\\\.\\ZevraIOCTL2", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(opened.handle.IsOpen());
  // Unit 1 is the one behind ZevraIOCTL2. The final 1 is the number of requests to fail, so the
  // second send below gets through on the same handle.
  ASSERT_TRUE(simulator.FailUnit(1, GetParam().status, 1));
  VirtualJoystickState state;
  ResetState(state);
  EXPECT_EQ(
      devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      GetParam().error);
  EXPECT_EQ(
      devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      0u)
      << "the failure was for one request";
  devices.Close(opened.handle);
}

INSTANTIATE_TEST_SUITE_P(Codes, UnitFailureTest,
                         ::testing::Values(FailureCase{kStatusObjectNameNotFound, 2},
                                           FailureCase{kStatusDeviceNotConnected, 1167}));

TEST_F(SimulatedDriverTest, AnUnpluggedUnitCannotBeOpenedAndFailsWithCode2) {
  const DeviceOpenResult opened =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(opened.handle.IsOpen());
  // The handle is opened before the unit goes, so both ways of meeting a missing unit are checked:
  // a request on an open handle and a new open. Each gives 2.
  ASSERT_TRUE(simulator.PlugUnit(0, false));
  VirtualJoystickState state;
  ResetState(state);
  EXPECT_EQ(
      devices.Control(opened.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      2u);
  EXPECT_EQ(devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE).error,
            2u);
  devices.Close(opened.handle);
  ASSERT_TRUE(simulator.PlugUnit(0, true));
  const DeviceOpenResult again =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  EXPECT_TRUE(again.handle.IsOpen());
  devices.Close(again.handle);
}

// A restart of the unit's driver: the handle opened before fails with 1617, a new one works, and
// the one before still fails.
TEST_F(SimulatedDriverTest, ARestartedUnitFailsTheHandlesOpenedBeforeWith1617) {
  const DeviceOpenResult before =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(before.handle.IsOpen());
  VirtualJoystickState state;
  ResetState(state);
  EXPECT_EQ(
      devices.Control(before.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      0u);
  ASSERT_TRUE(simulator.RestartUnit(0));
  EXPECT_EQ(
      devices.Control(before.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      1617u);
  const DeviceOpenResult after =
      devices.Open("\\\\.\\ZevraIOCTL1", ZEVRA_GENERIC_WRITE, ZEVRA_FILE_SHARE_WRITE);
  ASSERT_TRUE(after.handle.IsOpen());
  EXPECT_EQ(
      devices.Control(after.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      0u);
  // Asked again while the new handle works, to show that a successful open does not revive the
  // older handle. A program has to close it and use the new one.
  EXPECT_EQ(
      devices.Control(before.handle, ZEVRA_IOCTL_SET_STATE, state.Data(), 54, nullptr, 0, nullptr),
      1617u);
  devices.Close(before.handle);
  devices.Close(after.handle);
  // One record came before the restart and one through the new handle. The two refused with 1617
  // are not counted.
  EXPECT_EQ(Report(0).received, 2u);
}

TEST_F(SimulatedDriverTest, TheLinkReportsAFailingUnitAndRecovers) {
  test::TestWindow window;
  VirtualJoystickOutputs outputs;
  VirtualJoystickLink& link = outputs.Link(1);
  window.statusNumber = link.Number;
  LinkPorts ports{devices, window.Port()};
  const int32_t position = window.Lists().AddText(IDC_VIRTUAL_JOYSTICK_LIST, "Virtual joystick 1");
  // The item's data is unit 0 although its text says 1. ListedNumber works from this data, not
  // from the text.
  window.Lists().SetItemData(IDC_VIRTUAL_JOYSTICK_LIST, position, 0);
  VirtualJoysticks joysticks;
  joysticks.units = {0};
  VirtualJoystickParts choice{joysticks, outputs, window.Port(), devices};
  window.Lists().Select(IDC_VIRTUAL_JOYSTICK_LIST, 0);
  ShowVirtualJoystick(choice, ListedNumber(window.Lists().SelectedData(IDC_VIRTUAL_JOYSTICK_LIST)));
  VirtualJoystickState state;
  ResetState(state);
  // SendState takes its time in microseconds, so 10 * kMs is 10 ms. The test passes the times
  // itself and never has to wait for the one-second pause.
  constexpr int64_t kMs = 1000;
  SendState(link, state, ports, 0);
  // The status text reaches the field through the window's messages, so they have to be pumped
  // before it can be read.
  EXPECT_TRUE(window.PumpUntil(
      [&] { return window.ControlText(IDC_STATUS_FIELD) == "Sending joystick updates to Zevra"; }));
  // Two failures are needed: the first is met by opening again at once, and only the second, on
  // the reopened device, starts the pause.
  ASSERT_TRUE(simulator.FailUnit(0, kStatusDeviceNotConnected, 2));
  SendState(link, state, ports, 10 * kMs);  // fails: opened again at once
  EXPECT_TRUE(window.PumpUntil(
      [&] { return window.ControlText(IDC_STATUS_FIELD) == "Error 1167 updating joystick"; }));
  SendState(link, state, ports, 20 * kMs);  // fails again: the next open in a second
  SendState(link, state, ports, 30 * kMs);  // nothing meanwhile
  // The second failure was at 20 ms, so 1020 ms is the first moment at which a full second has
  // passed.
  SendState(link, state, ports, 1020 * kMs);
  EXPECT_TRUE(window.PumpUntil(
      [&] { return window.ControlText(IDC_STATUS_FIELD) == "Sending joystick updates to Zevra"; }));
  // Of the five sends only those at 0 and 1020 ms arrived: the ones at 10 and 20 ms failed, and
  // the one at 30 ms fell into the pause.
  EXPECT_EQ(Report(0).received, 2u);
  CloseLink(link, devices);
}

}  // namespace
}  // namespace zevra
