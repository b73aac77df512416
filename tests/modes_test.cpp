// Modes in the set-up file and the window: the modes section and each mode's own rows read,
// resolved against their parents and written back as read; each bad line said with the rest
// loaded; and in the running program the mode list, rows edited in a mode becoming its own, the
// Modes dialog, and the title, tooltip, monitor and notice naming the mode the worker feeds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modes/ModeEditing.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "mapping/SlotBinding.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// The text is built in a local buffer of kGuidTextSize and returned as a string, which copies it
// before the buffer goes out of scope.
std::string GuidText(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// Default feeds X and buttons 1 and 3 from the stick. Combat replaces X with the box's second
// axis, inverted, and empties button 3; Landing falls back to Combat and has only button 1 of its
// own. Numbers in a change line count from 1 while the ButtonIndex and AxisIndex keys count from
// 0, so "button 4" is element 3.
std::string ModesSetup() {
  const std::string stick = GuidText(TestGuid(1));
  const std::string box = GuidText(TestGuid(2));
  return "[ZevraMix]\nVirtualJoyNumber=1\nAxis1JoyGUID=" + stick +
         "\nAxis1AxisIndex=0\nButton1JoyGUID=" + stick +
         "\nButton1ButtonIndex=0\nButton3JoyGUID=" + stick +
         "\nButton3ButtonIndex=2\n[ZevraMix Modes]\nMode1=Combat\nMode1Parent=0\n" +
         "Mode2=Landing\nMode2Parent=1\nChange1=hold 1 " + stick + " button 4\nChange2=switch 2 " +
         box + " button 5\nChange3=cycle 0 1 2 " + stick + " hat 1 up\nChange4=back " + box +
         " axis 6 above 90\n[ZevraMix Mode 1]\nAxis1JoyGUID=" + box +
         "\nAxis1AxisIndex=1\nAxis1Invert=1\nButton3=none\n[ZevraMix Mode 2]\nButton1=hat 2 "
         "left\n" +
         "Button1JoyGUID=" + box + "\nButton1ButtonIndex=-1\n";
}

TEST(ModesFile, ReadsModesChangesAndOwnRowsResolvedAgainstTheirParents) {
  const std::string path = test::TestFilePath("modes");
  test::WriteWholeFile(path, ModesSetup());
  IniFileStore store;
  // The name is qualified because a test body is a member of a class derived from ::testing::Test,
  // which has a private member called Setup that would hide the type.
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), setup, &problems));
  EXPECT_TRUE(problems.empty());
  // Default counts as a mode, so the two named modes make three, numbered 0 to 2.
  ASSERT_EQ(setup.modes.Count(), 3);
  EXPECT_STREQ(setup.modes.Name(2), "Landing");
  EXPECT_EQ(setup.modes.Parent(2), 1);
  ASSERT_EQ(setup.modes.changes.size(), 4u);
  EXPECT_EQ(setup.modes.changes[2], (ModeChange{ModeChangeKind::Cycle, 0, {0, 1, 2}}));
  // The source of change N is kept as button slot N - 1 of modes.sources, so Change4, the way
  // back, is slot 3. A change and its source are paired by position alone and must stay in the
  // same order.
  const SlotRecord& back = setup.modes.sources.Slot(SlotKind::Button, 3);
  EXPECT_EQ(back.joyGuid, TestGuid(2));
  EXPECT_EQ(back.element, kZoneChoice);
  EXPECT_EQ(back.zone.axis, 6);
  EXPECT_EQ(setup.modes.sources.Slot(SlotKind::Button, 0).element, 3) << "button 4";

  SetupRows rows;
  // Resolving happens here: a row that Landing lacks comes from Combat, and one that Combat lacks
  // too comes from Default. Landing has no Axis1 keys, so its X is Combat's inverted box axis and
  // not the stick's axis 0 from Default.
  TakeSetupRows(rows, setup, 1);
  const MappingTable& landing = rows.Of(1, 2);
  EXPECT_EQ(landing.Slot(SlotKind::Axis, 0).joyGuid, TestGuid(2)) << "Combat's X, inherited";
  EXPECT_TRUE(landing.Slot(SlotKind::Axis, 0).response.invert);
  EXPECT_TRUE(SlotEmpty(landing.Slot(SlotKind::Button, 2))) << "empty in Combat, so in Landing";
  EXPECT_EQ(landing.Slot(SlotKind::Button, 0).element, HatChoice(1, HatDirection::Left));
  EXPECT_TRUE(rows.RowOwn(1, 2, SlotIdOf(SlotKind::Button, 0)));
  EXPECT_FALSE(rows.RowOwn(1, 2, SlotIdOf(SlotKind::Axis, 0)));

  // Written and read again: the same modes, changes and own rows, and nothing said.
  zevra::Setup collected;
  // The rows are collected from the resolved tables, so this also checks that inherited rows are
  // not turned into own ones on the way back to the file.
  CollectSetupRows(rows, 1, collected);
  const std::string again = test::TestFilePath("modes-again");
  ASSERT_TRUE(WriteSetup(store, again.c_str(), collected));
  zevra::Setup reread;
  ASSERT_TRUE(ReadSetup(store, again.c_str(), reread, &problems));
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(reread.modes.changes.size(), 4u);
  for (size_t at = 0; at < 4; ++at) {
    EXPECT_EQ(reread.modes.changes[at], setup.modes.changes[at]);
    // The sources are compared apart from the changes, since ModeChange holds only the kind, the
    // mode and the cycle.
    EXPECT_TRUE(SameRow(reread.modes.sources.Slot(SlotKind::Button, static_cast<int>(at)),
                        setup.modes.sources.Slot(SlotKind::Button, static_cast<int>(at))));
  }
  for (int32_t mode = 1; mode <= 2; ++mode) {
    EXPECT_EQ(reread.modeRows[mode].own, setup.modeRows[mode].own) << mode;
  }
  const std::string text = test::ReadWholeFile(again);
  // An emptied row has to be written out as none. If the key were just left away, the next read
  // would take Combat's button 3 as inherited and give it the stick's button again.
  EXPECT_NE(text.find("Button3=none"), std::string::npos);
}

