// "&Hide controllers from games" in the running program, on an in-memory HidHide: exactly the
// controllers the rows read are hidden while the option is on, rows bound and unbound update
// them, and the lists are put back at exit, or after a crash at the next start, from the record.
#include <gtest/gtest.h>

#include "app/hiding/ControllerHiding.h"
#include "app/hiding/HidingOption.h"
#include "app/window/SlotRows.h"
#include "hidhide/UndoRecord.h"
#include "hidhide/UndoRecordName.h"
#include "support/AppFixture.h"

namespace zevra {
namespace {

using test::TestGuid;
using Ids = std::vector<std::u16string>;

const std::u16string kStickPath = u"\\\\?\\hid#vid_0001&pid_0001#1&aa&0&0000#{4d1e55b2}";
const std::u16string kThrottlePath = u"\\\\?\\hid#vid_0002&pid_0002#1&bb&0&0000#{4d1e55b2}";
const std::u16string kStickId = u"HID\\VID_0001&PID_0001\\1&AA&0&0000";
const std::u16string kStickParent = u"USB\\VID_0001&PID_0001\\5&1";
const std::u16string kThrottleId = u"HID\\VID_0002&PID_0002\\1&BB&0&0000";
const std::u16string kThrottleParent = u"USB\\VID_0002&PID_0002\\5&2";
// HidHide was off, and the user's own hidden device is hidden again once the program turns it on.
const std::string kWoken = "; HidHide was off: 1 device of its own list is hidden too";

class HidingTest : public test::AppFixture {
 protected:
  HidingTest() {
    input.Device(TestGuid(1)).interfacePath = kStickPath;
    input.Device(TestGuid(2)).interfacePath = kThrottlePath;
    fakes.deviceInstances.devices[kStickPath] = {kStickId, kStickParent};
    fakes.deviceInstances.devices[kThrottlePath] = {kThrottleId, kThrottleParent};
    // What the user had before: another program let through, another device hidden.
    hidHide.whitelist = {u"\\Device\\HarddiskVolume2\\Tools\\Other.exe"};
    hidHide.blacklist = {u"HID\\VID_0009&PID_0009\\9"};
  }

  // Binds an axis row to an element and to the controller with this text in its box ("Stick",
  // "Throttle", or kClearItemText).
  void BindAxisRow(int row, const std::string& controller) {
    const SlotId id = SlotIdOf(SlotKind::Axis, row);
    ChooseElement(id, row);
    ChooseController(id, controller);
  }
  void ToggleOption() { Events().MenuChosen(MenuCommand::HideControllers); }
  std::string HiddenLine(MainWindow& mainWindow) {
    MonitorFrame frame;
    mainWindow.Parts().monitor.Frame(-1, -1, frame);
    return frame.hidden;
  }
  // What this run's record holds: it is the only record.
  HidHideUndo Recorded() {
    HidHideUndo undo;
    ProcessStamp owner;
    const auto names = records.Records();
    EXPECT_EQ(names, std::vector<std::string>{UndoRecordNameOf(fakes.processes.current)});
    if (names.size() != 1) return undo;
    const std::vector<uint8_t>& bytes = records.files[names[0]];
    EXPECT_TRUE(ParseUndoRecord(bytes.data(), bytes.size(), undo, owner));
    EXPECT_EQ(owner, fakes.processes.current) << "a record names its owner";
    return undo;
  }
  bool Recording() const { return !records.Records().empty(); }
  // Every request to HidHide and every change of a record was made under the lock.
  void ExpectAllUnderTheLock() {
    EXPECT_EQ(hidHide.unguardedRequests, 0);
    EXPECT_EQ(records.unguardedChanges, 0);
    EXPECT_EQ(fakes.hidingLock.reentered, 0);
    EXPECT_FALSE(fakes.hidingLock.held);
  }

