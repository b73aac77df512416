/*
 * Drives slot choices through a mixer fixture and checks them from three sides: the mapping
 * record, what the window shows, and the values a tick sends. A test adds joysticks to the fake
 * input, rescans so that the table and the boxes are filled, chooses in the boxes, and then ticks.
 * The stop event and the worker thread are scripted, so ticks run when a test asks for them. The
 * recurring rule is that a binding is kept by GUID, while the table index is worked out again by
 * each rescan and is -1 when the joystick is absent.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"

namespace zevra {
namespace {

using test::SentAxis;
using test::TestGuid;
using Items = std::vector<test::FakeMainWindow::Item>;

// Tests count slots from one as the window's rows do, the mapping from zero: Axis(3) is the row of
// m.mapping.Slot(SlotKind::Axis, 2).
constexpr SlotId Axis(int slot) {
  return SlotIdOf(SlotKind::Axis, slot - 1);
}
constexpr SlotId Button(int slot) {
  return SlotIdOf(SlotKind::Button, slot - 1);
}

class MappingTest : public ::testing::Test {
 protected:
  // The qualification is needed: inside the class the plain name finds this member, which takes no
  // argument.
  void Rescan() { zevra::Rescan(m.rescan); }
  // Every call runs a tick of its own, so two calls compare two records. Take one m.Tick() and use
  // SentAxis on it when values must come from the same record.
  int32_t AxisSent(int slot) { return SentAxis(m.Tick(), slot - 1); }
  // The slot counts from one here, so button 1 is read from byte 38 of the record and button 5
  // from byte 42.
  uint8_t ButtonSent(int slot) { return m.Tick()[37 + static_cast<size_t>(slot)]; }

  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
};

// Clearing must drop both the index and the GUID. A GUID left behind would let the next rescan
// bind the row again, as it does for a controller that returns. The element stays, so choosing a
// joystick later is enough to feed the slot.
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
  EXPECT_EQ(m.ShownController(Axis(3)), "") << "the box shows nothing rather than <clear>";
  EXPECT_EQ(m.ShownElement(Axis(3)), "Z Axis");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 2).element, 2);
}

// The order of the two choices must not matter. With an element but no joystick the slot sends 0;
// the joystick choice alone then completes the binding, and the pressed state 0x80 goes out as 1.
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
  // Items are sorted by name without regard to case, but each carries its table index: "zebra" was
  // listed first and keeps 0 although it is shown last.
  const Items expected{{"<clear>", -1}, {"Alpha", 1}, {"zebra", 0}};
  for (SlotId row = 0; row < kSlotCount; ++row) EXPECT_EQ(m.window.Controllers(row), expected);
}

TEST_F(MappingTest, IdenticalControllersKeepTheirOwnBindingsWhenListedTheOtherWayRound) {
  auto& left = m.input.AddJoystick(TestGuid(1), "Gamepad");
  auto& right = m.input.AddJoystick(TestGuid(2), "Gamepad");
  left.SetAxis(0, 111);
  right.SetAxis(0, 222);
  Rescan();
  // The last argument tells items with equal text apart. Which of the two devices each one picks
  // is not assumed: the GUIDs and values are read back below, and the assertions only require them
  // to differ.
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

  // The swap gives each GUID the other's table index. Bindings followed by index or by name would
  // now exchange 111 and 222.
  m.input.Reorder({TestGuid(2), TestGuid(1)});
  Rescan();
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyGuid, first);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 1).joyGuid, second);
  EXPECT_EQ(AxisSent(1), firstValue);
  EXPECT_EQ(AxisSent(2), secondValue);
  EXPECT_EQ(m.ShownController(Axis(1)), "Gamepad");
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

  // Unlike a clear, a loss takes only the index: GUID and element remain in the record, though the
  // row shows neither. The throttle's index falls from 1 to 0, so its row has to be resolved again
  // too.
  m.input.RemoveJoystick(TestGuid(1));
  Rescan();  // a restart centres every axis; the stick's row feeds nothing from now on
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyIndex, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).joyGuid, TestGuid(1)) << "the binding survives";
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).element, 0);
  EXPECT_EQ(m.ShownController(Axis(1)), "");
  EXPECT_EQ(m.ShownElement(Axis(1)), "");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).joyIndex, 0) << "the throttle moved to index 0";
  // One record serves both checks: the centred axis of the lost stick and the live axis of the
  // throttle are seen in the same tick.
  const auto record = m.Tick();
  EXPECT_EQ(SentAxis(record, 0), 16384);
  EXPECT_EQ(SentAxis(record, 4), 2002);

  // The value differs from the earlier 1001, so the check passes only if the returned device is
  // really read. No choice is made again; the GUID alone restores the row.
  m.input.AddJoystick(TestGuid(1), "Stick").SetAxis(0, 1003);
  Rescan();
  EXPECT_EQ(AxisSent(1), 1003);
  EXPECT_EQ(m.ShownController(Axis(1)), "Stick");
  EXPECT_EQ(m.ShownElement(Axis(1)), "X Axis");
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
  // The tick is run directly because its outcome matters here, not the record it sends.
  EXPECT_EQ(RunUpdateTick(m.parts.workerContext), TickOutcome::SourceLost);
  const auto posted = m.window.TakeOtherNotices();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].notice, WindowNotice::SourceLost);

  stick.SetReadResult(kDiOk);  // the next read works: the joystick never went
  // A new value shows that the device is read again, where 1001 could be a leftover from before
  // the loss.
  stick.SetAxis(1, 1002);
  Rescan();  // what the window does once a look finds it still listed
  EXPECT_EQ(AxisSent(2), 1002);
  EXPECT_EQ(m.ShownController(Axis(2)), "Stick");
  EXPECT_EQ(m.ShownElement(Axis(2)), "Y Axis");
}

// A failed listing is treated as no joystick present, not as a wish to unbind: indexes become -1,
// while GUIDs and elements wait for a listing that works. One axis row and one button row stand
// for both kinds.
TEST_F(MappingTest, AFailedListingLeavesClearAloneAndKeepsEveryBinding) {
  m.input.AddJoystick(TestGuid(1), "Stick");
  Rescan();
  m.ChooseAxisJoystick(8, "Stick");
  m.ChooseAxisElement(8, 7);
  m.ChooseButtonJoystick(16, "Stick");
  m.ChooseButtonElement(16, 31);
  m.input.listingStopsAfter = 0;  // the listing call itself fails
  Rescan();
  for (SlotId row = 0; row < kSlotCount; ++row) {
    EXPECT_EQ(m.window.Controllers(row), (Items{{"<clear>", -1}}));
  }
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).joyGuid, TestGuid(1));
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).element, 7);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 15).joyGuid, TestGuid(1));
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 15).element, 31);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 7).joyIndex, -1);
  EXPECT_TRUE(m.worker.HasThread()) << "the worker is started all the same";
}

// '!' sorts before '<', so "<clear>" is not the first item here. Code that took position 0 for the
// clear item would unbind on "!Box" and bind on "<clear>".
TEST_F(MappingTest, ANameSortingBeforeClearStillChoosesByItemData) {
  m.input.AddJoystick(TestGuid(1), "!Box").SetButton(0, 0xFF);
  Rescan();
  EXPECT_EQ(m.window.Controllers(Button(1))[0].text, "!Box");
  m.ChooseButtonJoystick(1, "!Box");
  m.ChooseButtonElement(1, 0);
  EXPECT_EQ(ButtonSent(1), 1);
  m.ChooseButtonJoystick(1, "<clear>");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 0).joyIndex, -1);
}

// Nothing is shown in the middle of a rescan: a set-up failure waits until the listing is done
// and the worker runs, and a rescan that the box's own message loop runs is a whole one, whose
// message follows the first.
TEST_F(MappingTest, ASetUpFailureIsShownAfterTheRescanAndARescanFromItsBoxRunsWhole) {
  m.input.AddJoystick(TestGuid(1), "Broken", test::SetUpStep::Acquire);
  m.input.AddJoystick(TestGuid(2), "Good");
  int boxes = 0;
  // Runs while a box is open. On each occasion the rescan must already be complete: the worker
  // started, and the table holding "Good" alone, since "Broken" fails at Acquire.
  m.window.OnMessageBox([&] {
    ++boxes;
    EXPECT_TRUE(m.worker.HasThread());
    EXPECT_EQ(m.sources.count, 1);
    // Only the first box rescans. Each rescan notes the failure again, so doing it in every box
    // would never end.
    if (boxes == 1) zevra::Rescan(m.rescan);  // the Rescan button, clicked while it is open
  });
  Rescan();
  EXPECT_TRUE(m.window.MessageBoxes().empty()) << "noted, not shown";
  EXPECT_EQ(m.input.listings, 1);
  // The one call shows both messages: the second is noted by the nested rescan while the first box
  // is still open.
  m.parts.messages.ShowPending();
  EXPECT_EQ(m.input.listings, 2);
  EXPECT_EQ(boxes, 2);
  for (const auto& box : m.window.MessageBoxes()) {
    EXPECT_EQ(box.text, "Cannot acquire joystick...");
    EXPECT_EQ(box.caption, "Error");
  }
  EXPECT_FALSE(m.parts.messages.Pending());
  EXPECT_EQ(m.sources.count, 1);
}

// What a rescan found goes to the user after it: each controller that could not be prepared,
// then a worker that could not start, captioned with the program's name.
TEST_F(MappingTest, ARescanNotesEachSetUpFailureThenAWorkerThatCouldNotStart) {
  m.input.AddJoystick(TestGuid(1), "Broken", test::SetUpStep::Range);
  m.input.AddJoystick(TestGuid(2), "Good");
  m.input.AddJoystick(TestGuid(3), "Worse", test::SetUpStep::CreateDevice);
  // The start is still attempted and counted, so starts is 1 below even though no worker runs.
  m.thread.failStart = true;
  Rescan();
  EXPECT_EQ(m.thread.starts, 1);
  EXPECT_TRUE(m.window.MessageBoxes().empty());
  m.parts.messages.ShowPending();
  const auto boxes = m.window.MessageBoxes();
  // Messages keep the order in which they were noted: device failures in listing order, with
  // "Good" leaving none between them, then the worker's.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0].text, "Cannot set joystick axis ranges...");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[1].text, "Cannot create joystick device");
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_EQ(boxes[2].text, "AfxBeginThread failed...");
  EXPECT_EQ(boxes[2].caption, "ZevraMix");
  for (const auto& box : boxes) EXPECT_EQ(box.kind, MessageKind::Plain);
  EXPECT_EQ(m.sources.count, 1);
}

TEST_F(MappingTest, RescanStopsTheWorkerFirstAndStartsItLast) {
  m.input.AddJoystick(TestGuid(1), "Stick");
  Rescan();
  const int startsBefore = m.thread.starts;
  m.window.OnMessageBox(nullptr);
  Rescan();
  // One more start and one join for every earlier start mean that no two workers overlap. The
  // device is released once although the stick never left, because a rescan rebuilds the table.
  EXPECT_EQ(m.thread.starts, startsBefore + 1);
  EXPECT_EQ(m.thread.joins, startsBefore) << "the previous worker was stopped";
  EXPECT_EQ(m.input.Device(TestGuid(1)).Releases(), 1);
}

// A row shows its controller by the table index it is bound to, whatever place the controller's
// name sorts to in the box; none when it is unbound or the index is outside the table.
struct ShownIndexCase {
  std::vector<std::string> names;  // in the listing's order
  int32_t joyIndex;
  const char* shown;
};

class ShownControllerTest : public MappingTest,
                            public ::testing::WithParamInterface<ShownIndexCase> {};

TEST_P(ShownControllerTest, IsTheItemOfTheBoundIndexOrNone) {
  // GUIDs are numbered from 1 in listing order, so the name at table index 1 has TestGuid(2).
  uint32_t number = 1;
  for (const std::string& name : GetParam().names) m.input.AddJoystick(TestGuid(number++), name);
  Rescan();
  // Binds directly rather than through the box, which could not offer an index such as 7 with one
  // joystick listed.
  BindSlot(m.choices, Axis(4), GetParam().joyIndex, 0);
  EXPECT_EQ(m.ShownController(Axis(4)), GetParam().shown);
  const bool bound = *GetParam().shown != '\0';
  EXPECT_EQ(m.window.ShownController(Axis(4)), bound ? GetParam().joyIndex : kNoChoice);
  EXPECT_EQ(m.ShownElement(Axis(4)), bound ? "X Axis" : "");
}

// Sorted, "a" comes first yet is found by index 1; the twin "Pad" entries can be told apart only
// by index; 7 is past a table of one, and 0 is past an empty one.
INSTANTIATE_TEST_SUITE_P(Cases, ShownControllerTest,
                         ::testing::Values(ShownIndexCase{{"b", "a", "c"}, 1, "a"},
                                           ShownIndexCase{{"b", "a", "c"}, 2, "c"},
                                           ShownIndexCase{{"Pad", "Pad"}, 1, "Pad"},
                                           ShownIndexCase{{"!Box", "Stick"}, 0, "!Box"},
                                           ShownIndexCase{{"Stick"}, -1, ""},
                                           ShownIndexCase{{"Stick"}, 7, ""},
                                           ShownIndexCase{{}, 0, ""}));

}  // namespace
}  // namespace zevra
