// Two ZevraMix at once on one HidHide (one per virtual joystick, as the README suggests), each
// hiding its own controllers: a start leaves the other run's record alone, the first one's exit
// leaves the second one's controllers hidden and the program let through, and once both have
// ended HidHide's lists and flag are as they were, byte for byte. A start after a crash puts back
// only what the crashed run alone needed. With the session list and without it.
#include <gtest/gtest.h>

#include "hidhide/MultiString.h"
#include "support/SteppedProgram.h"

namespace zevra {
namespace {

using test::SteppedProgram;
using test::TestGuid;
using Ids = std::vector<std::u16string>;

const std::u16string kStickPath = u"\\\\?\\hid#vid_0001&pid_0001#1&aa&0&0000#{4d1e55b2}";
const std::u16string kThrottlePath = u"\\\\?\\hid#vid_0002&pid_0002#1&bb&0&0000#{4d1e55b2}";
const std::u16string kStickId = u"HID\\VID_0001&PID_0001\\1&AA&0&0000";
const std::u16string kStickParent = u"USB\\VID_0001&PID_0001\\5&1";
const std::u16string kThrottleId = u"HID\\VID_0002&PID_0002\\1&BB&0&0000";
const std::u16string kThrottleParent = u"USB\\VID_0002&PID_0002\\5&2";
const std::u16string kProgram = u"\\Device\\HarddiskVolume2\\Games\\ZevraMix.exe";
const Ids kStick{kStickId, kStickParent};
const Ids kThrottle{kThrottleId, kThrottleParent};

struct InstancesCase {
  bool sessionList;
  bool sameStick;  // both read the stick, else the second reads the throttle
};

std::string InstancesCaseName(const ::testing::TestParamInfo<InstancesCase>& info) {
  return std::string(info.param.sessionList ? "SessionList" : "NoSessionList") +
         (info.param.sameStick ? "SameStick" : "OwnSticks");
}

std::vector<uint8_t> Bytes(const Ids& entries) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(EncodeMultiString(entries, bytes));
  return bytes;
}

bool HoldsAll(const Ids& list, const Ids& entries) {
  return std::all_of(entries.begin(), entries.end(), [&](const std::u16string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  });
}

bool HoldsNone(const Ids& list, const Ids& entries) {
  return std::none_of(entries.begin(), entries.end(), [&](const std::u16string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  });
}

class TwoInstances : public ::testing::TestWithParam<InstancesCase> {
 protected:
  TwoInstances() {
    shared.hidHide.hasSessionList = GetParam().sessionList;
    // What the user had before: another program let through, another device hidden.
    shared.hidHide.whitelist = {u"\\Device\\HarddiskVolume2\\Tools\\Other.exe"};
    shared.hidHide.blacklist = {u"HID\\VID_0009&PID_0009\\9"};
    whitelistBefore = Bytes(shared.hidHide.whitelist);
    blacklistBefore = Bytes(shared.hidHide.blacklist);
  }

  std::unique_ptr<SteppedProgram> Program(uint32_t id) {
    auto program = std::make_unique<SteppedProgram>(shared, ProcessStamp{id, 1000u + id});
    program->fakes.input.Device(TestGuid(1)).interfacePath = kStickPath;
    program->fakes.input.Device(TestGuid(2)).interfacePath = kThrottlePath;
    program->fakes.deviceInstances.devices[kStickPath] = {kStickId, kStickParent};
    program->fakes.deviceInstances.devices[kThrottlePath] = {kThrottleId, kThrottleParent};
    program->fakes.deviceInstances.programPath = kProgram;
    return program;
  }
  // Starts a run that hides the controller it reads.
  std::unique_ptr<SteppedProgram> Hiding(uint32_t id, const std::string& controller) {
    auto program = Program(id);
    program->Start();
    program->Do([&](MainWindow&) {
      program->BindAxisRow(0, controller);
      program->ToggleOption();
    });
    return program;
  }
  // What is hidden from games for the run with this process ID: its session list's entries, or
  // the global list's.
  bool HiddenFor(uint32_t id, const Ids& ids) {
    return HoldsAll(
        GetParam().sessionList ? shared.hidHide.sessionLists[id] : shared.hidHide.blacklist, ids);
  }
  bool Shown(const Ids& ids) {
    for (const auto& session : shared.hidHide.sessionLists) {
      if (!HoldsNone(session.second, ids)) return false;
    }
    return HoldsNone(shared.hidHide.blacklist, ids);
  }
  bool ProgramLetThrough() {
    const Ids& whitelist = shared.hidHide.whitelist;
    return std::count(whitelist.begin(), whitelist.end(), kProgram) == 1;
  }
  void ExpectAsBefore() {
    EXPECT_EQ(Bytes(shared.hidHide.whitelist), whitelistBefore);
    EXPECT_EQ(Bytes(shared.hidHide.blacklist), blacklistBefore);
    EXPECT_FALSE(shared.hidHide.active);
    EXPECT_TRUE(shared.records.Records().empty());
    EXPECT_EQ(shared.hidHide.unguardedRequests, 0);
    EXPECT_EQ(shared.records.unguardedChanges, 0);
    EXPECT_EQ(shared.lock.reentered, 0);
  }
  const Ids& SecondsIds() const { return GetParam().sameStick ? kStick : kThrottle; }
  std::string SecondsController() const { return GetParam().sameStick ? "Stick" : "Throttle"; }