  test::FakeHidHide& hidHide = fakes.hidHide;
  test::MemoryUndoRecordFolder& records = fakes.hidingRecords;
  const std::u16string& programPath = fakes.deviceInstances.programPath;
};

TEST_F(HidingTest, TheOptionHidesExactlyTheControllersRowsReadAndExitPutsTheListsBack) {
  const Ids whitelistBefore = hidHide.whitelist;
  const Ids blacklistBefore = hidHide.blacklist;
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");  // the stick; the throttle is read by nothing
    EXPECT_TRUE(hidHide.sessionList.empty()) << "the option is off by default";
    EXPECT_EQ(host.menuText, kHideMenuText);
    EXPECT_FALSE(host.menuChecked);

    ToggleOption();
    EXPECT_TRUE(host.menuChecked);
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent}));
    EXPECT_EQ(hidHide.whitelist, (Ids{whitelistBefore[0], programPath}));
    EXPECT_EQ(hidHide.blacklist, blacklistBefore) << "the session list, not the global one";
    EXPECT_TRUE(hidHide.active);
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick" + kWoken);
    ASSERT_TRUE(Recording()) << "the whitelist entry and the flag are recorded";
    EXPECT_EQ(Recorded().whitelist, Ids{programPath});
    EXPECT_TRUE(Recorded().turnedActiveOn);

    const int clears = hidHide.sessionClears;  // one: asked whether the driver has the list
    BindAxisRow(1, "Throttle");                // the throttle, bound later
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent, kThrottleId, kThrottleParent}));
    EXPECT_EQ(hidHide.sessionClears, clears) << "added to: the stick was never seen again";
    BindAxisRow(0, kClearItemText);  // the stick's row cleared: the stick is seen again
    EXPECT_EQ(hidHide.sessionList, (Ids{kThrottleId, kThrottleParent}));
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Throttle" + kWoken);
    EXPECT_TRUE(window.MessageBoxes().empty());
  });
  EXPECT_TRUE(hidHide.sessionList.empty());
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_EQ(hidHide.blacklist, blacklistBefore);
  EXPECT_FALSE(hidHide.active);
  EXPECT_FALSE(Recording()) << "undone, the record goes";
  EXPECT_FALSE(hidHide.open) << "the control device is never kept open";
  ExpectAllUnderTheLock();
}

// What is hidden is what every virtual joystick's rows read, whichever is shown.
TEST_F(HidingTest, TheControllersEveryJoysticksRowsReadAreHidden) {
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    ChooseVirtualJoystickAt(1);  // virtual joystick 2, whose rows read nothing yet
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent})) << "joystick 1's stay hidden";
    BindAxisRow(0, "Throttle");
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent, kThrottleId, kThrottleParent}));
    ChooseVirtualJoystickAt(0);
    BindAxisRow(0, kClearItemText);
    EXPECT_EQ(hidHide.sessionList, (Ids{kThrottleId, kThrottleParent}))
        << "the throttle, read by joystick 2 alone";
  });
}

TEST_F(HidingTest, TurningTheOptionOffShowsThemAgainAndTheFlagStaysWhenItWasOn) {
  hidHide.active = true;  // the user's own
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    EXPECT_FALSE(Recorded().turnedActiveOn);
    ToggleOption();
    EXPECT_FALSE(host.menuChecked);
    EXPECT_TRUE(hidHide.sessionList.empty());
    EXPECT_EQ(hidHide.whitelist.size(), 1u);
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none");
  });
  EXPECT_TRUE(hidHide.active) << "not the program's to turn off";
}

TEST_F(HidingTest, WhatWasThereBeforeIsNeverTakenOut) {
  // An older driver: the devices go into the global list, which already holds the stick's ID.
  hidHide.hasSessionList = false;
  hidHide.whitelist.push_back(u"\\DEVICE\\HARDDISKVOLUME2\\GAMES\\ZEVRAMIX.EXE");
  hidHide.blacklist.push_back(kStickId);
  const Ids whitelistBefore = hidHide.whitelist;
  const Ids blacklistBefore = hidHide.blacklist;
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    EXPECT_EQ(hidHide.whitelist, whitelistBefore) << "there already, in capitals";
    EXPECT_EQ(hidHide.blacklist, (Ids{blacklistBefore[0], kStickId, kStickParent}));
    EXPECT_EQ(Recorded().blacklist, Ids{kStickParent}) << "only what the program added";
    // The throttle bound, the stick's row cleared: what was added for the stick goes, with its
    // record entry; the stick's own ID stays, as it was there before.
    BindAxisRow(1, "Throttle");
    BindAxisRow(0, kClearItemText);
    EXPECT_EQ(hidHide.blacklist, (Ids{blacklistBefore[0], kStickId, kThrottleId, kThrottleParent}));
    EXPECT_EQ(Recorded().blacklist, (Ids{kThrottleId, kThrottleParent}));
  });
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_EQ(hidHide.blacklist, blacklistBefore);
}