struct BadLine {
  const char* lines;
  const char* said;
};

class ModesBadLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(ModesBadLineTest, EachBadLineIsSaidByNameAndTheRestLoads) {
  const std::string path = test::TestFilePath("modes-bad");
  // The case's lines are appended last, so they land in the Modes section, after two good modes
  // and one good change that must survive them.
  test::WriteWholeFile(
      path, std::string("[ZevraMix]\nVirtualJoyNumber=1\n[ZevraMix Modes]\nMode1=Combat\n"
                        "Mode2=Landing\nChange1=switch 1 ") +
                GuidText(TestGuid(1)) + " button 2\n" + GetParam().lines);
  IniFileStore store;
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), setup, &problems));
  // Comparing the whole list proves that one bad line is reported once and causes no follow-up
  // message. In the circle of modes 1 and 2, for instance, resetting mode 1 is enough and mode 2
  // is not reported.
  EXPECT_EQ(problems, std::vector<std::string>{GetParam().said});
  // The count is a lower bound because the case with a second Combat keeps its mode under the name
  // Mode 3, which makes four with Default. The other cases end with three.
  EXPECT_GE(setup.modes.Count(), 3);
  EXPECT_GE(setup.modes.changes.size(), 1u) << "the good change stays";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ModesBadLineTest,
    ::testing::Values(
        BadLine{
            "Mode4=Taxi\n",
            "[ZevraMix Modes] Mode4=Taxi: modes are numbered from 1 to 7 without a gap, so that "
            "mode is left out."},
        BadLine{"Mode3=Combat\n",
                "[ZevraMix Modes] Mode3=Combat: a mode has a name of its own, not Default, of up "
                "to 32 characters and no control character, so it is named Mode 3."},
        BadLine{"Mode1Parent=5\n",
                "[ZevraMix Modes] Mode1Parent=5: a mode falls back to Default (0) or another mode "
                "of the set-up, so mode 1 falls back to Default."},
        BadLine{"Mode1Parent=2\nMode2Parent=1\n",
                "[ZevraMix Modes] Mode1Parent=2: the parents of mode 1 go round in a circle, so it "
                "falls back to Default."},
        BadLine{"Change2=hold 1 nothing button 4\n",
                "[ZevraMix Modes] Change2=hold 1 nothing button 4: a change is hold M, switch M, "
                "cycle M M ... or back, then a controller's {GUID} and button N, hat H "
                "up|right|down|left or axis A above|below P, so that change is left out."},
        BadLine{"Change2=switch 9 {6F1D2B61-D5A0-11CF-0000-000000000001} button 4\n",
                "[ZevraMix Modes] Change2=switch 9 {6F1D2B61-D5A0-11CF-0000-000000000001} button "
                "4: the set-up has no mode 9, so that change is left out."}));

