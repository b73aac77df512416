// The real ZevraMix.exe with the simulated driver: a controller plugged in or out while it runs
// shows in the joystick boxes with no Rescan pressed, rows bound to it feed, and a controller
// back under a new instance GUID (under Wine, every plug) feeds its rows again by its identity.
#include <algorithm>
#include <cstdio>

#include "ProgramWithDriver.h"
#include "ReplugRounds.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "support/TestFiles.h"

namespace {

using namespace zevra::test;
using zevra::simulator::ListAttachedControllers;
using zevra::simulator::ListedController;

// Control numbers of the program's window. A row's two boxes lie eight apart: 1000 pairs with 1008
// for axis 1, and 1001 with 1009 for axis 2.
constexpr int kAxis1Joystick = 1000;
constexpr int kAxis2Joystick = 1001;
constexpr int kAxis1Element = 1008;
constexpr int kAxis2Element = 1009;
constexpr int kIntervalBox = 1083;
constexpr int kApplyInterval = 1084;

// Looks a controller up by its instance GUID, which is the key in the devices section; the value
// is the product GUID, a space and the name. A GUID without an entry reads as "(none)", which the
// replug test relies on.
std::string DeviceEntry(const std::string& file, const std::string& guid) {
  return zevra::test::DocumentProfile().Text(file.c_str(), "ZevraMix Devices", guid.c_str());
}

// The key names of a section, in file order.
std::vector<std::string> SectionKeys(const std::string& file, const std::string& section) {
  std::vector<std::string> keys;
  // Each header line sets this anew, so a section ends where the next one starts. The whole line
  // is compared, so "[ZevraMix Devices]" is not taken for "[ZevraMix]".
  bool inside = false;
  for (const std::string& line : MeaningfulLines(ReadWholeFile(file))) {
    if (!line.empty() && line[0] == '[') {
      inside = line == "[" + section + "]";
    } else if (inside) {
      // A line without '=' is kept whole, as find then gives npos.
      keys.push_back(line.substr(0, line.find('=')));
    }
  }
  return keys;
}

// 1 + 8 * 2 + 16 * 2 + 1 = 50 names. The caller compares vectors, so the order counts as much as
// the names: each index comes before its JoyGUID, and UpdateInterval is last.
std::vector<std::string> TheFiftyKeys() {
  std::vector<std::string> keys{"VirtualJoyNumber"};
  for (int i = 1; i <= 8; ++i) {
    keys.push_back("Axis" + std::to_string(i) + "AxisIndex");
    keys.push_back("Axis" + std::to_string(i) + "JoyGUID");
  }
  for (int i = 1; i <= 16; ++i) {
    keys.push_back("Button" + std::to_string(i) + "ButtonIndex");
    keys.push_back("Button" + std::to_string(i) + "JoyGUID");
  }
  keys.push_back("UpdateInterval");
  return keys;
}

class HotPlugTest : public ProgramWithControllersTest {
 protected:
  // Polls until both axes hold their values in the same look, so one axis arriving early does not
  // pass. It gives false when the wait runs out, and the caller decides whether that ends the
  // test.
  bool AxesSent(int32_t axis1, int32_t axis2) {
    return WaitFor([&] {
      Received(0);
      return SentAxis(*report, 0) == axis1 && SentAxis(*report, 1) == axis2;
    });
  }
  // Waits for the listing without the controller before plugging it back. The lists before and
  // after a replug can be equal, so without the first wait the second could pass on the old
  // listing. A failed ASSERT leaves this helper, not the calling test.
  void Replug(uint32_t index, const wchar_t* name, uint16_t product,
              const std::vector<std::string>& listedBetween,
              const std::vector<std::string>& listedAfter) {
    ASSERT_TRUE(simulator.PlugController(index, false));
    ASSERT_TRUE(WaitForListing(listedBetween));
    ASSERT_TRUE(simulator.PlugController(index, true, name, product));
    ASSERT_TRUE(WaitForListing(listedAfter));
  }
};

TEST_F(HotPlugTest, AJoystickPluggedInWhileRunningAppearsWithNoRescanPressed) {
  ASSERT_EQ(ListCount(window, kAxis1Joystick), 3) << "<clear> and the two joysticks of the start";
  ASSERT_TRUE(simulator.PlugController(2, true, L"Rudder Pedals"));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, kAxis1Joystick) == 4; }))
      << ListCount(window, kAxis1Joystick);
  // Read once with no wait: a second box must already be refilled when the first one is.
  EXPECT_EQ(ListCount(window, 1056), 4) << "every joystick box";
  Choose(window, kAxis1Joystick, "Rudder Pedals");
  Choose(window, kAxis1Element, "X Axis");
  // 7777 differs from the centre, 16384, so a resting axis cannot pass for the pedals' X.
  Move(2, 7777, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 7777;
  })) << SentAxis(*report, 0);

  ASSERT_TRUE(simulator.PlugController(2, false));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, kAxis1Joystick) == 3; })) << "and gone again";
  EXPECT_EQ(Selected(window, kAxis1Joystick), "") << "its row shows nothing";
}

