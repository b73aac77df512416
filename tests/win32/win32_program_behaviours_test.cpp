// The real ZevraMix.exe with the simulated driver at 25 ms: button rows with behaviours from a
// settings file, played on the simulated stick's buttons and read back from the driver's own
// record history: a toggle latches and unlatches, a pulse gives one press however long the button
// is held, a short and a long row on one button each answer their own press, turbo fires ten
// times in a second's hold, a flip taps at the press and at the release; and a behaviour set
// through the row's menu and its dialog from the keyboard, then saved.
#include "ButtonTimeline.h"
#include "PopupMenus.h"
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;
using zevra::BehaviourKind;
using zevra::simulator::ButtonStep;
using zevra::simulator::PressSpan;

constexpr int kButton1Joystick = 1033;
constexpr int kButton1Element = 1041;
constexpr int kBehaviourKind = 2500;
constexpr int kBehaviourAmount = 2502;

class BehavioursTest : public ProgramWithControllersTest {
 protected:
  // The virtual buttons' presses while the stick's buttons play these steps.
  std::vector<std::vector<PressSpan>> Play(const std::vector<ButtonStep>& steps) {
    EXPECT_TRUE(simulator.ClearUnit(0));
    const auto played = zevra::simulator::PlayButtons(simulator, 0, steps);
    EXPECT_FALSE(played.ticks.empty());
    Received(0);
    std::vector<std::vector<PressSpan>> presses;
    for (int button = 0; button < 6; ++button) {
      presses.push_back(zevra::simulator::ButtonPresses(*report, button, played));
    }
    return presses;
  }
  // Buttons 1 to 6: toggle, pulse 100, short 500, long 500 (both on the stick's button 3), turbo
  // 10, flip 100, each from the stick's button of its number but for the long one.
  zevra::Setup Behaviours() {
    const zevra::simulator::ListedController stick = Attached("Flight Stick");
    zevra::Setup setup;
    setup.updateIntervalMs = 25;
    const struct {
      int32_t source;
      zevra::ButtonBehaviour behaviour;
    } rows[] = {{0, {BehaviourKind::Toggle, 0}},  {1, {BehaviourKind::Pulse, 100}},
                {2, {BehaviourKind::Short, 500}}, {2, {BehaviourKind::Long, 500}},
                {3, {BehaviourKind::Turbo, 10}},  {4, {BehaviourKind::Flip, 100}}};
    for (int at = 0; at < 6; ++at) {
      zevra::SlotRecord& row = setup.Slot(zevra::SlotKind::Button, at);
      row.joyGuid = zevra::TextToGuid(stick.guid.c_str());
      row.element = rows[at].source;
      row.behaviour = rows[at].behaviour;
    }
    zevra::DeviceEntry& entry = setup.devices[setup.deviceCount++];
    entry.instance = zevra::TextToGuid(stick.guid.c_str());
    entry.identity.product = zevra::TextToGuid(stick.product.c_str());
    std::snprintf(entry.identity.name, sizeof entry.identity.name, "%s", stick.name.c_str());
    return setup;
  }
  void StartWithBehaviours() {
    file = TempFile("behaviours");
    zevra::IniFileStore store;
    ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), Behaviours()));
    Restart(file);
    // The stick's buttons let go, and the feed running.
    Play({{0, 200}});
  }
  void TearDown() override {
    if (!file.empty()) DeleteFileA(file.c_str());
    ProgramWithControllersTest::TearDown();
  }
  std::string file;
};

constexpr uint32_t Bit(int button) {
  return 1u << button;
}

TEST_F(BehavioursTest, EachBehaviourPressesItsButtonAsItSays) {
  StartWithBehaviours();
  EXPECT_EQ(ControlText(window, kButton1Element), "Button 1 [toggle]");

  auto presses = Play({{Bit(0), 150}, {0, 250}, {Bit(0), 150}, {0, 250}});
  ASSERT_EQ(presses[0].size(), 1u) << "latched at the first press";
  EXPECT_GT(presses[0][0].toMs, 300) << "unlatched at the second press";

  presses = Play({{Bit(1), 500}, {0, 200}});
  EXPECT_EQ(presses[1].size(), 1u) << "one pulse for a press held 500 ms";
  ASSERT_FALSE(presses[1].empty());
  EXPECT_GT(presses[1][0].toMs, 0) << "the pulse ended while the button was still held";
  EXPECT_LT(presses[1][0].toMs, 500);

  presses = Play({{Bit(2), 150}, {0, 400}});
  EXPECT_EQ(presses[2].size(), 1u) << "a 150 ms press is short";
  EXPECT_TRUE(presses[3].empty()) << "and not long";
  presses = Play({{Bit(2), 900}, {0, 300}});
  EXPECT_TRUE(presses[2].empty()) << "a 900 ms press is not short";
  EXPECT_EQ(presses[3].size(), 1u) << "but long";

  // Ten a second: held a little short of the second, so the eleventh never starts.
  presses = Play({{Bit(3), 950}, {0, 300}});
  EXPECT_EQ(presses[4].size(), 10u);

  presses = Play({{Bit(4), 400}, {0, 400}});
  EXPECT_EQ(presses[5].size(), 2u) << "a tap at the press and one at the release";
  ReportErrorBox();
}

TEST_F(BehavioursTest, ABehaviourSetFromTheKeyboardFeedsAndIsSaved) {
  Choose(window, kButton1Joystick, "Flight Stick");
  Choose(window, kButton1Element, "Button 1");
  ASSERT_TRUE(
      zevra::simulator::ChooseInControlMenu(window, GetDlgItem(window, kButton1Joystick), 'b'));
  HWND dialog = WaitForWindow(run->Id(), "Behaviour: Button 1");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ControlText(dialog, kBehaviourKind), "Normal");
  Choose(dialog, kBehaviourKind, "Pulse");
  SetDlgItemTextA(dialog, kBehaviourAmount, "150");
  PostMessageA(dialog, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
  EXPECT_EQ(ControlText(window, kButton1Element), "Button 1 [pulse 150]");

  const auto presses = Play({{0, 100}, {Bit(0), 500}, {0, 200}});
  EXPECT_EQ(presses[0].size(), 1u);

  file = TempFile("behaviour saved");
  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  EXPECT_TRUE(WaitFor([&] {
    return Setting(file, "Button1Behaviour", "ZevraMix Sources") == "pulse 150";
  })) << Setting(file, "Button1Behaviour", "ZevraMix Sources");
}

}  // namespace