TEST_F(HidingTest, AfterACrashTheNextStartPutsTheGlobalListsBackFromTheRecord) {
  hidHide.hasSessionList = false;
  const Ids whitelistBefore = hidHide.whitelist;
  const Ids blacklistBefore = hidHide.blacklist;
  test::FakeHidHide crashed;
  std::map<std::string, std::vector<uint8_t>> leftRecords;
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    // What a crash would leave: the driver's lists and the record as they are now.
    crashed.whitelist = hidHide.whitelist;
    crashed.blacklist = hidHide.blacklist;
    leftRecords = records.files;
  });
  hidHide.whitelist = crashed.whitelist;
  hidHide.blacklist = crashed.blacklist;
  hidHide.active = true;
  records.files = leftRecords;
  ASSERT_NE(hidHide.blacklist, blacklistBefore);

  RunProgram("", [&](MainWindow&) {
    EXPECT_EQ(hidHide.whitelist, whitelistBefore) << "undone before anything else";
    EXPECT_EQ(hidHide.blacklist, blacklistBefore);
    EXPECT_FALSE(hidHide.active);
    EXPECT_FALSE(Recording());
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(HidingTest, ARecordThatCannotBeUndoneNowIsKeptAndSaid) {
  HidHideUndo left;
  left.blacklist = {kStickId};
  const ProcessStamp ended{4321, 7};  // a run that ended without putting it back
  ASSERT_TRUE(EncodeUndoRecord(ended, left, records.files[UndoRecordNameOf(ended)]));
  hidHide.blacklist.push_back(kStickId);
  hidHide.failures[kHidHideSetBlacklist] = 31;
  int workerStartsWhileShown = -1;
  window.OnMessageBox([&] { workerStartsWhileShown = thread.starts; });
  RunProgram("", [&](MainWindow&) {});
  EXPECT_EQ(workerStartsWhileShown, 1) << "said once the feed runs: the message holds up nothing";
  ASSERT_EQ(window.MessageBoxes().size(), 1u);
  EXPECT_NE(window.MessageBoxes()[0].text.find("(error 31)"), std::string::npos);
  // Taken over by this run: tried again at its end, and kept for the next start.
  EXPECT_EQ(Recorded().blacklist, Ids{kStickId});
}

TEST_F(HidingTest, WithoutHidHideTheOptionIsGreyedAndAsksNothing) {
  hidHide.installed = false;
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    EXPECT_EQ(host.menuText, kHideUnavailableMenuText);
    EXPECT_FALSE(host.menuEnabled);
    ToggleOption();
    EXPECT_FALSE(mainWindow.Records().hideControllers);
    EXPECT_FALSE(host.menuChecked);
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none");
  });
  EXPECT_EQ(hidHide.opens, 0);
  EXPECT_FALSE(Recording());
  EXPECT_EQ(records.writes, 0);
  EXPECT_TRUE(window.MessageBoxes().empty());
}

// Every release of HidHide, with the session list and without it (before v1.7.333, which
// answers its requests as unknown codes), through the option's whole life.
enum class Step { Hide, OptionOff, Exit, CrashThenStart };

struct ReleaseCase {
  bool sessionList;
  Step step;
};

std::string ReleaseCaseName(const ::testing::TestParamInfo<ReleaseCase>& info) {
  static const char* const kSteps[] = {"Hide", "OptionOff", "Exit", "CrashThenStart"};
  return std::string(info.param.sessionList ? "SessionList" : "NoSessionList") +
         kSteps[static_cast<int>(info.param.step)];
}

