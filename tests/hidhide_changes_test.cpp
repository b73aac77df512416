// Hiding controllers with HidHide and putting its lists back: the undo record is written before
// every change to a global list, an end between two steps is undone by the next start, and
// nothing the program did not add is ever taken out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hidhide/HidHideChanges.h"
#include "hidhide/UndoRecord.h"
#include "support/FakeHidHide.h"

namespace zevra {
namespace {

using test::FakeHidHide;

const std::u16string kProgram = u"\\Device\\HarddiskVolume3\\Games\\ZevraMix.exe";
const std::u16string kStick = u"HID\\VID_1209&PID_5A00\\7&1A2B&0&0000";
const std::u16string kStickParent = u"USB\\VID_1209&PID_5A00\\0001";
const std::u16string kOtherProgram = u"\\Device\\HarddiskVolume3\\Tools\\Other.exe";
const std::u16string kOtherDevice = u"HID\\VID_045E&PID_028E\\1&0&0000";

class HidHideChangesTest : public ::testing::Test {
 protected:
  HidHideChangesTest() {
    hidHide.whitelist = {kOtherProgram};
    hidHide.blacklist = {kOtherDevice};
  }

  // Hides the stick and its parent in one session, as the program does.
  uint32_t Hide() {
    HidHideSession session(hidHide);
    if (const uint32_t error = session.Open()) return error;
    bool sessionList = false;
    if (const uint32_t error = session.AskSessionList(sessionList)) return error;
    return HideDevices(session, {kProgram, {kStick, kStickParent}, sessionList}, others, undo, save,
                       &outcome);
  }
  uint32_t Undo() {
    HidHideSession session(hidHide);
    if (const uint32_t error = session.Open()) return error;
    return UndoHiding(session, undo, others);
  }

