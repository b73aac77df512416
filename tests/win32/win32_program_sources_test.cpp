// The real ZevraMix.exe with the simulated driver: a button row on a hat direction, from a
// settings file named on the command line and chosen in the row's element box, reaching the
// virtual joystick from the simulated stick's hat switch, and saved in "ZevraMix Sources"; a
// button on an axis zone and a rudder merged from two controllers, from a file and through the
// rows' menus and dialogs from the keyboard, and a merge's second controller replugged.
#include "PopupMenus.h"
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

// Each test sets the simulated controllers at one end, reads the records the virtual joystick
// received at the other, and lets the running program carry values between them. The program works
// in its own process and at its own interval, so the fixture's helpers poll for the expected
// record instead of reading it once. Bindings arrive either as a Setup written to a temporary file
// and loaded by Restart, or through the window's boxes, menus and dialogs. The tests share the
// fixture's window, run, simulator and report, and a settings file must be written before Restart
// names it.
constexpr int kButton1Joystick = 1033;
constexpr int kButton1Element = 1041;
constexpr int kXRotJoystick = 1002;  // the sixth axis row, where the rudder goes
constexpr int kXRotElement = 1013;
// The zone dialog and the merge dialog use the same ids for their controller and axis boxes; the
// level and mode boxes differ.
constexpr int kSourceController = 2400;
constexpr int kSourceAxis = 2401;
constexpr int kZoneLevel = 2404;
constexpr int kMergeMode = 2405;
// An index into the eight axis values given to SetController, and also the number the settings
// file stores, as in "axis 6 above 90".
constexpr int kSlider = 6;
// Windows uses the low four bits of a WM_SYSCOMMAND command itself, so the id is a multiple of 16.
constexpr WPARAM kMonitorCommand = 32;  // the system menu's "Monitor..."
constexpr int kMonitorXRotSource = 2025;
constexpr int kMonitorHats = 2121;
constexpr int kMonitorButtonSources = 2130;
constexpr int kZ = 2;
// Hat positions count clockwise from north in steps of 45 degrees: south is 4, 4 x 45 = 180.
constexpr uint32_t kNorth = 0;
constexpr uint32_t kNorthEast = 1;
constexpr uint32_t kEast = 2;
constexpr uint32_t kSouth = 4;

