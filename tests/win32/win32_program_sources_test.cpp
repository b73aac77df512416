// The real ZevraMix.exe with the simulated driver: a button row on a hat direction, from a
// settings file named on the command line and chosen in the row's element box, reaching the
// virtual joystick from the simulated stick's hat switch, and saved in "ZevraMix Sources".
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

constexpr int kButton1Joystick = 1033;
constexpr int kButton1Element = 1041;
constexpr uint32_t kNorth = 0;
constexpr uint32_t kNorthEast = 1;
constexpr uint32_t kEast = 2;
constexpr uint32_t kSouth = 4;

class SourcesTest : public ProgramWithControllersTest {
 protected:
  void SetHat(uint32_t hat) {
    const int32_t axes[8] = {16384, 16384, 16384, 16384, 16384, 16384, 16384, 16384};
    ASSERT_TRUE(simulator.SetController(0, axes, 0, hat));
  }
  // Buttons 1 and 2 of the last record, as "10".
  std::string ButtonsSent() {
    Received(0);
    return {static_cast<char>('0' + zevra::RecordButton(report->last, 0)),
            static_cast<char>('0' + zevra::RecordButton(report->last, 1))};
  }
  bool Sent(const std::string& buttons) {
    return WaitFor([&] { return ButtonsSent() == buttons; });
  }
};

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
  SetHat(kNorth);
  EXPECT_TRUE(Sent("00")) << ButtonsSent();

  const std::string file = TempFile("hat saved");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(WaitFor([&] { return Setting(file, "Button1", "ZevraMix Sources") == "hat 1 down"; }))
      << Setting(file, "Button1", "ZevraMix Sources");
  EXPECT_EQ(Setting(file, "Button1ButtonIndex"), "-1");
  DeleteFileA(file.c_str());
}

}  // namespace