TEST_F(HotPlugTest, AControllerPluggedAfterStartFeedsTheRowsASettingsFileBindsToIt) {
  // A file saved in an earlier run: the pedals' GUID of then and their device entry.
  ASSERT_TRUE(simulator.PlugController(2, true, L"Rudder Pedals", 0x7A01));
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant", "Rudder Pedals"}));
  // Taken while the pedals are attached, because the file needs their GUIDs and the later check
  // needs the old instance GUID to compare with.
  const ListedController then = Attached("Rudder Pedals");
  zevra::Setup setup;
  setup.updateIntervalMs = 5;
  zevra::SlotRecord& xAxis = setup.Slot(zevra::SlotKind::Axis, 0);
  xAxis.element = 0;
  xAxis.joyGuid = zevra::TextToGuid(then.guid.c_str());
  // The row and the device entry share the instance GUID, and the entry adds product and name.
  // Once the pedals return under another GUID, these two are what still links the row to them.
  setup.devices[0].instance = xAxis.joyGuid;
  setup.devices[0].identity.product = zevra::TextToGuid(then.product.c_str());
  std::snprintf(setup.devices[0].identity.name, sizeof setup.devices[0].identity.name,
                "Rudder Pedals");
  setup.deviceCount = 1;
  const std::string file = TempFile("pedals");
  zevra::IniFileStore store;
  ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));
  // Unplugged before the restart, so that the program starts with a file naming a controller that
  // is absent.
  ASSERT_TRUE(simulator.PlugController(2, false));
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant"}));

  Restart(file);
  ASSERT_EQ(ListCount(window, kAxis1Joystick), 3);
  EXPECT_EQ(Selected(window, kAxis1Joystick), "") << "the pedals are not there yet";
  ASSERT_TRUE(simulator.PlugController(2, true, L"Rudder Pedals", 0x7A01));
  EXPECT_TRUE(WaitFor([&] { return Selected(window, kAxis1Joystick) == "Rudder Pedals"; }));
  // Shows that the row came back by identity: with an unchanged GUID, a plain GUID match would
  // have been enough.
  EXPECT_NE(Attached("Rudder Pedals").guid, then.guid) << "a new GUID, as Wine gives every plug";
  Move(2, 6543, 16384, 0);
  EXPECT_TRUE(AxesSent(6543, 16384)) << SentAxis(*report, 0);
  DeleteFileA(file.c_str());
}