TEST(ModesFile, ASetUpWithoutModesIsWrittenAsBefore) {
  const std::string path = test::TestFilePath("plain");
  const std::string plain = "[ZevraMix]\r\nVirtualJoyNumber=1\r\n";
  IniFileStore store;
  zevra::Setup setup;
  test::WriteWholeFile(path, plain);
  ASSERT_TRUE(ReadSetup(store, path.c_str(), setup));
  ASSERT_TRUE(WriteSetup(store, path.c_str(), setup));
  const std::string text = test::ReadWholeFile(path);
  // Every section and key for modes has "Mode" in its name, so one search covers them all.
  EXPECT_EQ(text.find("Mode"), std::string::npos);
}

// The running program with the set-up above: the stick's button 4 holds Combat.
class ModesProgramTest : public test::AppFixture {
 protected:
  // The two axes get different values so that a test can tell which controller feeds X. The file
  // is written here because RunProgram reads it when each test starts.
  ModesProgramTest() {
    input.Device(TestGuid(1)).SetAxis(0, 1111);
    input.Device(TestGuid(2)).SetAxis(1, 2222);
    path = test::TestFilePath("modes-program");
    test::WriteWholeFile(path, ModesSetup());
  }
  std::string path;
};

TEST_F(ModesProgramTest, TheModeFedIsNamedEverywhereAndShownOnScreen) {
  RunProgram(path, [&](MainWindow& mixer) {
    EXPECT_EQ(window.Modes().size(), 3u);
    EXPECT_EQ(window.ChosenMode(), 0);
    // This first tick primes the mode state with the button up. Without it the button would
    // already be down at the first read, which does not count as a press, and Combat would not be
    // taken.
    RunUpdateTick(mixer.Parts().workerContext);
    // Index 3 is the file's "button 4", and 0x80 is the bit DirectInput sets for a pressed button.
    input.Device(TestGuid(1)).SetButton(3, 0x80);
    RunUpdateTick(mixer.Parts().workerContext);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    // The ASSERT leaves only the lambda, not the test, but it still keeps back() from being called
    // on an empty list.
    ASSERT_FALSE(received.empty());
    EXPECT_NE(RecordAxis(received.back().data(), 0), 1111) << "Combat's X: the box's Y, inverted";
    DeliverNotices();
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1 - Combat");
    MonitorFrame frame;
    mixer.Parts().monitor.Frame(-1, -1, frame);
    EXPECT_EQ(frame.caption, "ZevraMix monitor - Combat");
    // The list holds Combat alone, so starting in Default puts no notice on the screen; Default is
    // shown only once the hold is let go.
    EXPECT_EQ(fakes.notice.shown, std::vector<std::string>{"Combat"});
    input.Device(TestGuid(1)).SetButton(3, 0);
    RunUpdateTick(mixer.Parts().workerContext);
    DeliverNotices();
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
    EXPECT_EQ(fakes.notice.shown.back(), "Default");
  });
}

TEST_F(ModesProgramTest, ARowChosenInAModeBecomesItsOwnAndTheOthersShowTheirParents) {
  RunProgram(path, [&](MainWindow& mixer) {
    Events().ModeChosen(2);
    const SlotId y = SlotIdOf(SlotKind::Axis, 1);
    // Neither Landing nor Combat has keys for the second axis, so the row shown in Landing comes
    // all the way from Default.
    EXPECT_TRUE(window.RowInherited(y));
    EXPECT_FALSE(window.RowInherited(SlotIdOf(SlotKind::Button, 0))) << "Landing's own";
    ChooseController(y, mixer.Records().sources.entries[1].name);
    EXPECT_FALSE(window.RowInherited(y));
    EXPECT_TRUE(mixer.Records().rows.RowOwn(1, 2, y));
    EXPECT_TRUE(SlotEmpty(mixer.Records().rows.Of(1, 1).Slot(SlotKind::Axis, 1)))
        << "Combat, its parent, is untouched";
    Events().ModeChosen(0);
    // Default has no parent, so none of its rows can count as inherited, not even an empty one.
    EXPECT_FALSE(window.RowInherited(y));
  });
}

