// "Behaviour..." from a button row's menu on the in-memory platform: what the dialog offers and
// starts from, what OK changes in the feed and in the element box, what a bad amount is told, and
// the save.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/dialogs/BehaviourEditor.h"
#include "app/dialogs/SlotMenu.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// The tests work through fake dialogs. Choose leaves a callback that fills in the request and then
// runs the row's menu, after which a test reads what the dialog was given, the element text of the
// row and the button in the next record.
class BehaviourEditorTest : public ::testing::Test {
 protected:
  // The order matters: the stick is added before the rescan so that its name can be chosen, and
  // the controller is chosen before its element. Row 3 counts from one, so it is slot 2 in kRow,
  // and element 0 shows as "Button 1".
  BehaviourEditorTest() {
    stick = &m.input.AddJoystick(TestGuid(1), "Flight Stick");
    Rescan(m.rescan);
    m.ChooseButtonJoystick(3, "Flight Stick");
    m.ChooseButtonElement(3, 0);
  }
  // Picks by position and checks kind against kBehaviourNames, so a reordered name table fails
  // here and not as a puzzling result later. The callback captures by value because it stays in
  // dialogs after this call returns; amount is a bare pointer, so pass string literals.
  void Choose(const char* kind, int32_t position, const char* amount) {
    dialogs.chooseBehaviour = [=](BehaviourRequest& request) {
      request.kind = position;
      request.amount = amount;
    };
    EXPECT_STREQ(kBehaviourNames[position], kind);
    m.fakes.slotMenu.choice = kBehaviourCommand;
    RunSlotMenu(m.parts.slotMenu, kRow, MenuPlace{-1});
  }
  // Each call runs one tick, so it moves the behaviour on as well as reading its result.
  uint8_t Sent() { return RecordButton(m.Tick().data(), 2); }

  static constexpr SlotId kRow = SlotIdOf(SlotKind::Button, 2);
  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  test::FakeSourceDevice* stick = nullptr;
  test::FakeSourceDialogs& dialogs = m.fakes.sourceDialogs;
};

TEST_F(BehaviourEditorTest, AToggleLatchesTheButtonAndTheRowShowsIt) {
  Choose("Toggle", 1, "");
  EXPECT_EQ(dialogs.title, "Behaviour: Button 3");
  EXPECT_EQ(dialogs.shownBehaviour.kind, 0) << "a row starts normal";
  EXPECT_EQ(dialogs.shownBehaviour.kinds.size(), size_t{kBehaviourKindCount});
  EXPECT_EQ(m.ShownElement(kRow), "Button 1 [toggle]");
  stick->SetButton(0, 0x80);
  EXPECT_EQ(Sent(), 1);
  stick->SetButton(0, 0);
  EXPECT_EQ(Sent(), 1) << "latched";
  stick->SetButton(0, 0x80);
  EXPECT_EQ(Sent(), 0);

  const std::string path = test::TestFilePath("behaviour-editor");
  ASSERT_TRUE(SaveSettings(m.settings, path.c_str()));
  // Keys in the file count buttons from one, so slot 2 is saved as Button3.
  EXPECT_NE(test::ReadWholeFile(path).find("Button3Behaviour=toggle\r\n"), std::string::npos);
  std::remove(path.c_str());

  // The dialog opens on what the row has; normal again takes the sign away.
  Choose("Normal", 0, "");
  EXPECT_EQ(dialogs.shownBehaviour.kind, 1);
  EXPECT_EQ(m.ShownElement(kRow), "Button 1");
}

TEST_F(BehaviourEditorTest, AnAmountOutsideItsRangeKeepsTheDialogOpenAndChangesNothing) {
  // 5 ms is below the shortest pulse, 31 a second is above the fastest turbo, and "abc" is no
  // number. Pulse and long press share the time text; turbo has the rate text.
  Choose("Pulse", 2, "5");
  EXPECT_EQ(dialogs.problemShown, kBehaviourTimeText);
  Choose("Turbo", 6, "31");
  EXPECT_EQ(dialogs.problemShown, kBehaviourRateText);
  Choose("Long press", 5, "abc");
  EXPECT_EQ(dialogs.problemShown, kBehaviourTimeText);
  EXPECT_EQ(m.ShownElement(kRow), "Button 1");
  EXPECT_EQ(m.records.rows.Of(1).Slot(SlotKind::Button, 2).behaviour, ButtonBehaviour{});
}

TEST_F(BehaviourEditorTest, ATimedBehaviourOpensAgainOnItsAmount) {
  // The spaces around the amount are dropped: the row shows 150, and so does the dialog when it
  // opens again.
  Choose("Flip", 3, " 150 ");
  EXPECT_EQ(dialogs.problemShown, "");
  EXPECT_EQ(m.ShownElement(kRow), "Button 1 [flip 150]");
  // Without this the callback left by Choose would fill in the request again, and the test could
  // not tell what the dialog itself opened on.
  dialogs.chooseBehaviour = nullptr;
  dialogs.ok = false;
  m.fakes.slotMenu.choice = kBehaviourCommand;
  RunSlotMenu(m.parts.slotMenu, kRow, MenuPlace{-1});
  EXPECT_EQ(dialogs.shownBehaviour.kind, 3);
  EXPECT_EQ(dialogs.shownBehaviour.amount, "150");
  EXPECT_EQ(m.ShownElement(kRow), "Button 1 [flip 150]") << "Cancel changes nothing";
}

TEST_F(BehaviourEditorTest, AxisRowsHaveNoBehaviour) {
  m.fakes.slotMenu.choice = 0;
  RunSlotMenu(m.parts.slotMenu, SlotIdOf(SlotKind::Axis, 0), MenuPlace{-1});
  for (const std::string& item : m.fakes.slotMenu.shown) EXPECT_NE(item, kBehaviourMenuText);
  // Asked directly as well, so the refusal for an axis does not rest on the menu leaving the item
  // out.
  EXPECT_FALSE(EditSlotBehaviour(m.parts.choices, dialogs, SlotIdOf(SlotKind::Axis, 0)));
}

}  // namespace
}  // namespace zevra