class HidingOnEveryRelease : public HidingTest,
                             public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(HidingOnEveryRelease, HidesTheBoundStickAndPutsEverythingBack) {
  const ReleaseCase c = GetParam();
  hidHide.hasSessionList = c.sessionList;
  const Ids whitelistBefore = hidHide.whitelist;
  const Ids blacklistBefore = hidHide.blacklist;
  test::FakeHidHide crashed;
  std::map<std::string, std::vector<uint8_t>> leftRecords;
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    EXPECT_TRUE(host.menuChecked);
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick" + kWoken);
    EXPECT_EQ(hidHide.whitelist, (Ids{whitelistBefore[0], programPath}));
    EXPECT_TRUE(hidHide.active);
    if (c.sessionList) {
      EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent}));
      EXPECT_EQ(hidHide.blacklist, blacklistBefore);
    } else {
      EXPECT_TRUE(hidHide.sessionList.empty());
      EXPECT_EQ(hidHide.blacklist, (Ids{blacklistBefore[0], kStickId, kStickParent}));
    }
    if (c.step == Step::OptionOff) {
      ToggleOption();
      EXPECT_FALSE(host.menuChecked);
      EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none");
      EXPECT_EQ(hidHide.whitelist, whitelistBefore);
      EXPECT_EQ(hidHide.blacklist, blacklistBefore);
      EXPECT_TRUE(hidHide.sessionList.empty());
      EXPECT_FALSE(hidHide.active);
      EXPECT_FALSE(Recording());
    }
    // What a crash would leave: the driver's global lists, its flag and the record as they are.
    crashed.whitelist = hidHide.whitelist;
    crashed.blacklist = hidHide.blacklist;
    crashed.active = hidHide.active;
    leftRecords = records.files;
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  if (c.step == Step::Hide) return;
  if (c.step == Step::CrashThenStart) {
    hidHide.whitelist = crashed.whitelist;
    hidHide.blacklist = crashed.blacklist;
    hidHide.active = crashed.active;
    hidHide.EndProcess();
    records.files = leftRecords;
    RunProgram("", [&](MainWindow&) {
      EXPECT_EQ(hidHide.whitelist, whitelistBefore) << "undone at start";
      EXPECT_EQ(hidHide.blacklist, blacklistBefore);
      EXPECT_FALSE(hidHide.active);
    });
    EXPECT_TRUE(window.MessageBoxes().empty());
  }
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_EQ(hidHide.blacklist, blacklistBefore);
  EXPECT_TRUE(hidHide.sessionList.empty());
  EXPECT_FALSE(hidHide.active);
  EXPECT_FALSE(Recording());
  ExpectAllUnderTheLock();
}

INSTANTIATE_TEST_SUITE_P(
    Releases, HidingOnEveryRelease,
    ::testing::Values(ReleaseCase{true, Step::Hide}, ReleaseCase{true, Step::OptionOff},
                      ReleaseCase{true, Step::Exit}, ReleaseCase{true, Step::CrashThenStart},
                      ReleaseCase{false, Step::Hide}, ReleaseCase{false, Step::OptionOff},
                      ReleaseCase{false, Step::Exit}, ReleaseCase{false, Step::CrashThenStart}),
    ReleaseCaseName);

TEST_F(HidingTest, AReleaseWithoutTheSessionListIsLearntOnceWithARequestThatTakesNoBuffers) {
  hidHide.hasSessionList = false;
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    ToggleOption();
    ToggleOption();
    BindAxisRow(1, "Throttle");
    EXPECT_EQ(hidHide.blacklist.size(), 5u) << "the user's device, the stick's and the throttle's";
  });
  EXPECT_EQ(hidHide.requests[kHidHideClearSessionBlacklist], 1);
  EXPECT_EQ(hidHide.requests[kHidHideAddSessionBlacklist], 0);
  EXPECT_TRUE(window.MessageBoxes().empty());
}

// The session list goes with the process anyway; the whitelist entry and the flag do not.
TEST_F(HidingTest, AFailedClearOfTheSessionListStillPutsTheWhitelistAndTheFlagBack) {
  const Ids whitelistBefore = hidHide.whitelist;
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    hidHide.failures[kHidHideClearSessionBlacklist] = 1167;
  });
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_FALSE(hidHide.active);
  EXPECT_FALSE(Recording());
}