class SourcesTest : public ProgramWithControllersTest {
 protected:
  // Sets the whole state of the stick, so its axes go back to centre and its buttons are released
  // along with the hat change.
  void SetHat(uint32_t hat) {
    const int32_t axes[8] = {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384};
    ASSERT_TRUE(simulator.SetController(0, axes, 0, hat));
  }
  // Buttons 1 and 2 of the last record, as "10".
  std::string ButtonsSent() {
    // The count is not needed here; the call comes before report is read so that the record looked
    // at is current.
    Received(0);
    return {static_cast<char>('0' + zevra::RecordButton(report->last, 0)),
            static_cast<char>('0' + zevra::RecordButton(report->last, 1))};
  }
  // Polls, because a change of the simulated controllers shows only in a later record. A failure
  // message that calls ButtonsSent reads again and may show a newer record than the last one
  // compared.
  bool Sent(const std::string& buttons) {
    return WaitFor([&] { return ButtonsSent() == buttons; });
  }
  // The stick's Z and the throttle's Z and slider; the rest centred.
  void SetPedals(int32_t stickZ, int32_t throttleZ, int32_t throttleSlider) {
    int32_t axes[8] = {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384};
    axes[kZ] = stickZ;
    ASSERT_TRUE(simulator.SetController(0, axes, 0));
    // The array is used again for the throttle. The slider is set only after the stick's call, so
    // the stick's own slider stays centred.
    axes[kZ] = throttleZ;
    axes[kSlider] = throttleSlider;
    ASSERT_TRUE(simulator.SetController(1, axes, 0));
  }
  bool RudderSent(int32_t value) {
    return WaitFor([&] {
      Received(0);
      // Axes count from zero in the record, so 5 is the sixth, X Rot, which the settings file
      // calls Axis6.
      return SentAxis(*report, 5) == value;
    });
  }
  int32_t Rudder() {
    Received(0);
    return SentAxis(*report, 5);
  }
  // Button 1 pressed by the throttle's slider above 90 %; X Rot the difference of the stick's Z
  // and the throttle's Z.
  zevra::Setup ZoneAndRudder() {
    const zevra::simulator::ListedController stick = Attached("Flight Stick");
    const zevra::simulator::ListedController throttle = Attached("Throttle Quadrant");
    zevra::Setup setup;
    setup.updateIntervalMs = 5;
    zevra::SlotRecord& button = setup.Slot(zevra::SlotKind::Button, 0);
    button.joyGuid = zevra::TextToGuid(throttle.guid.c_str());
    button.element = zevra::kZoneChoice;
    // The three values are axis, side and level: true stands for above, and the file then reads
    // "axis 6 above 90".
    button.zone = {kSlider, true, 90};
    zevra::SlotRecord& rudder = setup.Slot(zevra::SlotKind::Axis, 5);
    rudder.joyGuid = zevra::TextToGuid(stick.guid.c_str());
    rudder.element = kZ;
    rudder.merge = {zevra::MergeMode::Difference, zevra::TextToGuid(throttle.guid.c_str()),
                    zevra::kNone, kZ};
    // Each controller is stored with its product and name beside its instance GUID. That identity
    // is what finds the throttle again when its GUID has changed.
    const zevra::simulator::ListedController* listed[] = {&stick, &throttle};
    for (int i = 0; i < 2; ++i) {
      zevra::DeviceEntry& entry = setup.devices[setup.deviceCount++];
      entry.instance = zevra::TextToGuid(listed[i]->guid.c_str());
      entry.identity.product = zevra::TextToGuid(listed[i]->product.c_str());
      std::snprintf(entry.identity.name, sizeof entry.identity.name, "%s", listed[i]->name.c_str());
    }
    return setup;
  }
  // A row's menu from the keyboard (Shift+F10 on its joystick box), then the item's key.
  HWND OpenFromMenu(int joystickBox, char key, const char* title) {
    // Returns null both when the menu item could not be chosen and when no window with the title
    // appeared, so callers assert on the handle before using it.
    if (!zevra::simulator::ChooseInControlMenu(window, GetDlgItem(window, joystickBox), key)) {
      return nullptr;
    }
    return WaitForWindow(run->Id(), title);
  }
  // Enter in the dialog, as a user ends it from the keyboard.
  static void PressEnter(HWND dialog) { PostMessageA(dialog, WM_KEYDOWN, VK_RETURN, 0); }
};

// Another window of the process with the same title as the dialog: its message box.
HWND MessageBoxOver(HWND dialog) {
  struct Search {
    HWND dialog;
    std::string title;
    HWND box;
  } search{dialog, WindowText(dialog), nullptr};
  const DWORD start = GetTickCount();
  // The unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
  // gives 32 ms. After 20 seconds without a match the result is null.
  while (search.box == nullptr && GetTickCount() - start < 20000) {
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
          // The callback captures nothing, as EnumWindows takes a plain function pointer, so the
          // search travels through the LPARAM. TRUE goes on to the next window and FALSE ends the
          // enumeration at the first match.
          auto* s = reinterpret_cast<Search*>(parameter);
          if (window == s->dialog || !IsWindowVisible(window) || WindowText(window) != s->title) {
            return TRUE;
          }
          s->box = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (search.box == nullptr) Sleep(20);
  }
  return search.box;
}

TEST_F(SourcesTest, HatDirectionsFromASettingsFilePressTheirButtons) {
  const zevra::Guid stick = zevra::TextToGuid(Attached("Flight Stick").guid.c_str());
  zevra::Setup setup;
  setup.updateIntervalMs = 5;
  zevra::SlotRecord& up = setup.Slot(zevra::SlotKind::Button, 0);
  up.joyGuid = stick;
  up.element = zevra::HatChoice(0, zevra::HatDirection::Up);
  zevra::SlotRecord& right = setup.Slot(zevra::SlotKind::Button, 1);
  right.joyGuid = stick;
  right.element = zevra::HatChoice(0, zevra::HatDirection::Right);
  const std::string file = TempFile("hats");
  zevra::IniFileStore store;
  ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));
  EXPECT_EQ(Setting(file, "Button1", "ZevraMix Sources"), "hat 1 up");
  // A hat direction has no button number, so this key holds the -1 of a row without a button and
  // the choice stands in "ZevraMix Sources" alone.
  EXPECT_EQ(Setting(file, "Button1ButtonIndex"), "-1");

  Restart(file);
  EXPECT_EQ(ControlText(window, kButton1Element), "Hat 1 Up");
  SetHat(kNorth);
  EXPECT_TRUE(Sent("10")) << ButtonsSent();
  SetHat(kNorthEast);
  EXPECT_TRUE(Sent("11")) << "a diagonal presses both: " << ButtonsSent();
  SetHat(kEast);
  EXPECT_TRUE(Sent("01")) << ButtonsSent();
  SetHat(ZEVRA_SIM_HAT_CENTRED);
  EXPECT_TRUE(Sent("00")) << ButtonsSent();
  DeleteFileA(file.c_str());
}