TEST_F(HotPlugTest, ABoundControllerPluggedBackFeedsAgainAndASaveStoresItsNewGuid) {
  Choose(window, kAxis1Joystick, "Flight Stick");
  Choose(window, kAxis1Element, "X Axis");
  Move(0, 1234, 16384, 0);
  ASSERT_TRUE(AxesSent(1234, 16384));
  // Must be read before the replug, as the old GUID is gone from the listing afterwards.
  const ListedController before = Attached("Flight Stick");

  Replug(0, L"Flight Stick", 0, {"Throttle Quadrant"}, {"Flight Stick", "Throttle Quadrant"});
  EXPECT_TRUE(WaitFor([&] { return Selected(window, kAxis1Joystick) == "Flight Stick"; }));
  Move(0, 4321, 16384, 0);
  EXPECT_TRUE(AxesSent(4321, 16384)) << "no user action: " << SentAxis(*report, 0);

  const ListedController after = Attached("Flight Stick");
  // An ASSERT, because with equal GUIDs the two entry checks below would contradict each other.
  ASSERT_NE(after.guid, before.guid);
  const std::string file = TempFile("replug");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  // Polls the file itself, so the checks that follow read a save that already holds the new GUID.
  ASSERT_TRUE(WaitFor([&] { return Setting(file, "Axis1JoyGUID") == after.guid; }))
      << Setting(file, "Axis1JoyGUID");
  EXPECT_EQ(DeviceEntry(file, after.guid), after.product + " Flight Stick");
  // The new entry replaces the old one; a save after a replug does not pile up entries.
  EXPECT_EQ(DeviceEntry(file, before.guid), "(none)");
  EXPECT_EQ(SectionKeys(file, "ZevraMix"), TheFiftyKeys());
  DeleteFileA(file.c_str());
}