// Turned on, HidHide also hides every device the user left in its own list: the monitor's line
// says how many, and nothing else does (the option may be on from a file, with a game running).
TEST_F(HidingTest, TurningHidHideOnSaysOnTheMonitorLineThatItsOwnListIsHiddenToo) {
  hidHide.blacklist.push_back(u"HID\\VID_0008&PID_0008\\8");
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    EXPECT_EQ(
        HiddenLine(mainWindow),
        "Hidden from games: Stick; HidHide was off: 2 devices of its own list are hidden too");
    ToggleOption();
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none");
    hidHide.active = true;  // the user's own again
    ToggleOption();
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick") << "nothing woken by the program";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

// A record that cannot be read could name anything: nothing is undone from it. It is said once,
// with where it is now, and moved aside to a free name, where no later save overwrites it.
TEST_F(HidingTest, AnUnreadableRecordIsSaidOnceAndMovedAsideWhereNothingOverwritesIt) {
  const std::string ended = UndoRecordNameOf(ProcessStamp{4321, 7});
  records.files[ended] = {'Z', 0, 'e', 0};  // no final NUL: damaged
  records.files[ended + ".bad"] = {'o', 'l', 'd'};
  records.files[kEarlierUndoRecordName] = std::vector<uint8_t>(8, 0xFF);
  const Ids blacklistBefore = hidHide.blacklist;
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
  });
  ASSERT_EQ(window.MessageBoxes().size(), 1u);
  const std::string text = window.MessageBoxes()[0].text;
  EXPECT_EQ(text, std::string(kUnreadableRecordsText) + records.PathOf(ended + ".2.bad") + "\n" +
                      records.PathOf(std::string(kEarlierUndoRecordName) + ".bad") +
                      kUnreadableRecordsAdvice);
  EXPECT_EQ(window.MessageBoxes()[0].kind, MessageKind::Problem);
  EXPECT_EQ(records.files[ended + ".bad"], (std::vector<uint8_t>{'o', 'l', 'd'}));
  EXPECT_EQ(records.files[ended + ".2.bad"], (std::vector<uint8_t>{'Z', 0, 'e', 0}));
  EXPECT_EQ(records.files.count(ended), 0u);
  EXPECT_EQ(hidHide.blacklist, blacklistBefore) << "nothing undone from it";
  EXPECT_FALSE(Recording());

  RunProgram("", [&](MainWindow&) {});
  EXPECT_EQ(window.MessageBoxes().size(), 1u) << "said once";
  EXPECT_EQ(records.files.size(), 3u) << "both set aside, kept";
}

TEST_F(HidingTest, NoFolderForTheRecordIsSaidAtStartAndTurningOnIsRefused) {
  records.folder.clear();
  RunProgram("", [&](MainWindow&) {
    BindAxisRow(0, "Stick");
    ToggleOption();
  });
  EXPECT_EQ(BoxTexts(), (Log{kNoRecordFolderText, kUndoNotSavedText}));
  EXPECT_TRUE(hidHide.sessionList.empty());
  EXPECT_FALSE(hidHide.active);

  hidHide.installed = false;  // then there is nothing to say
  RunProgram("", [&](MainWindow&) {});
  EXPECT_EQ(window.MessageBoxes().size(), 2u);
}

struct RefusalCase {
  const char* what;
  std::function<void(test::FakeHidHide&, test::MemoryUndoRecordFolder&)> arrange;
  const char* message;  // the start of the message shown
};

class HidingRefusal : public HidingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HidingRefusal, TurningOnIsRefusedWithItsReasonAndChangesNothing) {
  GetParam().arrange(hidHide, records);
  const Ids whitelistBefore = hidHide.whitelist;
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    // The reason is shown once the refusal is whole: the option off and the lists put back.
    bool putBackBeforeTheBox = false;
    window.OnMessageBox([&] {
      putBackBeforeTheBox = !mainWindow.Records().hideControllers && !host.menuChecked &&
                            hidHide.whitelist == whitelistBefore && hidHide.sessionList.empty();
    });
    ToggleOption();
    EXPECT_TRUE(putBackBeforeTheBox);
    EXPECT_FALSE(mainWindow.Records().hideControllers) << "the option goes off again";
    EXPECT_FALSE(host.menuChecked);
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none");
  });
  ASSERT_EQ(window.MessageBoxes().size(), 1u) << GetParam().what;
  EXPECT_EQ(window.MessageBoxes()[0].text.rfind(GetParam().message, 0), 0u)
      << window.MessageBoxes()[0].text;
  EXPECT_EQ(window.MessageBoxes()[0].caption, "ZevraMix");
  EXPECT_EQ(hidHide.whitelist, whitelistBefore);
  EXPECT_TRUE(hidHide.sessionList.empty());
  EXPECT_FALSE(hidHide.active);
  EXPECT_FALSE(Recording());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HidingRefusal,
    ::testing::Values(
        RefusalCase{"a failed request",
                    [](test::FakeHidHide& h, test::MemoryUndoRecordFolder&) {
                      h.failures[kHidHideSetWhitelist] = 87;
                    },
                    "Cannot hide the controllers from games.\n\nHidHide answered with error 87."},
        RefusalCase{
            "the record cannot be written",
            [](test::FakeHidHide&, test::MemoryUndoRecordFolder& r) { r.failWrites = true; },
            kUndoNotSavedText},
        RefusalCase{"another client holds the control device",
                    [](test::FakeHidHide& h, test::MemoryUndoRecordFolder&) { h.open = true; },
                    kHidHideBusyText}));