  FakeHidHide hidHide;
  HidHideUndo undo;
  HidHideUndo others;  // what the other runs still going added
  HideOutcome outcome;
  std::vector<HidHideUndo> saved;
  // Each save sees the driver as it is at that moment: nothing may change before it.
  std::vector<std::vector<std::u16string>> whitelistAtSave;
  bool saveWorks = true;
  SaveUndo save = [this](const HidHideUndo& record) {
    whitelistAtSave.push_back(hidHide.whitelist);
    if (!saveWorks) return false;
    saved.push_back(record);
    return true;
  };
};

TEST_F(HidHideChangesTest, HidesTheControllersInTheSessionListAndLetsTheProgramSee) {
  ASSERT_EQ(Hide(), 0u);
  EXPECT_EQ(hidHide.whitelist, (std::vector<std::u16string>{kOtherProgram, kProgram}));
  EXPECT_EQ(hidHide.blacklist, std::vector<std::u16string>{kOtherDevice})
      << "global list untouched";
  EXPECT_EQ(hidHide.sessionList, (std::vector<std::u16string>{kStick, kStickParent}));
  EXPECT_TRUE(hidHide.active);
  EXPECT_FALSE(hidHide.open) << "closed at once";

  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(saved.front().whitelist, std::vector<std::u16string>{kProgram});
  EXPECT_EQ(whitelistAtSave.front(), std::vector<std::u16string>{kOtherProgram})
      << "recorded before the whitelist changed";
  EXPECT_TRUE(undo.blacklist.empty()) << "the driver drops session entries by itself";
  EXPECT_TRUE(undo.turnedActiveOn);
}

// Inverted, the whitelist keeps its programs from hidden devices: on it, the program would hide
// its own controllers from itself.
TEST_F(HidHideChangesTest, AnInvertedWhitelistIsLeftAsItIs) {
  hidHide.inverse = true;
  ASSERT_EQ(Hide(), 0u);
  EXPECT_EQ(hidHide.whitelist, std::vector<std::u16string>{kOtherProgram});
  EXPECT_TRUE(undo.whitelist.empty());
  EXPECT_EQ(hidHide.sessionList, (std::vector<std::u16string>{kStick, kStickParent}));
  EXPECT_TRUE(hidHide.active);
}

TEST_F(HidHideChangesTest, ADriverWithoutTheInverseFlagIsNotInverted) {
  // The driver's own answer to a code it does not know, and the one a filter in between gives.
  for (const uint32_t unknown : {kErrorInvalidParameter, kErrorInvalidFunction}) {
    hidHide.failures[kHidHideGetInverse] = unknown;
    hidHide.whitelist = {kOtherProgram};
    undo = {};
    ASSERT_EQ(Hide(), 0u) << unknown;
    EXPECT_EQ(hidHide.whitelist, (std::vector<std::u16string>{kOtherProgram, kProgram}));
  }
  hidHide.failures[kHidHideGetInverse] = 31;  // any other failure: nothing is changed
  hidHide.whitelist = {kOtherProgram};
  undo = {};
  EXPECT_EQ(Hide(), 31u);
  EXPECT_EQ(hidHide.whitelist, std::vector<std::u16string>{kOtherProgram});
}

TEST_F(HidHideChangesTest, ExitPutsTheListsBackAsTheyWere) {
  const auto whitelist = hidHide.whitelist;
  const auto blacklist = hidHide.blacklist;
  ASSERT_EQ(Hide(), 0u);
  ASSERT_EQ(Undo(), 0u);
  hidHide.EndProcess();
  EXPECT_EQ(hidHide.whitelist, whitelist);
  EXPECT_EQ(hidHide.blacklist, blacklist);
  EXPECT_TRUE(hidHide.sessionList.empty());
  EXPECT_FALSE(hidHide.active);
  EXPECT_TRUE(undo.Empty());
}

TEST_F(HidHideChangesTest, AnOlderDriverGetsTheGlobalListWithItsUndo) {
  hidHide.hasSessionList = false;
  ASSERT_EQ(Hide(), 0u);
  EXPECT_EQ(hidHide.blacklist, (std::vector<std::u16string>{kOtherDevice, kStick, kStickParent}));
  EXPECT_EQ(undo.blacklist, (std::vector<std::u16string>{kStick, kStickParent}));
  ASSERT_EQ(Undo(), 0u);
  EXPECT_EQ(hidHide.blacklist, std::vector<std::u16string>{kOtherDevice});
}

// Entries that were there before (in any case of letters) are not the program's: kept at exit.
TEST_F(HidHideChangesTest, NeverTakesOutWhatItDidNotAdd) {
  hidHide.hasSessionList = false;
  hidHide.active = true;
  std::u16string stickInCapitals = kStick;
  for (char16_t& c : stickInCapitals) c = (c >= u'a' && c <= u'z') ? c - u'a' + u'A' : c;
  hidHide.whitelist = {kOtherProgram, kProgram};
  hidHide.blacklist = {kOtherDevice, stickInCapitals};
  const auto whitelist = hidHide.whitelist;
  ASSERT_EQ(Hide(), 0u);
  EXPECT_TRUE(undo.whitelist.empty());
  EXPECT_EQ(undo.blacklist, std::vector<std::u16string>{kStickParent});
  EXPECT_FALSE(undo.turnedActiveOn);
  ASSERT_EQ(Undo(), 0u);
  EXPECT_EQ(hidHide.whitelist, whitelist);
  EXPECT_EQ(hidHide.blacklist, (std::vector<std::u16string>{kOtherDevice, stickInCapitals}));
  EXPECT_TRUE(hidHide.active) << "it was on before";
}

// The program ended between writing its record and changing the list: the next start's undo
// finds nothing of its own in the list and changes nothing.
TEST_F(HidHideChangesTest, AnEndBetweenTheRecordAndTheChangeIsUndoneByTheNextStart) {
  hidHide.failures[kHidHideSetWhitelist] = 1167;  // the change never happens
  EXPECT_EQ(Hide(), 1167u);
  ASSERT_FALSE(saved.empty());
  HidHideUndo found = saved.back();  // what the next start reads
  EXPECT_EQ(found.whitelist, std::vector<std::u16string>{kProgram});
  hidHide.failures.clear();
  const auto whitelist = hidHide.whitelist;
  undo = found;
  ASSERT_EQ(Undo(), 0u);
  EXPECT_EQ(hidHide.whitelist, whitelist);
  EXPECT_TRUE(undo.Empty());
}

TEST_F(HidHideChangesTest, AnEndAfterTheChangeIsUndoneByTheNextStart) {
  hidHide.hasSessionList = false;
  ASSERT_EQ(Hide(), 0u);
  undo = saved.back();  // the process is gone; the next start has only its record
  ASSERT_EQ(Undo(), 0u);
  EXPECT_EQ(hidHide.whitelist, std::vector<std::u16string>{kOtherProgram});
  EXPECT_EQ(hidHide.blacklist, std::vector<std::u16string>{kOtherDevice});
  EXPECT_FALSE(hidHide.active);
}

TEST_F(HidHideChangesTest, NoRecordNoChange) {
  saveWorks = false;
  EXPECT_EQ(Hide(), kErrorUndoNotSaved);
  EXPECT_EQ(hidHide.whitelist, std::vector<std::u16string>{kOtherProgram});
  EXPECT_EQ(hidHide.listWrites, 0);
  EXPECT_TRUE(undo.Empty());
}

TEST_F(HidHideChangesTest, AListTheProgramCannotReadIsNeitherChangedNorWritten) {
  hidHide.raw[kHidHideGetWhitelist] = {'a', 0, 0, 0xD8};  // odd, no final NUL
  EXPECT_EQ(Hide(), kErrorInvalidData);
  hidHide.raw[kHidHideGetWhitelist] = {'a', 0};  // an entry without the list's NUL
  EXPECT_EQ(Hide(), kErrorInvalidData);
  EXPECT_EQ(hidHide.listWrites, 0);
  EXPECT_TRUE(saved.empty());
}

TEST_F(HidHideChangesTest, NotInstalledAndBusyAreTheOpensOwnErrors) {
  hidHide.installed = false;
  EXPECT_EQ(Hide(), kErrorFileNotFound);
  hidHide.installed = true;
  hidHide.open = true;  // another client holds it
  EXPECT_EQ(Hide(), 5u);
}

// Two ZevraMix at once: the second finds the whitelist entry and the flag the first added. It
// records that it needs them too, and neither takes them out while the other still needs them.
TEST_F(HidHideChangesTest, WhatAnotherRunAddedIsNeededTooAndStaysWhileItRuns) {
  hidHide.hasSessionList = false;
  hidHide.whitelist = {kOtherProgram, kProgram};
  hidHide.blacklist = {kOtherDevice, kStick};
  hidHide.active = true;
  others.whitelist = {kProgram};
  others.blacklist = {kStick};
  others.turnedActiveOn = true;
  ASSERT_EQ(Hide(), 0u);
  EXPECT_EQ(undo.whitelist, std::vector<std::u16string>{kProgram});
  EXPECT_EQ(undo.blacklist, (std::vector<std::u16string>{kStick, kStickParent}));
  EXPECT_TRUE(undo.turnedActiveOn);
  EXPECT_EQ(hidHide.blacklist, (std::vector<std::u16string>{kOtherDevice, kStick, kStickParent}));

  HidHideUndo mine = undo;
  ASSERT_EQ(Undo(), 0u);  // this run ends first: the other still needs them
  EXPECT_EQ(hidHide.whitelist, (std::vector<std::u16string>{kOtherProgram, kProgram}));
  EXPECT_EQ(hidHide.blacklist, (std::vector<std::u16string>{kOtherDevice, kStick}));
  EXPECT_TRUE(hidHide.active);
  EXPECT_TRUE(undo.Empty()) << "this run needs nothing any more";

  undo = others;  // now the other one ends, last
  others = {};
  ASSERT_EQ(Undo(), 0u);
  EXPECT_EQ(hidHide.whitelist, std::vector<std::u16string>{kOtherProgram});
  EXPECT_EQ(hidHide.blacklist, std::vector<std::u16string>{kOtherDevice});
  EXPECT_FALSE(hidHide.active);
  EXPECT_FALSE(mine.Empty());
}

TEST_F(HidHideChangesTest, WhatNoRunAddedIsNotClaimedByFindingItThere) {
  hidHide.whitelist = {kOtherProgram, kProgram};  // the user's own entry
  hidHide.active = true;                          // and the user's own flag
  ASSERT_EQ(Hide(), 0u);
  EXPECT_TRUE(undo.whitelist.empty());
  EXPECT_FALSE(undo.turnedActiveOn);
  EXPECT_FALSE(outcome.turnedActiveOn);
}

// Turned on, HidHide also hides what the user left in its own list: those are counted, not the
// entries of any run of the program nor the devices this run hides itself.
TEST_F(HidHideChangesTest, TurningHidHideOnCountsTheEntriesOfItsOwnListItWakes) {
  hidHide.blacklist = {kOtherDevice, u"HID\\VID_0001&PID_0002\\5", kStickParent,
                       u"HID\\ANOTHER\\RUN"};
  others.blacklist = {u"HID\\ANOTHER\\RUN"};
  ASSERT_EQ(Hide(), 0u);
  EXPECT_TRUE(outcome.turnedActiveOn);
  EXPECT_EQ(outcome.othersWoken, 2u);

  outcome = {};
  ASSERT_EQ(Hide(), 0u);  // on already: nothing woken now
  EXPECT_FALSE(outcome.turnedActiveOn);
  EXPECT_EQ(outcome.othersWoken, 0u);
}

TEST(HidHideUndoRecord, WhatIsWrittenReadsBackTheSame) {
  HidHideUndo undo;
  undo.whitelist = {kProgram};
  undo.blacklist = {kStick, kStickParent};
  undo.turnedActiveOn = true;
  const ProcessStamp owner{4294967295u, 18446744073709551615u};
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeUndoRecord(owner, undo, bytes));
  HidHideUndo back;
  ProcessStamp named;
  ASSERT_TRUE(ParseUndoRecord(bytes.data(), bytes.size(), back, named));
  EXPECT_EQ(back.whitelist, undo.whitelist);
  EXPECT_EQ(back.blacklist, undo.blacklist);
  EXPECT_TRUE(back.turnedActiveOn);
  EXPECT_EQ(named, owner);

