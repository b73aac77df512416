// "Axis as button" and "Merge with" from the slot rows' menu on the in-memory platform: the
// dialogs' starting choices, what OK changes and what the virtual joystick then receives, the
// element box naming the source, the save, and a merge's second controller coming back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/SlotMenu.h"
#include "app/dialogs/SourceEditors.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

class SourceEditorsTest : public ::testing::Test {
 protected:
  SourceEditorsTest() {
    left = &m.input.AddJoystick(TestGuid(1), "Left Pedal");
    right = &m.input.AddJoystick(TestGuid(2), "Right Pedal");
    m.input.SetProduct(TestGuid(1), TestGuid(0xAA));
    m.input.SetProduct(TestGuid(2), TestGuid(0xBB));
    Rescan(m.rescan);
  }

  // Opens the row's menu and chooses the command; returns the menu's items.
  std::vector<std::string> Choose(SlotKind kind, int at, uint32_t command) {
    m.fakes.slotMenu.choice = command;
    RunSlotMenu(m.parts.slotMenu, SlotIdOf(kind, at), MenuPlace{-1});
    return m.fakes.slotMenu.shown;
  }
  uint8_t SentButton(int button) { return RecordButton(m.Tick().data(), button); }

  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  test::FakeSourceDevice* left = nullptr;
  test::FakeSourceDevice* right = nullptr;
  test::FakeSourceDialogs& dialogs = m.fakes.sourceDialogs;
};

TEST_F(SourceEditorsTest, AnAxisAsButtonPressesItPastTheLevelAndIsSaved) {
  dialogs.chooseZone = [](ZoneRequest& request) {
    request.controller = 1;
    request.axis = 2;
    request.above = true;
    request.level = " 90 ";
  };
  Choose(SlotKind::Button, 4, kZoneCommand);
  EXPECT_EQ(dialogs.title, "Axis as button: Button 5");
  EXPECT_EQ(dialogs.shownZone.lists.controllers.size(), 2u);
  EXPECT_EQ(dialogs.shownZone.controller, 0);
  EXPECT_EQ(dialogs.shownZone.level, "50");
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Button, 4)), "Right Pedal");
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Button, 4)), "Z Axis > 90%");

  right->SetAxis(2, 16384);
  EXPECT_EQ(SentButton(4), 0);
  right->SetAxis(2, 32000);
  EXPECT_EQ(SentButton(4), 1);

  const std::string path = test::TestFilePath("zone");
  ASSERT_TRUE(SaveSettings(m.settings, path.c_str()));
  EXPECT_NE(test::ReadWholeFile(path).find("[ZevraMix Sources]\r\nButton5=axis 2 above 90\r\n"),
            std::string::npos);

  // The dialog opens again on what the row has.
  dialogs.chooseZone = nullptr;
  dialogs.ok = false;
  Choose(SlotKind::Button, 4, kZoneCommand);
  EXPECT_EQ(dialogs.shownZone.controller, 1);
  EXPECT_EQ(dialogs.shownZone.axis, 2);
  EXPECT_EQ(dialogs.shownZone.level, "90");
}

struct LevelCase {
  const char* text;
  bool read;
  int32_t level = 0;
};

class ZoneLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(ZoneLevels, AWholePercentageFromZeroToAHundred) {
  int32_t level = -7;
  EXPECT_EQ(ParseZoneLevel(GetParam().text, level), GetParam().read) << GetParam().text;
  EXPECT_EQ(level, GetParam().read ? GetParam().level : -7) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Texts, ZoneLevels,
                         ::testing::Values(LevelCase{"0", true, 0}, LevelCase{"100", true, 100},
                                           LevelCase{" 42\t", true, 42},
                                           LevelCase{"0099", true, 99}, LevelCase{"101", false},
                                           LevelCase{"-1", false}, LevelCase{"", false},
                                           LevelCase{"  ", false}, LevelCase{"50%", false},
                                           LevelCase{"4 2", false}, LevelCase{"12.5", false},
                                           LevelCase{"99999999999", false}));