  test::SharedHiding shared;
  std::vector<uint8_t> whitelistBefore;
  std::vector<uint8_t> blacklistBefore;
};

TEST_P(TwoInstances, TheFirstOnesExitLeavesTheSecondsHiddenAndTheLastOnePutsEverythingBack) {
  auto first = Hiding(4100, "Stick");
  ASSERT_TRUE(HiddenFor(4100, kStick));
  auto second = Program(4200);
  second->Start();
  EXPECT_TRUE(HiddenFor(4100, kStick)) << "the second one's start leaves the first one's alone";
  EXPECT_TRUE(ProgramLetThrough());
  second->Do([&](MainWindow&) {
    second->BindAxisRow(0, SecondsController());
    second->ToggleOption();
  });
  EXPECT_TRUE(HiddenFor(4100, kStick));
  EXPECT_TRUE(HiddenFor(4200, SecondsIds()));
  EXPECT_TRUE(ProgramLetThrough()) << "once";
  EXPECT_TRUE(shared.hidHide.active);

  first->Exit();
  EXPECT_TRUE(HiddenFor(4200, SecondsIds())) << "the second one's controller stays hidden";
  EXPECT_TRUE(ProgramLetThrough()) << "and the second one still sees it";
  EXPECT_TRUE(shared.hidHide.active);
  if (!GetParam().sameStick) {
    EXPECT_TRUE(Shown(kStick)) << "the first one's is seen again";
  }
  EXPECT_TRUE(first->fakes.window.MessageBoxes().empty());

  second->Exit();
  ExpectAsBefore();
  EXPECT_TRUE(second->fakes.window.MessageBoxes().empty());
}

TEST_P(TwoInstances, TheOptionTurnedOffInOneLeavesTheOthersHidden) {
  auto first = Hiding(4100, "Stick");
  auto second = Hiding(4200, SecondsController());
  first->Do([&](MainWindow&) { first->ToggleOption(); });
  EXPECT_TRUE(HiddenFor(4200, SecondsIds()));
  EXPECT_TRUE(ProgramLetThrough());
  EXPECT_TRUE(shared.hidHide.active);
  second->Exit();
  EXPECT_TRUE(Shown(kStick) && Shown(kThrottle));
  first->Exit();
  ExpectAsBefore();
}

// The first one crashes while the second runs; a third start puts back what the first alone
// needed, and leaves what the second still needs.
TEST_P(TwoInstances, AStartAfterACrashPutsBackOnlyWhatTheCrashedRunAloneNeeded) {
  auto first = Hiding(4100, "Stick");
  auto second = Hiding(4200, SecondsController());
  first->Crash();
  auto third = Program(4300);
  third->Start();
  EXPECT_TRUE(HiddenFor(4200, SecondsIds()));
  EXPECT_TRUE(ProgramLetThrough());
  EXPECT_TRUE(shared.hidHide.active);
  if (!GetParam().sameStick) {
    EXPECT_TRUE(Shown(kStick));
  }
  EXPECT_EQ(shared.records.Records().size(), 1u) << "the second one's own, alone";
  EXPECT_TRUE(third->fakes.window.MessageBoxes().empty());
  second->Exit();
  third->Exit();
  ExpectAsBefore();
}

INSTANTIATE_TEST_SUITE_P(Releases, TwoInstances,
                         ::testing::Values(InstancesCase{true, false}, InstancesCase{true, true},
                                           InstancesCase{false, false}, InstancesCase{false, true}),
                         InstancesCaseName);

}  // namespace
}  // namespace zevra