  ASSERT_TRUE(EncodeUndoRecord(ProcessStamp{1, 0}, HidHideUndo{}, bytes));
  ASSERT_TRUE(ParseUndoRecord(bytes.data(), bytes.size(), back, named));
  EXPECT_TRUE(back.Empty());
  EXPECT_EQ(named, (ProcessStamp{1, 0}));
}

// Earlier releases wrote one record of no owner: it is still read, and put back by a start.
TEST(HidHideUndoRecord, AnEarlierReleasesRecordIsReadWithoutAnOwner) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeMultiString(
      {u"ZevraMix HidHide undo 1", u"whitelist=" + kProgram, u"active=on"}, bytes));
  HidHideUndo read;
  ProcessStamp owner{5, 5};
  ASSERT_TRUE(ParseUndoRecord(bytes.data(), bytes.size(), read, owner));
  EXPECT_EQ(read.whitelist, std::vector<std::u16string>{kProgram});
  EXPECT_TRUE(read.turnedActiveOn);
  EXPECT_EQ(owner, ProcessStamp{});
}

TEST(HidHideUndoRecord, BytesThatAreNotAWholeRecordAreRefused) {
  HidHideUndo undo;
  undo.whitelist = {kProgram};
  std::vector<uint8_t> whole;
  ASSERT_TRUE(EncodeUndoRecord(ProcessStamp{12, 34}, undo, whole));
  std::vector<uint8_t> cut(whole.begin(), whole.end() - 2);  // without the final NUL
  const auto lines = [](std::vector<std::u16string> text) {
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(EncodeMultiString(text, bytes));
    return bytes;
  };
  const std::vector<std::vector<uint8_t>> refused = {
      cut,
      lines({u"another program's file"}),
      lines({u"ZevraMix HidHide undo 1", u"greylist=x"}),
      lines({u"ZevraMix HidHide undo 1", u"whitelist="}),
      lines({u"ZevraMix HidHide undo 2", u"whitelist=" + kProgram}),  // no owner
      lines({u"ZevraMix HidHide undo 2", u"owner=12"}),
      lines({u"ZevraMix HidHide undo 2", u"owner=12 x"}),
      lines({u"ZevraMix HidHide undo 2", u"owner=4294967296 1"}),  // beyond a process ID
      lines({u"ZevraMix HidHide undo 2", u"owner=012 34"}),
      lines({u"ZevraMix HidHide undo 3", u"owner=12 34"}),  // a newer version's
  };
  for (const auto& bytes : refused) {
    HidHideUndo read;
    read.turnedActiveOn = true;
    ProcessStamp owner{1, 1};
    EXPECT_FALSE(ParseUndoRecord(bytes.data(), bytes.size(), read, owner));
    EXPECT_TRUE(read.Empty());
    EXPECT_EQ(owner, ProcessStamp{});
  }
}

}  // namespace
}  // namespace zevra