TEST_F(SourceEditorsTest, ADialogWithAProblemChangesNothing) {
  m.ChooseButtonJoystick(1, "Left Pedal");
  m.ChooseButtonElement(1, 3);
  dialogs.chooseZone = [](ZoneRequest& request) { request.level = "150"; };
  Choose(SlotKind::Button, 0, kZoneCommand);
  EXPECT_EQ(dialogs.problemShown, kZoneLevelText);
  dialogs.chooseZone = [](ZoneRequest& request) { request.controller = -1; };
  Choose(SlotKind::Button, 0, kZoneCommand);
  EXPECT_EQ(dialogs.problemShown, kChooseControllerText);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 0).element, 3);
  EXPECT_FALSE(m.mapping.Slot(SlotKind::Button, 0).zone.IsSet());
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Button, 0)), "Button 4");
}

TEST_F(SourceEditorsTest, AMergedRudderFeedsBothPedalsAndUnmergesBack) {
  m.ChooseAxisJoystick(6, "Left Pedal");
  m.ChooseAxisElement(6, 2);
  dialogs.chooseMerge = [](MergeRequest& request) { request.axis = 5; };
  Choose(SlotKind::Axis, 5, kMergeCommand);
  EXPECT_EQ(dialogs.title, "Merge with: X Rot");
  // A new merge starts as a difference with the other controller, on the row's own axis.
  EXPECT_EQ(dialogs.shownMerge.mode, 1);
  EXPECT_EQ(dialogs.shownMerge.controller, 1);
  EXPECT_EQ(dialogs.shownMerge.axis, 2);
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Axis, 5)), "Z Axis - Z Rot");

  left->SetAxis(2, 30000);
  right->SetAxis(5, 2000);
  EXPECT_EQ(test::SentAxis(m.Tick(), 5), MergeAxes(30000, 2000, MergeMode::Difference));

  dialogs.chooseMerge = [](MergeRequest& request) { request.mode = 0; };
  Choose(SlotKind::Axis, 5, kMergeCommand);
  EXPECT_FALSE(m.mapping.Slot(SlotKind::Axis, 5).merge.IsSet());
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Axis, 5)), "Z Axis");
  EXPECT_EQ(test::SentAxis(m.Tick(), 5), 30000);
}

// Unplugged, the second pedal leaves the rudder to its other half, merged with a centred one;
// back under a new GUID (another port), the pedal is known by its identity and the rudder follows
// both again.
TEST_F(SourceEditorsTest, AMergesSecondControllerReplugged) {
  m.ChooseAxisJoystick(6, "Left Pedal");
  m.ChooseAxisElement(6, 2);
  dialogs.chooseMerge = [](MergeRequest& request) {
    request.mode = 1 + static_cast<int32_t>(MergeMode::Average);
    request.axis = 2;
  };
  Choose(SlotKind::Axis, 5, kMergeCommand);
  left->SetAxis(2, 20000);
  right->SetAxis(2, 10000);
  EXPECT_EQ(test::SentAxis(m.Tick(), 5), 15000);

  m.input.RemoveJoystick(TestGuid(2));
  Rescan(m.rescan);
  left->SetAxis(2, 32000);
  EXPECT_EQ(test::SentAxis(m.Tick(), 5), MergeAxes(32000, kAxisCentre, MergeMode::Average));

  test::FakeSourceDevice& back = m.input.AddJoystick(TestGuid(12), "Right Pedal");
  m.input.SetProduct(TestGuid(12), TestGuid(0xBB));
  back.SetAxis(2, 2000);
  Rescan(m.rescan);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 5).merge.joyGuid, TestGuid(12));
  EXPECT_EQ(test::SentAxis(m.Tick(), 5), 17000);
}

}  // namespace
}  // namespace zevra