TEST_F(ModesProgramTest, TheModesDialogAddsAModeAndAChangeAndRemovesOne) {
  fakes.modesDialog.choose = [](ModesRequest& request) {
    // Combat goes and Landing, which fell back to it, becomes mode 1 falling back to Default, as
    // the dialog renumbers them.
    request.modes.erase(request.modes.begin());
    // The erase moves Landing from number 2 to number 1, and its old parent number 1 would now
    // point at itself. Its entry is moved, not made anew, because its own rows must follow it to
    // the new number.
    request.modes[0].parent = 0;
    request.modes.push_back({"Taxi", 1, 0});
    request.changes.clear();
  };
  ModeChangeEntry change;
  change.kind = ModeChangeKind::Switch;
  change.mode = 2;
  change.controller = 0;
  change.element = 4;
  // The first entry is complete and is accepted. The second is left at its defaults, without a
  // source, and must be refused with the text checked below.
  fakes.modesDialog.adds = {change, ModeChangeEntry{}};
  RunProgram(path, [&](MainWindow& mixer) {
    Events().ModesAsked();
    EXPECT_EQ(fakes.modesDialog.shown.modes.size(), 2u);
    EXPECT_EQ(fakes.modesDialog.refused, std::vector<std::string>{kModeChangeSourceProblemText});
    const SetupRows& rows = mixer.Records().rows;
    ASSERT_EQ(rows.modes.Count(), 3);
    EXPECT_STREQ(rows.modes.Name(1), "Landing");
    EXPECT_STREQ(rows.modes.Name(2), "Taxi");
    EXPECT_EQ(rows.modes.Parent(1), 0) << "its parent was removed";
    EXPECT_TRUE(rows.RowOwn(1, 1, SlotIdOf(SlotKind::Button, 0))) << "Landing's rows kept";
    // Taxi has no rows of its own. Its button 1 is Landing's hat 2 left, so seeing it here proves
    // that the tables were resolved again with the new numbers and parents.
    EXPECT_EQ(rows.Of(1, 2).Slot(SlotKind::Button, 0).element, HatChoice(1, HatDirection::Left))
        << "Taxi inherits from Landing";
    ASSERT_EQ(rows.modes.changes.size(), 1u);
    // The accepted change is the only one left, so its source is in slot 0, with the controller
    // the entry named.
    EXPECT_EQ(rows.modes.sources.Slot(SlotKind::Button, 0).joyIndex, 0);
    EXPECT_EQ(window.Modes().size(), 3u);
  });
}

TEST_F(ModesProgramTest, ASetUpLoadedWhileAModeIsEditedIsShownInItsDefault) {
  const std::string plain = test::TestFilePath("plain-program");
  test::WriteWholeFile(plain, "[ZevraMix]\nVirtualJoyNumber=1\nAxis1JoyGUID=" +
                                  GuidText(TestGuid(1)) + "\nAxis1AxisIndex=0\n");
  RunProgram(path, [&](MainWindow& mixer) {
    Events().ModeChosen(2);
    // This guards the check below: if the program were not in mode 2 before the drop, ending up in
    // Default would prove nothing. The dropped set-up has no mode 2, so an edited mode kept at 2
    // would refer to a mode that is gone.
    ASSERT_EQ(mixer.Parts().choices.editedMode, 2);
    Events().FilesDropped({plain});
    EXPECT_EQ(mixer.Parts().choices.editedMode, kDefaultMode);
    EXPECT_EQ(window.Modes().size(), 1u);
    EXPECT_EQ(window.ChosenMode(), 0);
    EXPECT_FALSE(window.RowInherited(SlotIdOf(SlotKind::Axis, 0)));
  });
}

}  // namespace
}  // namespace zevra