TEST_F(HotPlugTest, TwinsFollowTheirOwnSticksAndNeverTheOther) {
  // Same name and same product for both, so just the instance GUID tells the twins apart.
  ASSERT_TRUE(simulator.PlugController(2, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(simulator.PlugController(3, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(
      WaitFor([&] { return PositionsOf(window, kAxis1Joystick, "Twin Stick").size() == 2; }));
  const std::vector<int> twins = PositionsOf(window, kAxis1Joystick, "Twin Stick");
  // Chosen by position, since both items have the same text.
  ChooseAt(window, kAxis1Joystick, twins[0]);
  ChooseAt(window, kAxis2Joystick, twins[1]);
  Choose(window, kAxis1Element, "X Axis");
  Choose(window, kAxis2Element, "X Axis");
  Move(2, 1111, 16384, 0);
  Move(3, 2222, 16384, 0);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) != 16384 && SentAxis(*report, 1) != 16384;
  }));
  // Which row each stick feeds.
  const bool firstRowIsStick2 = SentAxis(*report, 0) == 1111;
  // Takes the values by stick and puts them in row order, so the test does not depend on which
  // twin is listed first. If row 1 holds stick 3, rowsSend(1111, 2222) waits for 2222 on axis 1
  // and 1111 on axis 2.
  const auto rowsSend = [&](int32_t stick2, int32_t stick3) {
    return firstRowIsStick2 ? AxesSent(stick2, stick3) : AxesSent(stick3, stick2);
  };
  ASSERT_TRUE(rowsSend(1111, 2222));

  const std::vector<std::string> all{"Flight Stick", "Throttle Quadrant", "Twin Stick",
                                     "Twin Stick"};
  // The other twin stays attached, so one row alone is without its stick when this one returns.
  Replug(2, L"Twin Stick", 0x7A02, {"Flight Stick", "Throttle Quadrant", "Twin Stick"}, all);

  Move(2, 3333, 16384, 0);
  Move(3, 4444, 16384, 0);
  EXPECT_TRUE(rowsSend(3333, 4444))
      << "each row follows its own stick: " << SentAxis(*report, 0) << " " << SentAxis(*report, 1);

  // Now both are away together and come back in the opposite order under equal identities, so
  // nothing shows which row belongs to which. The rows are expected to stay empty rather than
  // guess.
  ASSERT_TRUE(simulator.PlugController(2, false));
  ASSERT_TRUE(simulator.PlugController(3, false));
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant"}));
  ASSERT_TRUE(simulator.PlugController(3, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(simulator.PlugController(2, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(WaitForListing(all));
  ASSERT_TRUE(
      WaitFor([&] { return PositionsOf(window, kAxis1Joystick, "Twin Stick").size() == 2; }));
  Move(2, 5555, 16384, 0);
  Move(3, 6666, 16384, 0);
  // A fixed wait, because the test looks for something that must not happen; polling would pass at
  // once, before a wrong match had time to show.
  Sleep(1500);  // more than the look at the listing and its rescan take
  Received(0);
  for (int axis = 0; axis < 2; ++axis) {
    EXPECT_NE(SentAxis(*report, axis), 5555) << "no row feeds from a stick it cannot tell apart";
    EXPECT_NE(SentAxis(*report, axis), 6666);
  }
  EXPECT_EQ(Selected(window, kAxis1Joystick), "");
  EXPECT_EQ(Selected(window, kAxis2Joystick), "");
}

// Thirty rounds as a user would make them, with the twins bound to X and Y at 5 ms: one is
// unplugged, plugged back a second later and moved; its row feeds again from it every time, and
// the other row from the other twin. How soon is measured by scripts/simulator.sh measure-replug.
TEST_F(HotPlugTest, ATwinPluggedBackThirtyTimesFeedsItsRowAgainEveryTime) {
  ASSERT_TRUE(simulator.PlugController(2, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(simulator.PlugController(3, true, L"Twin Stick", 0x7A02));
  ASSERT_TRUE(
      WaitFor([&] { return PositionsOf(window, kAxis1Joystick, "Twin Stick").size() == 2; }));
  const std::vector<int> twins = PositionsOf(window, kAxis1Joystick, "Twin Stick");
  ChooseAt(window, kAxis1Joystick, twins[0]);
  ChooseAt(window, kAxis2Joystick, twins[1]);
  Choose(window, kAxis1Element, "X Axis");
  Choose(window, kAxis2Element, "X Axis");
  SetDlgItemTextA(window, kIntervalBox, "5");
  Click(window, kApplyInterval);
  // The rounds start once the new interval has been handled, so they all run at 5 ms.
  ASSERT_TRUE(WaitUntilIdle(window));

  zevra::simulator::ReplugTwins pair;
  pair.replugged = 2;
  pair.twin = 3;
  pair.unit = 0;
  pair.name = "Twin Stick";
  pair.product = 0x7A02;
  const zevra::simulator::ReplugRoundResults results =
      zevra::simulator::RunReplugRounds(simulator, pair, 30);
  EXPECT_EQ(results.failure, "");
  // Without this, a run that stopped early could show zero for both counts below and still pass.
  EXPECT_EQ(results.rounds, 30);
  EXPECT_EQ(results.neverFed, 0) << "rounds whose row never fed again";
  EXPECT_EQ(results.twinLost, 0) << "rounds in which the other row left its twin";
}

TEST_F(HotPlugTest, ANonJoystickDeviceNeitherStopsTheWorkerNorRefillsTheBoxes) {
  Choose(window, kAxis1Joystick, "Flight Stick");
  Choose(window, kAxis1Element, "X Axis");
  Move(0, 2345, 16384, 0);
  ASSERT_TRUE(AxesSent(2345, 16384));
  // An item of the test's own: a refill of the boxes would take it away.
  HWND box = GetDlgItem(window, kAxis2Joystick);
  // CB_ADDSTRING gives the new item's index, or a negative value on failure.
  ASSERT_GE(SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zz marker")), 0);
  // Empties the record after the row is known to feed and before the device is plugged, so the
  // gaps measured below belong to the plug and unplug alone.
  ASSERT_TRUE(simulator.ClearUnit(0));

  ASSERT_TRUE(simulator.PlugVendorDevice(5, true));
  Sleep(1500);
  ASSERT_TRUE(simulator.PlugVendorDevice(5, false));
  Sleep(1500);

  EXPECT_EQ(PositionsOf(window, kAxis2Joystick, "zz marker").size(), 1u) << "no refill";
  ASSERT_TRUE(simulator.ReadUnit(0, *report));
  // Two waits of 1500 ms at 25 ms make about 120 records. Asking for more than 50 keeps the gap
  // check from passing on an empty or nearly empty history.
  ASSERT_GT(report->historyCount, 50u);
  int64_t longest = 0;
  for (uint32_t i = 1; i < report->historyCount; ++i) {
    longest = std::max(longest, report->timestamps[i] - report->timestamps[i - 1]);
  }
  // Ticks over ticks per second, times 1000: at a frequency of 10,000,000, a gap of 400,000 ticks
  // is 40 ms and passes the limit of 50.
  const double longestMs =
      1000.0 * static_cast<double>(longest) / static_cast<double>(report->frequency);
  EXPECT_LE(longestMs, 2 * 25.0) << "no gap longer than two intervals of 25 ms";
}

}  // namespace