TEST_F(SourcesTest, AHatDirectionChosenInTheElementBoxFeedsAndIsSaved) {
  Choose(window, kButton1Joystick, "Flight Stick");
  Choose(window, kButton1Element, "Hat 1 Down");
  SetHat(kSouth);
  EXPECT_TRUE(Sent("10")) << ButtonsSent();
  // The opposite direction must release the button, which shows that the row answers to its own
  // direction and not to any push of the hat.
  SetHat(kNorth);
  EXPECT_TRUE(Sent("00")) << ButtonsSent();

  const std::string file = TempFile("hat saved");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  // The program writes the file in its own process, so the key is polled until it appears.
  EXPECT_TRUE(WaitFor([&] { return Setting(file, "Button1", "ZevraMix Sources") == "hat 1 down"; }))
      << Setting(file, "Button1", "ZevraMix Sources");
  EXPECT_EQ(Setting(file, "Button1ButtonIndex"), "-1");
  DeleteFileA(file.c_str());
}

TEST_F(SourcesTest, AZoneAndAMergedRudderFromASettingsFileReachTheVirtualJoystick) {
  const std::string file = TempFile("zone and rudder");
  zevra::IniFileStore store;
  ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), ZoneAndRudder()));
  EXPECT_EQ(Setting(file, "Button1", "ZevraMix Sources"), "axis 6 above 90");

  Restart(file);
  EXPECT_EQ(ControlText(window, kButton1Element), "Slider 1 > 90%");
  EXPECT_EQ(ControlText(window, kXRotElement), "Z Axis - Z Axis");
  // On a scale up to 32767 the slider's 32000 is about 98 %, above the zone's 90; the 16384 set
  // further down is 50 % and releases the button.
  SetPedals(30000, 2000, 32000);
  EXPECT_TRUE(RudderSent(zevra::MergeAxes(30000, 2000, zevra::MergeMode::Difference))) << Rudder();
  EXPECT_TRUE(Sent("10")) << ButtonsSent();
  // The pedals change places, so a merge that took its two sources in the wrong order would not
  // give the expected values.
  SetPedals(2000, 30000, 16384);
  EXPECT_TRUE(RudderSent(zevra::MergeAxes(2000, 30000, zevra::MergeMode::Difference))) << Rudder();
  EXPECT_TRUE(Sent("00")) << ButtonsSent();

  // The monitor names both sources and shows the stick's hat.
  const int32_t axes[8] = {16384, 16384, 2000, 16384, 16384, 16384, 16384, 16384};
  ASSERT_TRUE(simulator.SetController(0, axes, 0, kNorthEast));
  PostMessageA(window, WM_SYSCOMMAND, kMonitorCommand, 0);
  HWND monitor = WaitForWindow(run->Id(), "ZevraMix monitor");
  ASSERT_NE(monitor, nullptr);
  EXPECT_TRUE(WaitFor([&] {
    return ControlText(monitor, kMonitorXRotSource) ==
           "Flight Stick: Z Axis - Throttle Quadrant: Z Axis";
  })) << ControlText(monitor, kMonitorXRotSource);
  EXPECT_EQ(ControlText(monitor, kMonitorButtonSources),
            "Button 1: Throttle Quadrant: Slider 1 > 90%");
  EXPECT_TRUE(WaitFor([&] {
    return ControlText(monitor, kMonitorHats) == "Hats: Up Right | centred | centred | centred";
  })) << ControlText(monitor, kMonitorHats);
  DeleteFileA(file.c_str());
}

