#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WindowMessages.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"

namespace zevra {
namespace {

using test::SentAxis;
using test::TestGuid;

class MappingTest : public ::testing::Test {
 protected:
  void Rescan() { zevra::Rescan(m.rescan); }
  int32_t AxisSent(int slot) { return SentAxis(m.Tick(), slot - 1); }
  uint8_t ButtonSent(int slot) { return m.Tick()[37 + static_cast<size_t>(slot)]; }

  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
};

TEST_F(MappingTest, ChoosingClearUnbindsTheJoystickAndKeepsTheElement) {
  m.input.AddJoystick(TestGuid(1), "Stick").SetAxis(2, 700);
  Rescan();
  m.ChooseAxisJoystick(3, "Stick");
  m.ChooseAxisElement(3, 2);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 2).joyGuid, TestGuid(1));
  EXPECT_EQ(AxisSent(3), 700);
  m.ChooseAxisJoystick(3, "<clear>");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 2).joyIndex, -1);
  EXPECT_TRUE(m.mapping.Slot(SlotKind::Axis, 2).joyGuid.IsZero());
  EXPECT_EQ(m.Shown(1003), "") << "the box shows nothing rather than <clear>";
  EXPECT_EQ(m.Shown(1010), "Z Axis");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 2).element, 2);
}

TEST_F(MappingTest, AnElementChosenFirstFeedsAsSoonAsAJoystickIsChosen) {
  m.input.AddJoystick(TestGuid(1), "Pad").SetButton(12, 0x80);
  Rescan();
  m.ChooseButtonElement(5, 12);
  EXPECT_EQ(ButtonSent(5), 0);
  m.ChooseButtonJoystick(5, "Pad");
  EXPECT_EQ(ButtonSent(5), 1);
}

TEST_F(MappingTest, EveryJoystickBoxListsClearAndTheJoysticksWithTheirIndexes) {
  m.input.AddJoystick(TestGuid(1), "zebra");
  m.input.AddJoystick(TestGuid(2), "Alpha");
  Rescan();
  using Items = std::vector<test::FakeChoiceLists::Item>;
  const Items expected{{"<clear>", -1}, {"Alpha", 1}, {"zebra", 0}};
  for (const SlotRow& row : RowsOf(SlotKind::Axis))
    EXPECT_EQ(m.lists.Texts(row.joystickBox), expected);
  for (const SlotRow& row : RowsOf(SlotKind::Button))
    EXPECT_EQ(m.lists.Texts(row.joystickBox), expected);
}

TEST_F(MappingTest, IdenticalControllersKeepTheirOwnBindingsWhenListedTheOtherWayRound) {
  auto& left = m.input.AddJoystick(TestGuid(1), "Gamepad");
  auto& right = m.input.AddJoystick(TestGuid(2), "Gamepad");
  left.SetAxis(0, 111);
  right.SetAxis(0, 222);
  Rescan();
  m.ChooseAxisJoystick(1, "Gamepad", 0);
  m.ChooseAxisElement(1, 0);
  m.ChooseAxisJoystick(2, "Gamepad", 1);
  m.ChooseAxisElement(2, 0);
  const Guid first = m.mapping.Slot(SlotKind::Axis, 0).joyGuid;
  const Guid second = m.mapping.Slot(SlotKind::Axis, 1).joyGuid;
  ASSERT_NE(first, second);
  const int32_t firstValue = AxisSent(1);
  const int32_t secondValue = AxisSent(2);
  ASSERT_NE(firstValue, secondValue);

  m.input.Reorder({TestGuid(2), TestGuid(1)});
  Rescan();
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyGuid, first);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 1).joyGuid, second);
  EXPECT_EQ(AxisSent(1), firstValue);
  EXPECT_EQ(AxisSent(2), secondValue);
  EXPECT_EQ(m.Shown(1000), "Gamepad");
}

TEST_F(MappingTest, ALostControllersRowsShowAndFeedNothingUntilItReturns) {
  auto& stick = m.input.AddJoystick(TestGuid(1), "Stick");
  auto& throttle = m.input.AddJoystick(TestGuid(2), "Throttle");
  stick.SetAxis(0, 1001);
  throttle.SetAxis(6, 2002);
  Rescan();
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 0);
  m.ChooseAxisJoystick(5, "Throttle");
  m.ChooseAxisElement(5, 6);
  EXPECT_EQ(AxisSent(5), 2002);

  m.input.RemoveJoystick(TestGuid(1));
  Rescan();  // a restart centres every axis; the stick's row feeds nothing from now on
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyIndex, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyGuid, TestGuid(1)) << "the binding survives";
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).element, 0);
  EXPECT_EQ(m.Shown(1000), "");
  EXPECT_EQ(m.Shown(1008), "");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).joyIndex, 0) << "the throttle moved to index 0";
  const auto record = m.Tick();
  EXPECT_EQ(SentAxis(record, 0), 16384);
  EXPECT_EQ(SentAxis(record, 4), 2002);

  m.input.AddJoystick(TestGuid(1), "Stick").SetAxis(0, 1003);
  Rescan();
  EXPECT_EQ(AxisSent(1), 1003);
  EXPECT_EQ(m.Shown(1000), "Stick");
  EXPECT_EQ(m.Shown(1008), "X Axis");
}