TEST_F(HidingTest, AFileWithTheOptionOnHidesWhatItBindsAndASaveKeepsIt) {
  const std::string path = testing::TempDir() + "hiding_option.ini";
  fileDialogs.answer = path;
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Throttle");
    ToggleOption();
    Events().SaveAsked();
    ToggleOption();
    BindAxisRow(0, kClearItemText);
    EXPECT_TRUE(hidHide.sessionList.empty());
    // The load itself brings what is hidden up to date: no later event is needed.
    Events().LoadAsked();
    EXPECT_TRUE(mainWindow.Records().hideControllers);
    EXPECT_TRUE(host.menuChecked);
    EXPECT_EQ(hidHide.sessionList, (Ids{kThrottleId, kThrottleParent}));
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Throttle" + kWoken);
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  std::remove(path.c_str());
}

TEST_F(HidingTest, AControllerThatGoesIsNoLongerHiddenAndIsHiddenAgainWhenItComesBack) {
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    ASSERT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent}));
    input.RemoveJoystick(TestGuid(1));
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_TRUE(hidHide.sessionList.empty());
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: none" + kWoken);
    EXPECT_TRUE(hidHide.active) << "still on: the row waits for its controller";

    input.AddJoystick(TestGuid(1), "Stick").interfacePath = kStickPath;
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent}));
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick" + kWoken);
  });
}

TEST_F(HidingTest, ADeviceNoRowReadsComingAndGoingAsksNothingOfHidHide) {
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    const int opens = hidHide.opens;
    const int lookups = fakes.deviceInstances.lookups;
    input.AddJoystick(TestGuid(3), "Pedals");
    Events().DevicesChanged();
    LookAtListing();
    input.RemoveJoystick(TestGuid(3));
    Events().DevicesChanged();
    LookAtListing();
    EXPECT_EQ(hidHide.opens, opens);
    EXPECT_EQ(fakes.deviceInstances.lookups, lookups) << "the stick's IDs are known already";
    EXPECT_EQ(hidHide.sessionList, (Ids{kStickId, kStickParent}));
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick" + kWoken);
  });
}

TEST_F(HidingTest, AFailedUpdateIsNotedOnTheMonitorLine) {
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    ToggleOption();
    hidHide.failures[kHidHideAddSessionBlacklist] = 1167;  // ERROR_DEVICE_NOT_CONNECTED
    BindAxisRow(1, "Throttle");
    EXPECT_EQ(HiddenLine(mainWindow),
              "Hidden from games: Stick (not brought up to date: error 1167)" + kWoken);
    EXPECT_TRUE(window.MessageBoxes().empty()) << "no message the user did not ask for";
    hidHide.failures.clear();
    BindAxisRow(0, kClearItemText);  // the next change of what the rows read tries again
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Throttle" + kWoken);
    EXPECT_EQ(hidHide.sessionList, (Ids{kThrottleId, kThrottleParent}));
  });
}

TEST_F(HidingTest, AControllerWithoutAnIdIsNamedButNotHidden) {
  input.Device(TestGuid(1)).interfacePath.clear();
  RunProgram("", [&](MainWindow& mainWindow) {
    BindAxisRow(0, "Stick");
    BindAxisRow(1, "Throttle");
    ToggleOption();
    EXPECT_EQ(hidHide.sessionList, (Ids{kThrottleId, kThrottleParent}));
    EXPECT_EQ(HiddenLine(mainWindow), "Hidden from games: Stick (not hidden), Throttle" + kWoken);
  });
}

}  // namespace
}  // namespace zevra