TEST_F(SourcesTest, AZoneAndAMergeSetThroughTheMenusFromTheKeyboardFeedAndAreSaved) {
  HWND zone = OpenFromMenu(kButton1Joystick, 'a', "Axis as button: Button 1");
  ASSERT_NE(zone, nullptr);
  Choose(zone, kSourceController, "Throttle Quadrant");
  Choose(zone, kSourceAxis, "Slider 1");
  SetDlgItemTextA(zone, kZoneLevel, "150");
  PressEnter(zone);
  HWND problem = MessageBoxOver(zone);
  ASSERT_NE(problem, nullptr) << "a level beyond 100 is refused";
  EXPECT_EQ(MessageBoxText(problem), "The level is a whole percentage from 0 to 100.");
  PostMessageA(problem, WM_KEYDOWN, VK_RETURN, 0);
  // The box must be gone before the level is typed again, so that the next Enter meets the dialog
  // on its own.
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(problem); }));
  ASSERT_TRUE(IsWindow(zone)) << "the dialog stays for the level to be mended";
  SetDlgItemTextA(zone, kZoneLevel, "90");
  PressEnter(zone);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(zone); }));
  EXPECT_EQ(ControlText(window, kButton1Element), "Slider 1 > 90%");

  // The row gets its own source first, because the merge dialog takes its proposals from it: the
  // other controller and the same axis.
  Choose(window, kXRotJoystick, "Flight Stick");
  Choose(window, kXRotElement, "Z Axis");
  HWND merge = OpenFromMenu(kXRotJoystick, 'm', "Merge with: X Rot");
  ASSERT_NE(merge, nullptr);
  EXPECT_EQ(ControlText(merge, kMergeMode), "Difference (a rudder from two pedals)");
  EXPECT_EQ(ControlText(merge, kSourceController), "Throttle Quadrant") << "the other controller";
  EXPECT_EQ(ControlText(merge, kSourceAxis), "Z Axis") << "the row's own axis";
  PressEnter(merge);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(merge); }));
  EXPECT_EQ(ControlText(window, kXRotElement), "Z Axis - Z Axis");

  // The same positions as in the settings file test, so both ways of binding are held to the same
  // result.
  SetPedals(30000, 2000, 32000);
  EXPECT_TRUE(RudderSent(zevra::MergeAxes(30000, 2000, zevra::MergeMode::Difference))) << Rudder();
  EXPECT_TRUE(Sent("10")) << ButtonsSent();

  const std::string file = TempFile("sources saved");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(WaitFor([&] {
    return Setting(file, "Button1", "ZevraMix Sources") == "axis 6 above 90";
  })) << Setting(file, "Button1", "ZevraMix Sources");
  // The mode, the second controller's GUID and its axis, where 2 is Z.
  EXPECT_EQ(Setting(file, "Axis6Merge", "ZevraMix Sources"),
            "difference " + Attached("Throttle Quadrant").guid + " 2");
  EXPECT_EQ(Setting(file, Attached("Throttle Quadrant").guid.c_str(), "ZevraMix Devices")
                    .find("Throttle Quadrant") != std::string::npos,
            true);
  DeleteFileA(file.c_str());
}

// Under Wine a replugged controller comes back under a new instance GUID: the merge's second
// controller is found again by its identity and the rudder follows both pedals again.
TEST_F(SourcesTest, ARepluggedSecondControllerOfAMergeFeedsAgain) {
  const std::string file = TempFile("rudder replug");
  zevra::IniFileStore store;
  ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), ZoneAndRudder()));
  Restart(file);
  SetPedals(30000, 2000, 16384);
  ASSERT_TRUE(RudderSent(zevra::MergeAxes(30000, 2000, zevra::MergeMode::Difference))) << Rudder();

  const std::string before = Attached("Throttle Quadrant").guid;
  ASSERT_TRUE(simulator.PlugController(1, false));
  // The absence must show in the listing before the throttle returns; otherwise the two changes
  // could pass as none.
  ASSERT_TRUE(WaitForListing({"Flight Stick"}));
  ASSERT_TRUE(simulator.PlugController(1, true, L"Throttle Quadrant"));
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Throttle Quadrant"}));
  // Other positions than before the replug, a difference of 10000 instead of 28000, so a rudder
  // left at its old value cannot pass.
  SetPedals(20000, 10000, 16384);
  EXPECT_TRUE(RudderSent(zevra::MergeAxes(20000, 10000, zevra::MergeMode::Difference))) << Rudder();
  EXPECT_NE(Attached("Throttle Quadrant").guid, before) << "a new GUID, as Wine gives";
  DeleteFileA(file.c_str());
}

}  // namespace
