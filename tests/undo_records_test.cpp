// Every run's undo record in one folder: a run writes only its own, named for its process and
// naming it inside; what the runs still going need is read from theirs; the records of runs that
// ended are found, and one that cannot be read is moved aside once, never over another file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "hidhide/MultiString.h"
#include "hidhide/UndoRecord.h"
#include "hidhide/UndoRecordName.h"
#include "hidhide/UndoRecords.h"
#include "support/FakeProcesses.h"
#include "support/MemoryUndoRecordFolder.h"

namespace zevra {
namespace {

using Ids = std::vector<std::u16string>;

const std::u16string kProgram = u"\\Device\\HarddiskVolume2\\Games\\ZevraMix.exe";
const std::u16string kStick = u"HID\\VID_1209&PID_5A00\\7&1A2B&0&0000";
const std::u16string kPedals = u"HID\\VID_1209&PID_5A01\\7&1A2C&0&0000";
// The fixture lists kRunning among the running processes. kEnded is never put in that list, so a
// record under its name counts as left behind.
const ProcessStamp kRunning{5200, 133000000000001000};
const ProcessStamp kEnded{5300, 133000000000002000};

// The records are built on an in-memory folder and a fake process list, so a test can plant files
// directly and check the exact bytes left afterwards. The run under test is processes.current. The
// other stamps stand for other runs, whose records Put writes without going through UndoRecords.
class UndoRecordsTest : public ::testing::Test {
 protected:
  UndoRecordsTest() {
    processes.running = {kRunning};
    records.Begin();
  }
  // Writes a record as the run `owner` would have.
  void Put(const ProcessStamp& owner, const HidHideUndo& undo) {
    // Indexing the map creates the file's entry if there is none and encodes straight into it. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(EncodeUndoRecord(owner, undo, folder.files[UndoRecordNameOf(owner)]));
  }
  static HidHideUndo Claiming(Ids whitelist, Ids blacklist, bool active) {
    HidHideUndo undo;
    undo.whitelist = std::move(whitelist);
    undo.blacklist = std::move(blacklist);
    undo.turnedActiveOn = active;
    return undo;
  }

