// The real ZevraMix.exe with the simulated driver: shaped axes from a settings file named on the
// command line, and the response dialog opened from an axis row's context menu, its edits
// reaching the virtual joystick while it is open, OK keeping them for the next save and Escape
// putting back what was.
#include "PopupMenus.h"
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/ResponseText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

constexpr int kAxis1Joystick = 1000;
constexpr int kAxis1Element = 1008;
constexpr int kInvert = 2300;
constexpr int kPreset = 2303;
constexpr int kCurve = 2304;
// Input:output pairs in percent of the travel from the centre. A stick at 20000 is 3616 above
// 16384, and up to half travel the output is 75/50 of that, 5424, which gives the 21808 expected
// below.
constexpr char kSharperCentre[] = "-100:-100 -50:-75 0:0 50:75 100:100";

class ResponseTest : public ProgramWithControllersTest {
 protected:
  void SetStick(int32_t x, int32_t y, int32_t z) {
    const int32_t axes[8] = {x, y, z, 16384, 16384, 16384, 16384, 16384};
    ASSERT_TRUE(simulator.SetController(0, axes, 0));
  }
  // Polls until one report holds all three values together, since a change of the stick reaches
  // the driver some time after the call.
  bool AxesSent(int32_t x, int32_t y, int32_t z) {
    return WaitFor([&] {
      Received(0);
      return SentAxis(*report, 0) == x && SentAxis(*report, 1) == y && SentAxis(*report, 2) == z;
    });
  }
  // The X axis row's menu from the keyboard (Shift+F10 on its joystick box), "&Response...".
  HWND OpenResponse() {
    if (!zevra::simulator::ChooseInControlMenu(window, GetDlgItem(window, kAxis1Joystick), 'r')) {
      return nullptr;
    }
    // A null result means either that the menu could not be used or that the dialog did not come
    // up.
    return WaitForWindow(run->Id(), "Response X Axis");
  }
  // X bound to the stick's X, which stands at 20000, fed as it is.
  void BindStickX() {
    Choose(window, kAxis1Joystick, "Flight Stick");
    Choose(window, kAxis1Element, "X Axis");
    SetStick(20000, 16384, 16384);
    // Seeing 20000 arrive first gives the later expectations a known start.
    ASSERT_TRUE(AxesSent(20000, 16384, 16384)) << Sent();
  }
  std::string Sent() {
    Received(0);
    return std::to_string(SentAxis(*report, 0)) + " " + std::to_string(SentAxis(*report, 1)) + " " +
           std::to_string(SentAxis(*report, 2));
  }
};

TEST_F(ResponseTest, ASettingsFileShapesTheAxesItBinds) {
  const zevra::Guid stick = zevra::TextToGuid(Attached("Flight Stick").guid.c_str());
  zevra::Setup setup;
  setup.updateIntervalMs = 5;
  // Slot n takes element n of the stick: X, Y and Z in turn.
  for (int at = 0; at < 3; ++at) {
    zevra::SlotRecord& slot = setup.Slot(zevra::SlotKind::Axis, at);
    slot.joyGuid = stick;
    slot.element = at;
  }
  setup.Slot(zevra::SlotKind::Axis, 0).response.invert = true;
  setup.Slot(zevra::SlotKind::Axis, 1).response.centreDeadzone = 0.1;
  ASSERT_TRUE(zevra::ParseCurveText("-100:-100 -50:-25 0:0 50:25 100:100",
                                    setup.Slot(zevra::SlotKind::Axis, 2).response));
  const std::string file = TempFile("shaped");
  zevra::IniFileStore store;
  ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));

  Restart(file);
  SetStick(20000, 17000, 24576);
  // X is mirrored about the centre: 32768 - 20000 = 12768. Y is 616 from the centre, inside the
  // dead 10 percent of about 1638, so it rests at 16384. Z is half way up, which the curve turns
  // into a quarter, about 4096 above the centre.
  EXPECT_TRUE(AxesSent(12768, 16384, 20481)) << Sent();
  SetStick(1, 32767, 8192);
  // X at 1 mirrors to 32767, Y still reaches full travel despite its deadzone, and Z half way down
  // comes out a quarter down, 16384 - 4096 = 12288.
  EXPECT_TRUE(AxesSent(32767, 32767, 12288)) << Sent();
  DeleteFileA(file.c_str());
}

TEST_F(ResponseTest, APresetChosenInTheDialogFeedsAtOnceAndOkKeepsItForTheSave) {
  BindStickX();

  HWND dialog = OpenResponse();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, kCurve), "");
  HWND presets = GetDlgItem(dialog, kPreset);
  SendMessageA(presets, CB_SETCURSEL, 2, 0);
  // CB_SETCURSEL sends no notification, so the test sends the one a user's choice would cause.
  // SendMessage returns once it is handled, so the curve text can be read at once.
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(kPreset, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(presets));
  EXPECT_EQ(ControlText(dialog, kCurve), kSharperCentre);
  EXPECT_TRUE(AxesSent(21808, 16384, 16384)) << "while the dialog is open: " << Sent();
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_TRUE(AxesSent(21808, 16384, 16384)) << "OK keeps it: " << Sent();

  const std::string file = TempFile("response");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(WaitFor([&] {
    return Setting(file, "Axis1Curve", "ZevraMix Response") == kSharperCentre;
  })) << Setting(file, "Axis1Curve", "ZevraMix Response");
  EXPECT_EQ(Setting(file, "Axis1Invert", "ZevraMix Response"), "(none)");
  DeleteFileA(file.c_str());
}

TEST_F(ResponseTest, EscapePutsBackWhatWas) {
  BindStickX();

  HWND dialog = OpenResponse();
  ASSERT_NE(dialog, nullptr);
  // Unlike setting a combo box selection, BM_CLICK makes the button notify its dialog itself.
  // Inverting 20000 gives 32768 - 20000 = 12768.
  SendMessageA(GetDlgItem(dialog, kInvert), BM_CLICK, 0, 0);
  EXPECT_TRUE(AxesSent(12768, 16384, 16384)) << "inverted while open: " << Sent();
  PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); })) << "Escape closes it";
  EXPECT_TRUE(AxesSent(20000, 16384, 16384)) << "as before: " << Sent();
}

}  // namespace
