/*
 * Saves and loads the mixer's settings with fake devices, window and thread, and checks both the
 * text of the file and the state that a load leaves behind. Most of the tests follow one path:
 * choose rows, save, disturb the state, load, then look at the slots, the sent record or the
 * window. Save goes through m.settings, while Load goes through a counting store wrapped around
 * the fixture's own; both use the same path. Messages wait until ShowPending runs, so a test must
 * ask for them after the load or save. The GUID text conversions at the end are tested without the
 * fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/settings/SettingsFile.h"
#include "mapping/GuidText.h"
#include "platform/portable/FileWriteSteps.h"
#include "platform/portable/IniFileStore.h"
#include "support/CountingStore.h"
#include "support/FakeFileDialogs.h"
#include "support/MixerFixture.h"
#include "support/ScriptedThreading.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

using test::CountingStore;

// The order of the members matters, since C++ initialises them as declared: counting wraps a store
// inside m, and counted is built from counting and from parts of m.settings. Moving counted above
// either would build it from objects that do not exist yet.
class SettingsFileTest : public ::testing::Test {
 protected:
  SettingsFileTest() {
    m.driver.AddDevice("\\\\.\\ZevraIOCTL3");
    // These indexes count from 0 and the numbers in the file from 1, so {0, 2} offers virtual
    // joysticks 1 and 3, at list positions 0 and 1.
    m.OfferVirtualJoysticks({0, 2});
    path = test::TestFilePath("settings");
  }
  // The result of remove is ignored, so a test that wrote no file ends just as well.
  ~SettingsFileTest() override { std::remove(path.c_str()); }

  // A failing ASSERT returns from this helper only: the test is marked as failed, but its body
  // runs on.
  void Save() { ASSERT_TRUE(SaveSettings(m.settings, path.c_str())); }
  // Loads as the program does, through a store that counts the reads.
  LoadOutcome Load() { return LoadSettings(counted, path.c_str()); }
  // The window keeps the boxes of earlier calls, so the list returned covers the whole test and
  // not just the messages that were pending.
  std::vector<test::FakeMainWindow::MessageBoxCall> ShownMessages() {
    m.parts.messages.ShowPending();
    return m.window.MessageBoxes();
  }
  std::vector<std::string> FileLines() { return test::MeaningfulLines(test::ReadWholeFile(path)); }

  test::MixerFixture<test::ScriptedStopEvent, test::ScriptedWorkerThread> m;
  std::string path;
  CountingStore counting{m.fakes.settingsStore};
  SettingsParts counted{counting,
                        m.settings.dialogs,
                        m.settings.messages,
                        m.settings.updateIntervalMs,
                        m.settings.virtualJoystick,
                        m.settings.choices,
                        m.settings.sendOnInput,
                        m.settings.hideControllers};
};

// The count is 1 for the joystick number, 8 × 2 for the axes, 16 × 2 for the buttons and 1 for the
// interval: 50. Comparing whole vectors also checks the order and that no further line is written.
TEST_F(SettingsFileTest, AnEmptySetUpIsSavedAsFiftyKeysInOrder) {
  Save();
  std::vector<std::string> expected{"[ZevraMix]", "VirtualJoyNumber=1"};
  for (int i = 1; i <= 8; ++i) {
    expected.push_back("Axis" + std::to_string(i) + "AxisIndex=-1");
    expected.push_back("Axis" + std::to_string(i) + "JoyGUID=" + kZeroGuidText);
  }
  for (int i = 1; i <= 16; ++i) {
    expected.push_back("Button" + std::to_string(i) + "ButtonIndex=-1");
    expected.push_back("Button" + std::to_string(i) + "JoyGUID=" + kZeroGuidText);
  }
  expected.push_back("UpdateInterval=25");
  // The options follow in a section of their own; "ZevraMix" keeps exactly its 50 keys.
  expected.push_back("[ZevraMix Options]");
  expected.push_back("SendOnInput=1");
  expected.push_back("HideControllers=0");
  EXPECT_EQ(FileLines(), expected);
  // Reading the file back must turn -1 and the zero GUID into unbound slots again, not into
  // element 0 of some controller.
  Load();
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, slot).element, -1);
    EXPECT_TRUE(m.mapping.Slot(SlotKind::Axis, slot).joyGuid.IsZero());
  }
  EXPECT_EQ(m.updateIntervalMs, 25);
}

// The stick returns with GUID 11 in place of 1 but with the same product GUID and name, which is
// what lets the load recognise it. The pedals stay away, so their entry has to survive a load and
// a save without the device.
TEST_F(SettingsFileTest, AControllerBackUnderANewGuidFeedsItsRowsAndTheNextSaveStoresIt) {
  m.input.AddJoystick(TestGuid(1), "Stick");
  m.input.SetProduct(TestGuid(1), TestGuid(0xBEAD));
  m.input.AddJoystick(TestGuid(2), "Pedals");
  m.input.SetProduct(TestGuid(2), TestGuid(0xF00D));
  Rescan(m.rescan);
  // Rows count from 1 here, as in the file's keys, while slots count from 0: row 1 is Axis1 in the
  // file and slot 0 in the checks.
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 1);
  m.ChooseButtonJoystick(16, "Pedals");
  m.ChooseButtonElement(16, 3);
  Save();

  // The next run: the stick in another port, the pedals not plugged in; the run lists the
  // controllers before it loads the file.
  m.identities = DeviceIdentities{};
  m.input.RemoveJoystick(TestGuid(1));
  m.input.RemoveJoystick(TestGuid(2));
  m.input.AddJoystick(TestGuid(11), "Stick").SetAxis(1, 2222);
  m.input.SetProduct(TestGuid(11), TestGuid(0xBEAD));
  Rescan(m.rescan);
  // With the row cleared, the 2222 sent below can come only from what the load binds.
  m.ChooseAxisJoystick(1, "<clear>");
  EXPECT_EQ(Load(), LoadOutcome::NamesAbsent) << "the pedals";
  // One absent controller sets the outcome for the whole load, yet the rows of those present are
  // bound and feed at the next tick.
  EXPECT_EQ(test::SentAxis(m.Tick(), 0), 2222);
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 0)), "Stick");
  // This run knows the pedals only from the file it loaded, so their entry below shows that a save
  // writes back absent controllers too.
  Save();

  char stick[kGuidTextSize];
  char product[kGuidTextSize];
  char pedals[kGuidTextSize];
  char pedalsProduct[kGuidTextSize];
  GuidToText(TestGuid(11), stick);
  GuidToText(TestGuid(0xBEAD), product);
  GuidToText(TestGuid(2), pedals);
  GuidToText(TestGuid(0xF00D), pedalsProduct);
  const std::vector<std::string> lines = FileLines();
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has(std::string("Axis1JoyGUID=") + stick));
  const auto devices = std::find(lines.begin(), lines.end(), "[ZevraMix Devices]");
  // Must be an ASSERT: if the section were missing, devices + 1 would step past the end.
  ASSERT_NE(devices, lines.end());
  // Takes everything after the header, so the comparison also requires that this section is the
  // last one and that no entry for the stick's old GUID 1 remains.
  const std::vector<std::string> entries(devices + 1, lines.end());
  const std::vector<std::string> expected{
      std::string(stick) + "=" + product + " Stick",
      std::string(pedals) + "=" + pedalsProduct + " Pedals",  // absent: kept as loaded
  };
  EXPECT_EQ(entries, expected);
}

// A name with blanks at either end or a semicolon is saved so that it reads back whole: the
// controller that comes back under a new GUID is found by it.
TEST_F(SettingsFileTest, AControllerWhoseNameEndsInBlanksIsFoundByItUnderANewGuid) {
  // Outer blanks, a semicolon and enclosing quotes are what an INI reader may strip or cut off, so
  // such names could come back changed if they were written bare.
  for (const std::string name : {"Stick  ", " Stick; left ", "\"Stick\""}) {
    m.identities = DeviceIdentities{};
    m.input.AddJoystick(TestGuid(1), name.c_str());
    m.input.SetProduct(TestGuid(1), TestGuid(0xBEAD));
    Rescan(m.rescan);
    m.ChooseAxisJoystick(1, name);
    m.ChooseAxisElement(1, 1);
    Save();

    // Forgets what the first half of the round learned, so that the link from GUID 1 to GUID 11
    // has to come from the file.
    m.identities = DeviceIdentities{};
    m.input.RemoveJoystick(TestGuid(1));
    m.input.AddJoystick(TestGuid(11), name.c_str()).SetAxis(1, 2222);
    m.input.SetProduct(TestGuid(11), TestGuid(0xBEAD));
    Rescan(m.rescan);
    m.ChooseAxisJoystick(1, "<clear>");
    EXPECT_EQ(Load(), LoadOutcome::Loaded) << name;
    EXPECT_EQ(test::SentAxis(m.Tick(), 0), 2222) << name;
    EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 0)), name);
    // Each round must start with no controller listed; otherwise GUID 11 would still be there,
    // with the same product GUID, when the next name is added.
    m.input.RemoveJoystick(TestGuid(11));
    Rescan(m.rescan);
  }
}

TEST_F(SettingsFileTest, ASavedSetUpComesBackWhenTheControllersAreListedInAnotherOrder) {
  m.input.AddJoystick(TestGuid(1), "Stick").SetAxis(1, 1111);
  m.input.AddJoystick(TestGuid(2), "Pedals").SetButton(3, 0x80);
  Rescan(m.rescan);
  m.PickVirtualJoystick(1);  // virtual joystick 3's rows
  m.ChooseAxisJoystick(1, "Stick");
  m.ChooseAxisElement(1, 1);
  m.ChooseButtonJoystick(16, "Pedals");
  m.ChooseButtonElement(16, 3);
  m.updateIntervalMs = 12;
  Save();

  // These rows still belong to virtual joystick 3. They are emptied before the selection moves to
  // joystick 1, so the load has to restore both the rows and the selection.
  m.ChooseAxisJoystick(1, "<clear>");
  m.ChooseAxisElement(1, -1);
  m.ChooseButtonJoystick(16, "<clear>");
  m.input.Reorder({TestGuid(2), TestGuid(1)});
  Rescan(m.rescan);
  m.PickVirtualJoystick(0);
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  const MappingTable& three = m.records.rows.Of(3);
  // joyIndex is a position in the current list, worked out anew by the load. After the reorder the
  // pedals are at 0 and the stick at 1, the reverse of when the file was saved.
  EXPECT_EQ(three.Slot(SlotKind::Axis, 0).joyIndex, 1);
  EXPECT_EQ(three.Slot(SlotKind::Button, 15).joyIndex, 0);
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 0)), "Stick");
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Axis, 0)), "Y Axis");
  // Elements count from 0 and the names of buttons from 1, so element 3 is shown as Button 4.
  EXPECT_EQ(m.ShownElement(SlotIdOf(SlotKind::Button, 15)), "Button 4");
  EXPECT_EQ(m.window.ChosenVirtualJoystickPosition(), 1);
  EXPECT_EQ(m.window.Title(), "ZevraMix joystick mixer for Virtual Joystick 3");
  EXPECT_EQ(m.window.Interval(), "12");
  EXPECT_EQ(m.updateIntervalMs, 12);
  const auto record = m.Tick();
  EXPECT_EQ(test::SentAxis(record, 0), 1111);
  // Button row 16 is slot 15, so its value is at 38 + 15 = 53 in the record. The raw state 0x80 is
  // sent as 1.
  EXPECT_EQ(record[38 + 15], 1);
}

// The load binds against the controllers already prepared; the one it names that is not among
// them is found by the look the load asks for, without the file being read again.
TEST_F(SettingsFileTest, AnUnpluggedControllersSlotSurvivesASaveAndBindsOnceLookedFor) {
  m.input.AddJoystick(TestGuid(7), "Throttle");
  Rescan(m.rescan);
  m.ChooseAxisJoystick(5, "Throttle");
  m.ChooseAxisElement(5, 6);
  m.input.RemoveJoystick(TestGuid(7));
  Rescan(m.rescan);
  Save();
  // The save took place with the throttle gone: joyIndex -1 means that nothing is bound, while the
  // slot still holds the GUID that the load will look for.
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).joyIndex, -1);
  // There is deliberately no Rescan after this, so the throttle is plugged in but not yet among
  // the prepared controllers, and the load reports it as absent.
  m.input.AddJoystick(TestGuid(7), "Throttle");
  EXPECT_EQ(Load(), LoadOutcome::NamesAbsent);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).joyIndex, -1) << "not prepared yet";
  m.parts.deviceWatch.LookForAbsent();
  // Asking for the look binds nothing that this test relies on; the slot is checked once
  // FinishLook has taken in the result and reported a change.
  EXPECT_EQ(m.FinishLook(), SourceUpdate::Changed);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).joyIndex, 0);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 4).element, 6);
  EXPECT_EQ(m.ShownController(SlotIdOf(SlotKind::Axis, 4)), "Throttle");
  // Save does not go through the counting store, so the single read counted is the one made by
  // Load.
  EXPECT_EQ(counting.fileReads, 1) << "the load and the look that follows read the file once";
}

// A load publishes its plan with the record put back to rest, as a restart of the feed did: what a
// row it leaves unbound last sent does not stay pressed or deflected.
TEST_F(SettingsFileTest, ALoadPutsTheRecordBackToRestSoTheRowsItUnbindsLetGo) {
  auto& pad = m.input.AddJoystick(TestGuid(1), "Pad");
  pad.SetButton(0, 0x80);
  pad.SetAxis(0, 3000);
  Rescan(m.rescan);
  m.ChooseButtonJoystick(3, "Pad");
  m.ChooseButtonElement(3, 0);
  m.ChooseAxisJoystick(2, "Pad");
  m.ChooseAxisElement(2, 0);
  auto record = m.Tick();
  // Both values must differ from rest first, 1 against 0 and 3000 against 16384, or the checks
  // after the load would prove nothing.
  ASSERT_EQ(RecordButton(record.data(), 2), 1);
  ASSERT_EQ(test::SentAxis(record, 1), 3000);

  test::WriteWholeFile(path, "[ZevraMix]\nUpdateInterval=25\n");  // binds no row
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  record = m.Tick();
  EXPECT_EQ(RecordButton(record.data(), 2), 0) << "released";
  EXPECT_EQ(test::SentAxis(record, 1), 16384) << "centred";
  EXPECT_EQ(m.thread.starts, 1) << "without a restart";

  m.ChooseButtonJoystick(3, "Pad");
  m.ChooseButtonElement(3, 0);
  EXPECT_EQ(RecordButton(m.Tick().data(), 2), 1) << "once only: a row bound later feeds at once";
}

TEST_F(SettingsFileTest, AFileThatDoesNotExistIsReportedAndChangesNothing) {
  // 3 and 40 are marks: a load that went ahead with defaults would turn them into -1 and 5.
  m.mapping.Slot(SlotKind::Axis, 0).element = 3;
  m.updateIntervalMs = 40;
  const int startsBefore = m.thread.starts;
  EXPECT_EQ(Load(), LoadOutcome::NotRead);
  // Has to come before ShownMessages, which itself brings up the waiting box.
  EXPECT_TRUE(m.window.MessageBoxes().empty()) << "shown once the work is done";
  const auto boxes = ShownMessages();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Cannot read .ini file");
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].kind, MessageKind::Plain);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).element, 3);
  EXPECT_EQ(m.updateIntervalMs, 40);
  EXPECT_EQ(m.thread.starts, startsBefore) << "no rescan";
  EXPECT_EQ(m.input.listings, 0);
}

// A file that can be read but lacks the section is no error. The 50 under the other section must
// be ignored, and the interval becomes 5, the default for a missing key, not the 25 that a new
// set-up starts with.
TEST_F(SettingsFileTest, AFileWithoutTheSectionLoadsTheDefaults) {
  test::WriteWholeFile(path, "[Elsewhere]\r\nUpdateInterval=50\r\n");
  // Selects joystick 3 first, so that position 0 afterwards shows that the load went back to the
  // default number 1.
  m.PickVirtualJoystick(1);
  m.mapping.Slot(SlotKind::Button, 2).element = 9;
  m.mapping.Slot(SlotKind::Button, 2).joyGuid = TestGuid(3);
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  EXPECT_TRUE(ShownMessages().empty());
  EXPECT_EQ(m.window.ChosenVirtualJoystickPosition(), 0);
  EXPECT_EQ(m.updateIntervalMs, 5);
  EXPECT_EQ(m.window.Interval(), "5");
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 2).element, -1);
  EXPECT_TRUE(m.mapping.Slot(SlotKind::Button, 2).joyGuid.IsZero());
}

struct FileValueCase {
  const char* content;
  int32_t selected;  // the virtual joystick's position in its list afterwards
  int32_t interval;
  // The text in the window's interval box, which must show the interval in use and not the number
  // as the file gave it.
  const char* box;
};

class LoadedValueTest : public SettingsFileTest,
                        public ::testing::WithParamInterface<FileValueCase> {};

TEST_P(LoadedValueTest, SetsTheVirtualJoystickAndTheInterval) {
  test::WriteWholeFile(path, GetParam().content);
  Load();
  EXPECT_EQ(m.window.ChosenVirtualJoystickPosition(), GetParam().selected);
  EXPECT_EQ(m.updateIntervalMs, GetParam().interval);
  EXPECT_EQ(m.window.Interval(), GetParam().box);
}

// Intervals 2 and -20 are raised to 5, and a missing one gives 5 as well, while 30 is kept. Number
// 3 is at position 1 of the list; 0 and 9 are not offered, so nothing is selected, which reads as
// -1; a missing number means joystick 1 at position 0.
INSTANTIATE_TEST_SUITE_P(
    Values, LoadedValueTest,
    ::testing::Values(
        FileValueCase{"[ZevraMix]\nVirtualJoyNumber=3\nUpdateInterval=2\n", 1, 5, "5"},
        FileValueCase{"[ZevraMix]\nVirtualJoyNumber=0\nUpdateInterval=30\n", -1, 30, "30"},
        FileValueCase{"[ZevraMix]\nVirtualJoyNumber=9\n", -1, 5, "5"},
        FileValueCase{"[ZevraMix]\nUpdateInterval=-20\n", 0, 5, "5"}));

// Having no selection is a state that must survive a round trip: the save writes 0, since leaving
// the key out would select joystick 1 at the next load.
TEST_F(SettingsFileTest, NoVirtualJoystickSelectedMeansNumberZero) {
  test::WriteWholeFile(path, "[ZevraMix]\nVirtualJoyNumber=0\n");
  Load();
  EXPECT_STREQ(m.ShownLink().DevicePath, "\\\\.\\ZevraIOCTL0");
  EXPECT_EQ(m.window.Title(), "ZevraMix joystick mixer for Virtual Joystick 0");
  Save();
  EXPECT_EQ(FileLines()[1], "VirtualJoyNumber=0");
}

// A load that names the joystick already fed leaves its link open, so the feed goes on; another
// joystick is fed from the load on.
TEST_F(SettingsFileTest, ALoadOpensTheLinkOnlyForAnotherVirtualJoystick) {
  // Joystick 1 is already being fed when the test starts, so only the growth of this count tells
  // what a load opened.
  const size_t opensBefore = m.driver.Opens().size();
  test::WriteWholeFile(path, "[ZevraMix]\nVirtualJoyNumber=1\n");
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  EXPECT_EQ(m.driver.Opens().size(), opensBefore) << "virtual joystick 1 stays open";
  EXPECT_STREQ(m.link.DevicePath, "\\\\.\\ZevraIOCTL1");
  test::WriteWholeFile(path, "[ZevraMix]\nVirtualJoyNumber=3\n");
  EXPECT_EQ(Load(), LoadOutcome::Loaded);
  // An ASSERT, so that back() below looks at the open made by this load.
  ASSERT_EQ(m.driver.Opens().size(), opensBefore + 1);
  EXPECT_EQ(m.driver.Opens().back().path, "\\\\.\\ZevraIOCTL3");
  EXPECT_EQ(m.window.Title(), "ZevraMix joystick mixer for Virtual Joystick 3");
}

// Axis elements run from 0 to 7 and button elements from 0 to 31, so 7 and 31 are the last taken
// and 8 and 32 the first refused. 99999999999 does not fit in 32 bits and must load as none, not
// as a wrapped index.
TEST_F(SettingsFileTest, ElementIndexesOutsideTheirRangesLoadAsNone) {
  test::WriteWholeFile(path,
                       "[ZevraMix]\nAxis1AxisIndex=7\nAxis2AxisIndex=8\nAxis3AxisIndex=-2\n"
                       "Axis4AxisIndex=99999999999\nButton1ButtonIndex=31\n"
                       "Button2ButtonIndex=32\nButton3ButtonIndex=abc\n");
  Load();
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 0).element, 7);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 1).element, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 2).element, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Axis, 3).element, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 0).element, 31);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 1).element, -1);
  EXPECT_EQ(m.mapping.Slot(SlotKind::Button, 2).element, 0) << "a value without digits reads as 0";
}

TEST_F(SettingsFileTest, SavingIntoAnExistingFileKeepsItsOtherSectionsAndKeys) {
  test::WriteWholeFile(path,
                       "; mine\r\n[Other]\r\na=1\r\n[ZevraMix]\r\nUpdateInterval=99\r\n"
                       "Comment=kept\r\n");
  Save();
  const auto lines = FileLines();
  ASSERT_GE(lines.size(), 7u);
  // UpdateInterval is changed where it stands, while the keys that were missing go after the
  // section's last line, here after Comment.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{"; mine", "[Other]", "a=1", "[ZevraMix]", "UpdateInterval=25",
                                      "Comment=kept", "VirtualJoyNumber=1"}));
  // The parts are the three lines before the section, its header, its 50 keys, the Comment line,
  // and the options' header with two keys: 58 lines.
  EXPECT_EQ(lines.size(), 3u + 1u + 50u + 1u + 3u) << "with the options' section";
}

TEST_F(SettingsFileTest, ASaveThatCannotBeWrittenSaysSoAndLeavesTheFileAsItWas) {
  const std::string old = "[ZevraMix]\r\nUpdateInterval=40\r\n";
  test::WriteWholeFile(path, old);
  // Where the new text would be written stands a folder, so no new file can be made.
  const std::string blocker = NewFilePathFor(path, CurrentProcessId(), NextWriteCount());
  // The blocked name contains the number of the next write, so it stops that one write only. No
  // other write may come between working out the name and OnSaveIni.
  ASSERT_TRUE(std::filesystem::create_directory(blocker));
  m.fakes.fileDialogs.answer = path;
  OnSaveIni(m.settings);
  std::filesystem::remove(blocker);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(m.window.MessageBoxes()[0].text, "Cannot write .ini file");
  EXPECT_EQ(m.window.MessageBoxes()[0].caption, "Error");
  EXPECT_EQ(m.window.MessageBoxes()[0].kind, MessageKind::Plain) << "OK, no icon";
  EXPECT_EQ(test::ReadWholeFile(path), old);

  OnSaveIni(m.settings);
  // The one box is still that of the failed save; a second message would make the size 2.
  EXPECT_EQ(ShownMessages().size(), 1u) << "a save that works says nothing";
  // Two headers, 50 keys and two options make 54 lines.
  EXPECT_EQ(FileLines().size(), 54u) << "both sections";
}

TEST_F(SettingsFileTest, EveryLineALoadCannotTakeIsSaidInOneBoxAndTheRestLoads) {
  test::WriteWholeFile(path,
                       "[ZevraMix]\nVirtualJoyNumber=1\nButton2ButtonIndex=4\n"
                       "[ZevraMix Sources]\nButton2Behaviour=pulse 1\nButton3Behaviour=turbo\n"
                       "[ZevraMix Joystick 2]\nVirtualJoyNumber=99\n");
  EXPECT_NE(Load(), LoadOutcome::NotRead);
  const auto shown = ShownMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, "Error");
  const std::string& text = shown[0].text;
  // The first refused line must open the text, while the other two need only follow a line break,
  // so their order between themselves is left open.
  EXPECT_EQ(text.find("[ZevraMix Sources] Button2Behaviour=pulse 1: "), 0u) << text;
  EXPECT_NE(text.find("\n[ZevraMix Sources] Button3Behaviour=turbo: "), std::string::npos);
  EXPECT_NE(text.find("\n[ZevraMix Joystick 2] VirtualJoyNumber=99: "), std::string::npos);
  // Button2 is slot 1. Only its behaviour is refused: the element 4 from the main section stays,
  // and the behaviour is the default one.
  EXPECT_EQ(m.records.rows.Of(1).Slot(SlotKind::Button, 1).element, 4) << "the row loads, normal";
  EXPECT_EQ(m.records.rows.Of(1).Slot(SlotKind::Button, 1).behaviour, ButtonBehaviour{});
}

TEST_F(SettingsFileTest, TheLoadButtonLoadsTheChosenFileAndTheSaveButtonSavesIt) {
  m.fakes.fileDialogs.answer = path;
  OnSaveIni(m.settings);
  ASSERT_EQ(m.fakes.fileDialogs.shown.size(), 1u);
  EXPECT_TRUE(m.fakes.fileDialogs.shown[0].save);
  EXPECT_EQ(FileLines().size(), 54u) << "both sections";

  // 77 shows whether a load took place: the cancelled dialog leaves it alone, and the real load
  // brings back the saved 25.
  m.updateIntervalMs = 77;
  m.fakes.fileDialogs.answer.clear();  // the user cancels: nothing happens
  EXPECT_EQ(OnLoadIni(m.settings), LoadOutcome::NotChosen);
  EXPECT_EQ(m.updateIntervalMs, 77);
  ASSERT_EQ(m.fakes.fileDialogs.shown.size(), 2u);
  EXPECT_FALSE(m.fakes.fileDialogs.shown[1].save);
  EXPECT_EQ(m.fakes.fileDialogs.shown[1].nameShown, path) << "the dialogs share the file name";

  m.fakes.fileDialogs.answer = path;
  EXPECT_EQ(OnLoadIni(m.settings), LoadOutcome::Loaded);
  EXPECT_EQ(m.updateIntervalMs, 25);
}

struct GuidTextCase {
  const char* text;
  Guid guid;
};

// d4 fills Data4 from the front and may be shorter, in which case the cases below count on the
// remaining bytes being zero. More than 8 entries would write past the array.
Guid MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, std::vector<uint8_t> d4) {
  Guid guid;
  guid.Data1 = d1;
  guid.Data2 = d2;
  guid.Data3 = d3;
  for (size_t i = 0; i < d4.size(); ++i) guid.Data4[i] = d4[i];
  return guid;
}

class TextToGuidTest : public ::testing::TestWithParam<GuidTextCase> {};

// Reading stops at the first character that does not fit the pattern; the fields read before it
// keep their values and the rest stay zero.
TEST_P(TextToGuidTest, ReadsByTheScanfRules) {
  EXPECT_EQ(TextToGuid(GetParam().text), GetParam().guid) << GetParam().text;
}

const Guid kFull = MakeGuid(0x6F1D2B61, 0xD5A0, 0x11CF, {0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0});

// Lower case digits and a missing closing brace still give the full GUID, but without the opening
// brace nothing is read. A plus sign in place of the first hyphen leaves only Data1. With
// 123456789 the first field takes eight digits, 12345678, and the 9 then stands where a hyphen
// must be, so reading ends there.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextToGuidTest,
    ::testing::Values(GuidTextCase{"{6F1D2B61-D5A0-11CF-BFC7-444553540000}", kFull},
                      GuidTextCase{"{6f1d2b61-d5a0-11cf-bfc7-444553540000}", kFull},
                      GuidTextCase{"{6F1D2B61-D5A0-11CF-BFC7-444553540000", kFull},
                      GuidTextCase{"6F1D2B61-D5A0-11CF-BFC7-444553540000}", Guid{}},
                      GuidTextCase{"{6F1D2B61-D5A0-11CF", MakeGuid(0x6F1D2B61, 0xD5A0, 0x11CF, {})},
                      GuidTextCase{"{6F1D2B61+D5A0-11CF-BFC7-444553540000}",
                                   MakeGuid(0x6F1D2B61, 0, 0, {})},
                      GuidTextCase{"{123456789-D5A0}", MakeGuid(0x12345678, 0, 0, {})},
                      GuidTextCase{"", Guid{}}, GuidTextCase{"{}", Guid{}}));

TEST(GuidToText, WritesUpperCaseWithEveryFieldPadded) {
  char text[kGuidTextSize];
  // Small values make the padding visible: 0xA fills eight digits, 0xB and 0xC four each, and each
  // byte two.
  GuidToText(MakeGuid(0xA, 0xB, 0xC, {1, 2, 3, 4, 5, 6, 7, 0xEF}), text);
  EXPECT_STREQ(text, "{0000000A-000B-000C-0102-0304050607EF}");
  GuidToText(kFull, text);
  EXPECT_EQ(TextToGuid(text), kFull);
}

}  // namespace
}  // namespace zevra