  // The folder and the processes must stay declared above records: members are initialised in this
  // order, and records is constructed from both.
  test::MemoryUndoRecordFolder folder;
  test::FakeProcesses processes;
  UndoRecords records{folder, processes};
};

TEST_F(UndoRecordsTest, ARunWritesOnlyItsOwnRecordNamedForItsProcess) {
  Put(kRunning, Claiming({kProgram}, {}, true));
  // A copy, not a reference: a reference would compare the map entry with itself below and hide a
  // change made by Save.
  const auto othersBefore = folder.files[UndoRecordNameOf(kRunning)];
  ASSERT_TRUE(records.Save(Claiming({kProgram}, {kStick}, false)));
  const std::string own = UndoRecordNameOf(processes.current);
  EXPECT_EQ(own, "hidhide-undo-4100-133000000000000000.dat");
  ASSERT_EQ(folder.files.count(own), 1u);
  HidHideUndo read;
  ProcessStamp owner;
  ASSERT_TRUE(ParseUndoRecord(folder.files[own].data(), folder.files[own].size(), read, owner));
  EXPECT_EQ(owner, processes.current);
  EXPECT_EQ(read.blacklist, Ids{kStick});
  EXPECT_EQ(folder.files[UndoRecordNameOf(kRunning)], othersBefore) << "the other's untouched";

  // Saving an undo with nothing in it removes this run's file instead of writing an empty record,
  // so the one file left is kRunning's.
  ASSERT_TRUE(records.Save(HidHideUndo{}));
  EXPECT_EQ(folder.files.count(own), 0u) << "nothing to undo: no record";
  EXPECT_EQ(folder.files.size(), 1u);
}

// Six files lie in the folder, and two of them should count: those of kRunning and alsoRunning.
// Each of the two gives something the other lacks, kStick from the first and the active switch
// from the second, so the result has to be a union of both.
TEST_F(UndoRecordsTest, WhatOthersNeedIsWhatTheRunsStillGoingRecorded) {
  const ProcessStamp alsoRunning{5400, 133000000000003000};
  processes.running.push_back(alsoRunning);
  Put(kRunning, Claiming({kProgram}, {kStick}, false));
  Put(alsoRunning, Claiming({kProgram}, {}, true));
  Put(kEnded, Claiming({}, {kPedals}, false));
  // The run's own claims must stay out of what others need; if they were counted, HID\OWN would
  // show up in the blacklist below.
  Put(processes.current, Claiming({}, {u"HID\\OWN"}, false));
  // The earlier name tells no owner, so its claims are not counted as those of a running process.
  // The bytes are kEnded's, so kPedals would appear in the blacklist if either file were read as a
  // live claim.
  folder.files[kEarlierUndoRecordName] = folder.files[UndoRecordNameOf(kEnded)];
  folder.files["notes.txt"] = {1, 2};
  const HidHideUndo others = records.OthersClaims();
  EXPECT_EQ(others.whitelist, Ids{kProgram}) << "once, though two need it";
  EXPECT_EQ(others.blacklist, Ids{kStick});
  EXPECT_TRUE(others.turnedActiveOn);
}

// The same ID with another start time is a new process: the record's owner has ended.
TEST_F(UndoRecordsTest, FindsTheRecordsOfRunsThatEndedAndLeavesTheRunningOnesAlone) {
  Put(kRunning, Claiming({kProgram}, {}, true));
  Put(kEnded, Claiming({}, {kPedals}, false));
  // Same ID as kRunning but started one tick earlier, so only a comparison of the whole stamp
  // tells that this owner is gone.
  Put(ProcessStamp{kRunning.id, kRunning.started - 1}, Claiming({}, {kStick}, false));
  std::vector<uint8_t> earlier;
  // An earlier record is written by hand, as it has no owner line inside.
  ASSERT_TRUE(EncodeMultiString({u"ZevraMix HidHide undo 1", u"active=on"}, earlier));
  folder.files[kEarlierUndoRecordName] = earlier;
  std::vector<LeftRecord> left;
  std::vector<std::string> setAside;
  records.FindLeft(left, setAside);
  // Keyed by name, so the checks do not depend on the order in which FindLeft reports the records.
  std::map<std::string, HidHideUndo> found;
  for (const LeftRecord& record : left) found[record.name] = record.undo;
  ASSERT_EQ(found.size(), 3u);
  EXPECT_TRUE(found[kEarlierUndoRecordName].turnedActiveOn);
  EXPECT_EQ(found[UndoRecordNameOf(ProcessStamp{kRunning.id, kRunning.started - 1})].blacklist,
            Ids{kStick});
  EXPECT_EQ(found[UndoRecordNameOf(kEnded)].blacklist, Ids{kPedals});
  EXPECT_TRUE(setAside.empty());
  // The three found records and kRunning's are all still there: FindLeft only reports a readable
  // record and leaves its file in place.
  EXPECT_EQ(folder.files.size(), 4u) << "found, not yet forgotten";
}

struct UnreadableCase {
  const char* what;
  // Called after Put has written a sound record under that name, so each case starts from a good
  // file and changes one thing about it.
  std::function<void(test::MemoryUndoRecordFolder&, const std::string&)> spoil;
};

class UnreadableRecord : public UndoRecordsTest,
                         public ::testing::WithParamInterface<UnreadableCase> {};

// Said once: moved aside, the record is not found again; its new name replaces nothing.
TEST_P(UnreadableRecord, OfARunThatEndedIsMovedAsideOnceToAFreeName) {
  const std::string name = UndoRecordNameOf(kEnded);
  Put(kEnded, Claiming({kProgram}, {}, false));
  GetParam().spoil(folder, name);
  // The first choice of name is taken on purpose, so the move has to go on to .2.bad and leave
  // these bytes alone.
  folder.files[name + ".bad"] = {'k', 'e', 'p', 't'};
  std::vector<LeftRecord> left;
  std::vector<std::string> setAside;
  records.FindLeft(left, setAside);
  EXPECT_TRUE(left.empty()) << GetParam().what;
  EXPECT_EQ(setAside, std::vector<std::string>{folder.PathOf(name + ".2.bad")});
  EXPECT_EQ(folder.files.count(name), 0u);
  EXPECT_EQ(folder.files[name + ".bad"], (std::vector<uint8_t>{'k', 'e', 'p', 't'}));
  // Emptied so that the second check sees only what the second call adds.
  setAside.clear();
  records.FindLeft(left, setAside);
  EXPECT_TRUE(setAside.empty()) << "said once";
}

TEST_P(UnreadableRecord, OfARunStillGoingIsLeftAsItIs) {
  const std::string name = UndoRecordNameOf(kRunning);
  Put(kRunning, Claiming({kProgram}, {}, false));
  GetParam().spoil(folder, name);
  // A copy of the whole folder, so the last check catches a rename, a removal or a changed byte in
  // any file.
  const auto before = folder.files;
  std::vector<LeftRecord> left;
  std::vector<std::string> setAside;
  records.FindLeft(left, setAside);
  EXPECT_TRUE(left.empty());
  EXPECT_TRUE(setAside.empty());
  EXPECT_TRUE(records.OthersClaims().Empty());
  EXPECT_EQ(folder.files, before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableRecord,
    ::testing::Values(
        UnreadableCase{"damaged",
                       [](test::MemoryUndoRecordFolder& f, const std::string& name) {
                         f.files[name].resize(f.files[name].size() - 3);
                       }},
        UnreadableCase{"not to be read (too large, or refused)",
                       [](test::MemoryUndoRecordFolder& f, const std::string& name) {
                         // The bytes stay sound here; it is the read that is refused.
                         f.unreadable.insert(name);
                       }},
        UnreadableCase{
            "of a newer version",
            [](test::MemoryUndoRecordFolder& f, const std::string& name) {
              EncodeMultiString({u"ZevraMix HidHide undo 3", u"owner=1 2"}, f.files[name]);
            }},
        UnreadableCase{"naming another owner than its name does",
                       [](test::MemoryUndoRecordFolder& f, const std::string& name) {
                         // Well formed in itself, but it names process 1 started at 2 inside a
                         // file named for kEnded or kRunning. The disagreement alone makes it
                         // unusable.
                         EncodeUndoRecord(ProcessStamp{1, 2}, HidHideUndo{}, f.files[name]);
                       }}));

TEST(UndoRecordNames, AreOneARunAndTellTheirOwner) {
  ProcessStamp owner;
  EXPECT_EQ(ParseUndoRecordName("hidhide-undo-12-345.dat", owner), RecordName::Owned);
  EXPECT_EQ(owner, (ProcessStamp{12, 345}));
  // The largest 32-bit ID and 64-bit start time must survive the way into a name and back.
  EXPECT_EQ(ParseUndoRecordName(UndoRecordNameOf({4294967295u, 18446744073709551615u}), owner),
            RecordName::Owned);
  EXPECT_EQ(owner, (ProcessStamp{4294967295u, 18446744073709551615u}));
  EXPECT_EQ(ParseUndoRecordName("hidhide-undo.dat", owner), RecordName::Earlier);
  // Near misses: names a moved or half-written file may have, a missing or empty number, an ID one
  // past 32 bits, and a leading zero, which would give one process a second spelling.
  for (const char* other : {"hidhide-undo-12-345.dat.bad", "hidhide-undo-12-345.dat.2.bad",
                            "hidhide-undo-12-345.dat.4100-1.zvm-new", "hidhide-undo-12.dat",
                            "hidhide-undo--1.dat", "hidhide-undo-4294967296-1.dat",
                            "hidhide-undo-012-1.dat", "hidhide-undo-1-x.dat", "settings.ini", ""}) {
    EXPECT_EQ(ParseUndoRecordName(other, owner), RecordName::NotARecord) << other;
  }
}

}  // namespace
}  // namespace zevra