// DirectInput may report input lost for a joystick that stays attached; the rescan it asks for
// finds the joystick again under the same GUID, and its rows feed as before.
TEST_F(MappingTest, AReadLostOnceAsksTheWindowToLookAndARescanFindsTheSameJoystickAgain) {
  auto& stick = m.input.AddJoystick(TestGuid(1), "Stick");
  m.input.AddJoystick(TestGuid(2), "Throttle");
  stick.SetAxis(1, 1001);
  Rescan();
  m.ChooseAxisJoystick(2, "Stick");
  m.ChooseAxisElement(2, 1);
  EXPECT_EQ(AxisSent(2), 1001);

  stick.SetReadResult(kDiErrInputLost);
  EXPECT_EQ(RunUpdateTick(m.parts.workerContext), TickOutcome::SourceLost);
  const auto posted = m.window.TakeOtherMessages();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].message, static_cast<uint32_t>(WM_MIXER_RESCAN));

  stick.SetReadResult(kDiOk);  // the next read works: the joystick never went
  stick.SetAxis(1, 1002);
  Rescan();  // what the window does with the message
  EXPECT_EQ(AxisSent(2), 1002);
  EXPECT_EQ(m.Shown(1001), "Stick");
  EXPECT_EQ(m.Shown(1009), "Y Axis");
}

TEST_F(MappingTest, AFailedListingLeavesClearAloneAndKeepsEveryBinding) {
  m.input.AddJoystick(TestGuid(1), "Stick");
  Rescan();
  m.ChooseAxisJoystick(8, "Stick");
  m.ChooseAxisElement(8, 7);
  m.ChooseButtonJoystick(16, "Stick");
  m.ChooseButtonElement(16, 31);
  m.input.listingStopsAfter = 0;  // the listing call itself fails
  Rescan();
  for (const SlotRow& row : RowsOf(SlotKind::Axis)) {
    EXPECT_EQ(m.lists.Texts(row.joystickBox),
              (std::vector<test::FakeChoiceLists::Item>{{"<clear>", -1}}));
  }
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).joyGuid, TestGuid(1));
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).element, 7);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 15).joyGuid, TestGuid(1));
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 15).element, 31);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).joyIndex, -1);
  EXPECT_TRUE(m.worker.HasThread()) << "the worker is started all the same";
}

TEST_F(MappingTest, ANameSortingBeforeClearStillChoosesByItemData) {
  m.input.AddJoystick(TestGuid(1), "!Box").SetButton(0, 0xFF);
  Rescan();
  EXPECT_EQ(m.lists.Texts(1033)[0].text, "!Box");
  m.ChooseButtonJoystick(1, "!Box");
  m.ChooseButtonElement(1, 0);
  EXPECT_EQ(ButtonSent(1), 1);
  m.ChooseButtonJoystick(1, "<clear>");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 0).joyIndex, -1);
}

TEST_F(MappingTest, ARescanAskedForDuringTheListingIsDropped) {
  m.input.AddJoystick(TestGuid(1), "Broken", test::SetUpStep::Acquire);
  m.input.AddJoystick(TestGuid(2), "Good");
  int boxes = 0;
  m.window.OnMessageBox([&] {
    ++boxes;
    zevra::Rescan(m.rescan);  // WM_MIXER_RESCAN delivered by the box's own message loop
  });
  Rescan();
  EXPECT_EQ(boxes, 1) << "no nested listing";
  EXPECT_EQ(m.input.listings, 1);
  EXPECT_EQ(m.rescan.dropped, 1);
  EXPECT_EQ(m.sources.count, 1);
  EXPECT_FALSE(m.rescan.underWay);
  Rescan();
  EXPECT_EQ(m.input.listings, 2) << "later rescans run";
}

TEST_F(MappingTest, RescanStopsTheWorkerFirstAndStartsItLast) {
  m.input.AddJoystick(TestGuid(1), "Stick");
  Rescan();
  const int startsBefore = m.thread.starts;
  m.window.OnMessageBox(nullptr);
  Rescan();
  EXPECT_EQ(m.thread.starts, startsBefore + 1);
  EXPECT_EQ(m.thread.joins, startsBefore) << "the previous worker was stopped";
  EXPECT_EQ(m.input.Device(TestGuid(1)).Releases(), 1);
}

struct ItemByDataCase {
  std::vector<int32_t> data;
  int32_t value;
  int32_t selected;
};

class SelectItemByDataTest : public ::testing::TestWithParam<ItemByDataCase> {};

TEST_P(SelectItemByDataTest, SelectsTheHighestMatchOrNone) {
  test::FakeChoiceLists lists;
  std::vector<test::FakeChoiceLists::Item> items;
  for (int32_t data : GetParam().data) items.push_back({"item", data});
  lists.Fill(1018, items);
  lists.Select(1018, 0);
  SelectItemByData(lists, 1018, GetParam().value);
  EXPECT_EQ(lists.SelectedPosition(1018), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectItemByDataTest,
                         ::testing::Values(ItemByDataCase{{0, 1, 2}, 1, 1},
                                           ItemByDataCase{{3, 0, 3}, 3, 2},
                                           ItemByDataCase{{-1, 0}, -1, -1},
                                           ItemByDataCase{{0, 1}, 7, -1},
                                           ItemByDataCase{{}, 0, -1}));

}  // namespace
}  // namespace zevra
