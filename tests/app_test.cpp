// The application and its main window with a stand-in dialog host: start-up order, the fatal
// paths, the ways the window ends, the system menu's items and what each of the window's events
// reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/MixerApp.h"
#include "app/settings/FileDrop.h"
#include "app/startup/CommandLine.h"
#include "app/window/SlotRows.h"
#include "driverlink/LinkStatus.h"
#include "platform/portable/IniFileStore.h"
#include "support/AppFixture.h"
#include "support/BusReply.h"
#include "support/FakeDialogHost.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedThreading.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;
using Log = std::vector<std::string>;
using test::kBus;

class AppTest : public test::AppFixture {};

// The whole log is compared, so a step that is added, dropped or moved fails here. The controllers
// are listed before the worker starts, and the window is destroyed before the worker is stopped.
TEST_F(AppTest, StartsUpInOrder) {
  LogEverything();
  RunProgram("");
  // "create input" comes from the window's creation, after the run began; the virtual joysticks
  // are listed before anything else is done.
  EXPECT_EQ(log,
            (Log{"run", "create input", "open " + kBus, "menu &About ZevraMix... about",
                 "menu item Input &monitor... monitor", "menu item &Games... games",
                 "menu item &Keys and mouse... keys", "menu item Check set-&up... check",
                 "menu item &Print sheet... sheet", "icons",
                 "menu item &Hide controllers from games hide",
                 "menu set &Hide controllers from games hide", "interval 25",
                 "open \\\\.\\ZevraIOCTL1", "title ZevraMix joystick mixer for Virtual Joystick 1",
                 "list joysticks", "worker start", "destroy", "worker stop"}));
  // One stop event serves the whole run. Together with the handle and object counts below, this
  // shows that the end releases what the start took.
  EXPECT_EQ(stopEvent.creates, 1);
  EXPECT_EQ(stopEvent.closes, 1);
  EXPECT_FALSE(linkHandleAfterEnd) << "the link is closed after the window";
  EXPECT_EQ(driver.OpenHandles(), 0);
  EXPECT_EQ(input.liveObjects, 0);
}

TEST_F(AppTest, AfterStartTheWindowShowsItsDefaults) {
  RunProgram("", [&](MainWindow& mainWindow) {
    EXPECT_EQ(window.Interval(), "25");
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 25);
    EXPECT_EQ(window.ChosenVirtualJoystickPosition(), 0);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
    for (SlotId row = 0; row < kSlotCount; ++row) {
      // -1 here means that nothing is selected, which differs from having "<clear>" selected: that
      // is an entry of its own in the list, carrying the value -1.
      EXPECT_EQ(window.ShownControllerPosition(row), -1) << row;
      EXPECT_EQ(window.ShownElement(row), -1) << row;
      EXPECT_EQ(window.Controllers(row), (std::vector<test::FakeMainWindow::Item>{
                                             {"<clear>", -1}, {"Stick", 0}, {"Throttle", 1}}))
          << row;
      // An axis row offers eight axes. A button row offers 32 buttons and then four directions for
      // each of four hats, 32 + 16 = 48, which is why its last entry is "Hat 4 Left".
      EXPECT_EQ(window.Elements(row).size(), row < kAxisSlotCount ? 8u : 48u)
          << "axes; buttons, then hats";
    }
    EXPECT_EQ(window.Elements(SlotIdOf(SlotKind::Button, 15)).back().text, "Hat 4 Left");
    EXPECT_EQ(window.VirtualJoysticks().size(), 2u) << "the bus replaced the template's list";
    EXPECT_TRUE(mainWindow.Parts().worker.HasThread());
  });
  EXPECT_TRUE(BoxTexts().empty());
}

// Without a virtual joystick the fatal message comes first and the program ends: no control
// device opened, no controller listed, no settings file read, no worker started.
TEST_F(AppTest, WithoutVirtualJoysticksTheFatalMessageEndsTheProgramBeforeAnythingElse) {
  // With no bus interface to find, the listing of virtual joysticks comes back empty.
  driver.SetBusInterfaces({});
  LogEverything();
  bool ran = false;
  RunProgram("missing-settings.ini", [&](MainWindow&) { ran = true; });
  EXPECT_FALSE(ran) << "the window never runs";
  const auto boxes = window.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u) << "the missing file is never read";
  EXPECT_EQ(boxes[0].text,
            "No Zevra virtual joysticks detected\n\nYou must configure a virtual joystick in the "
            "Zevra\nControl Panel before this application will work");
  EXPECT_EQ(boxes[0].caption, "Fatal error: no virtual joysticks");
  EXPECT_EQ(boxes[0].kind, MessageKind::Fatal);
  // The same result as after an ordinary close or cancel, so the result alone does not tell a
  // fatal end from a normal one.
  EXPECT_EQ(host.Result(), 2);
  EXPECT_TRUE(window.VirtualJoysticks().empty()) << "no list filled";
  EXPECT_TRUE(driver.Opens().empty()) << "no control device opened";
  EXPECT_EQ(input.listings, 0) << "no controller listed";
  // Only the log from the end request onwards matters here. The end is asked for first, the box
  // follows, and the window is destroyed after it. If "end 2" were never logged, the tail would be
  // empty and the comparison would fail.
  const Log tail(std::find(log.begin(), log.end(), "end 2"), log.end());
  EXPECT_EQ(tail, (Log{"end 2", "box Fatal error: no virtual joysticks", "destroy"}));
}

// DirectInput is created while the window is being created, so a failure there makes the creation
// itself fail: the log has no "destroy" and no worker entries. The stop event already exists by
// then and must still be closed. No second box appears for the settings file.
TEST_F(AppTest, WithoutDirectInputOnlyItsMessageIsShownAndNothingRuns) {
  input.createResult = kEFail;
  LogEverything();
  RunProgram("settings.ini");
  EXPECT_EQ(BoxTexts(), (Log{"Error creating DirectInput interface"}));
  EXPECT_EQ(window.MessageBoxes()[0].caption, "ZevraMix");
  EXPECT_EQ(log, (Log{"run", "create input", "box ZevraMix", "creation failed"}));
  EXPECT_EQ(stopEvent.closes, 1);
}

// The stop event is made before the window, so the log does not even hold "run". With no window to
// own the box, the message goes out ownerless and the window's own list of boxes stays empty.
TEST_F(AppTest, WithoutStopEventOnlyItsMessageIsShown) {
  stopEvent.failCreate = true;
  LogEverything();
  RunProgram("");
  EXPECT_EQ(log, (Log{"ownerless box CreateEvent failed... | ZevraMix | plain"}));
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(AppTest, TheCloseQuestionEndsOnlyOnYes) {
  RunProgram("", [&](MainWindow& mainWindow) {
    window.AnswerMessageBoxesWith(MessageAnswer::No);
    Events().CloseAsked();
    EXPECT_FALSE(host.Ended());
    EXPECT_TRUE(mainWindow.Parts().worker.HasThread()) << "the worker runs on";
    window.AnswerMessageBoxesWith(MessageAnswer::Yes);
    Events().CloseAsked();
    EXPECT_TRUE(host.Ended());
  });
  const auto boxes = window.MessageBoxes();
  // Each request asks anew: one box for the No and one for the Yes.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Are you sure you want to close ZevraMix?\n\nThe virtual joystick will stop updating "
            "if the\napplication is closed.");
  EXPECT_EQ(boxes[0].caption, "Confirm exit");
  EXPECT_EQ(boxes[0].kind, MessageKind::Question);
  EXPECT_EQ(host.Result(), 2);
}

// The worker's wait failed and its thread ended (its records at rest): the status line says so
// and a worker starts again.
TEST_F(AppTest, AWorkerThatEndedOnAFailedWaitIsSaidAndStartedAgain) {
  RunProgram("", [&](MainWindow& mixer) {
    // The count goes starts + 1 after the first notice, stays there after the second and reaches
    // starts + 2 after the third. The clock stands still until the test moves it, so the second
    // notice comes at the same instant as the first restart and is held back by the limit.
    const int starts = thread.starts;
    Events().NoticePosted(WindowNotice::WorkerEnded, 0);
    EXPECT_EQ(thread.starts, starts + 1);
    EXPECT_TRUE(mixer.Parts().worker.HasThread());
    EXPECT_EQ(window.Status(),
              "The update wait failed: joysticks put to rest, updates started again");
    EXPECT_TRUE(window.MessageBoxes().empty());
    // Failing again at once: no loop of starts; said once the updates stopped.
    Events().NoticePosted(WindowNotice::WorkerEnded, 0);
    EXPECT_EQ(thread.starts, starts + 1);
    // With the restart held back there is no worker at all, so a box is shown as well and not just
    // the status line.
    EXPECT_FALSE(mixer.Parts().worker.HasThread());
    ASSERT_EQ(window.MessageBoxes().size(), 1u);
    // Finding the text at position 0 makes this a test of how the message begins. The rest of the
    // wording is left open.
    EXPECT_EQ(window.MessageBoxes()[0].text.rfind("The update wait keeps failing", 0), 0u);
    // Moves the clock by exactly the restart interval, so the limit must let a start through at
    // that value and not only beyond it.
    stopEvent.clock.now += kWorkerRestartEveryUs;
    Events().NoticePosted(WindowNotice::WorkerEnded, 0);
    EXPECT_EQ(thread.starts, starts + 2) << "a second later, started again";
  });
}

// Unlike CloseAsked, this event ends the run at once, with the same result 2.
TEST_F(AppTest, CancelEndsWithoutAQuestion) {
  RunProgram("", [&](MainWindow&) {
    Events().CancelAsked();
    EXPECT_TRUE(host.Ended());
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  EXPECT_EQ(host.Result(), 2);
}

// What one system menu item must leave behind: how often the about box and the monitor were
// opened, and whether hiding is on. Items that should have no effect on a field expect 0 or false
// there.
struct MenuCase {
  MenuCommand command;
  int abouts;
  int monitors;
  bool hidingOn;
  friend std::ostream& operator<<(std::ostream& out, const MenuCase& c) {
    return out << test::MenuCommandName(c.command);
  }
};

class SystemMenuTest : public test::AppFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(SystemMenuTest, EachItemReachesOnlyItsOwnOperation) {
  const MenuCase& c = GetParam();
  LogEverything();
  RunProgram("", [&](MainWindow& mainWindow) {
    // Drops the entries of the start, so that only what the chosen item causes is counted.
    log.clear();
    Events().MenuChosen(c.command);
    EXPECT_EQ(std::count(log.begin(), log.end(), "about"), c.abouts);
    EXPECT_EQ(monitor.opens, c.monitors);
    EXPECT_EQ(mainWindow.Records().hideControllers, c.hidingOn);
    // The check mark in the menu has to agree with the record, or the menu would show a setting
    // that is not in force.
    EXPECT_EQ(host.menuChecked, c.hidingOn);
    EXPECT_FALSE(host.Ended());
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

// Hiding is off after the start, so choosing its item once turns it on. The other two items must
// leave it off.
INSTANTIATE_TEST_SUITE_P(Items, SystemMenuTest,
                         ::testing::Values(MenuCase{MenuCommand::About, 1, 0, false},
                                           MenuCase{MenuCommand::Monitor, 0, 1, false},
                                           MenuCase{MenuCommand::HideControllers, 0, 0, true}));

// With an empty about text its item is left out, and the monitor's entry is logged as "menu"
// instead of "menu item", the form the about item has in a normal start. The remaining items keep
// their order.
TEST_F(AppTest, WithoutAboutTextTheMonitorItemComesFirst) {
  host.aboutText = "";
  LogEverything();
  RunProgram("");
  std::vector<std::string> items;
  // Keeps the entries that begin with "menu": rfind with position 0 can match only at the start of
  // the string.
  std::copy_if(log.begin(), log.end(), std::back_inserter(items),
               [](const std::string& e) { return e.rfind("menu", 0) == 0; });
  EXPECT_EQ(items,
            (std::vector<std::string>{
                "menu Input &monitor... monitor", "menu item &Games... games",
                "menu item &Keys and mouse... keys", "menu item Check set-&up... check",
                "menu item &Print sheet... sheet", "menu item &Hide controllers from games hide",
                "menu set &Hide controllers from games hide"}))
      << "after a separator";
}

// Fills the rows one by one and checks every row of the same kind after each step, so a choice
// that reaches a wrong slot shows at once. After slot 2, for example, axis slots 1 and 2 hold
// elements 0 and 1, and the later ones still hold -1.
TEST_F(AppTest, EveryRowsChoicesReachItsOwnSlot) {
  RunProgram("", [&](MainWindow& mainWindow) {
    MappingTable& mapping = mainWindow.Records().rows.Of(1);
    for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
      const SlotId row = SlotIdOf(SlotKind::Axis, slot - 1);
      ChooseElement(row, slot - 1);
      ChooseController(row, "Throttle");
      EXPECT_EQ(window.ShownControllerText(row), "Throttle");
      for (int other = 1; other <= kAxisSlotCount; ++other) {
        EXPECT_EQ(mapping.Slot(SlotKind::Axis, other - 1).element, other <= slot ? other - 1 : -1);
        EXPECT_EQ(mapping.Slot(SlotKind::Axis, other - 1).joyIndex, other <= slot ? 1 : -1);
      }
    }
    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
      const SlotId row = SlotIdOf(SlotKind::Button, slot - 1);
      // Counts downwards, so slot 1 gets element 30 and slot 2 gets 29. A row that stored its own
      // number instead of the chosen element would then not pass for a right one.
      ChooseElement(row, 31 - slot);
      ChooseController(row, "Stick");
      for (int other = 1; other <= kButtonSlotCount; ++other) {
        EXPECT_EQ(mapping.Slot(SlotKind::Button, other - 1).element,
                  other <= slot ? 31 - other : -1);
        // The buttons are compared by GUID where the axes used the list index, so both ways of
        // naming the controller are covered. A slot not yet chosen holds the empty GUID.
        EXPECT_EQ(mapping.Slot(SlotKind::Button, other - 1).joyGuid,
                  other <= slot ? TestGuid(1) : Guid{});
      }
    }
    // The axes were bound to the throttle, index 1, and the buttons to the stick. An index of 0
    // here would mean that a button choice had overwritten an axis.
    for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
      EXPECT_EQ(mapping.Slot(SlotKind::Axis, slot - 1).joyIndex, 1) << "the buttons left the axes";
    }
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(AppTest, TheButtonsAndTheVirtualJoystickListReachTheirOperations) {
  RunProgram("", [&](MainWindow& mainWindow) {
    ChooseVirtualJoystickAt(1);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 2");
    EXPECT_EQ(mainWindow.Records().virtualJoysticks.number, 2);

    Events().IntervalSetAsked("7");
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 7);

    const int listings = input.listings;
    Events().RescanAsked();
    EXPECT_EQ(input.listings, listings + 1);
    // A lost source, still listed: a look, then a rescan.
    Events().NoticePosted(WindowNotice::SourceLost, 0);
    LookAtListing();
    // One listing from the rescan asked for above, one from the look and one from the rescan that
    // follows it: three in all.
    EXPECT_EQ(input.listings, listings + 3);

    // The dialogs are recorded in the order they are asked for, so entry 0 is the save and entry 1
    // the load.
    Events().SaveAsked();
    Events().LoadAsked();
    ASSERT_EQ(fileDialogs.shown.size(), 2u);
    EXPECT_TRUE(fileDialogs.shown[0].save);
    EXPECT_FALSE(fileDialogs.shown[1].save);

    // Joystick 2 was chosen above, so the first notice below carries the shown number and the
    // second carries 1, which must not replace the text.
    const int32_t shown = mainWindow.Records().virtualJoysticks.number;
    Events().NoticePosted(WindowNotice::Status,
                          PackLinkStatus(shown, {LinkStatusKind::SendFailed, 31}));
    EXPECT_EQ(window.Status(), "Error 31 updating joystick");
    Events().NoticePosted(WindowNotice::Status,
                          PackLinkStatus(shown == 1 ? 2 : 1, {LinkStatusKind::Opened, 0}));
    EXPECT_EQ(window.Status(), "Error 31 updating joystick")
        << "another joystick's link tells its own status";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(AppTest, AStatusMessageThatNoLinkPostsIsIgnored) {
  RunProgram("", [&](MainWindow& mainWindow) {
    const int32_t shown = mainWindow.Records().virtualJoysticks.number;
    // Delivers the statuses still waiting for the shown joystick first, so that a late but valid
    // one cannot change the text between the two readings.
    window.DeliverStatusTexts(shown);
    const std::string before = window.Status();
    // Builds a notice by hand: the code in bits 0 to 31, the kind from bit 32 and the number from
    // bit 40. That allows values PackLinkStatus would not be given.
    const auto packed = [](uint64_t number, uint64_t kind, uint64_t code) {
      return static_cast<intptr_t>(code | kind << 32 | number << 40);
    };
    // Kinds 0 and 9 name no status, and 257 is one above the highest number tried in the packing
    // test below. shown + 512 has the same low nine bits as shown, so a number cut to nine bits
    // would be taken for the shown joystick. -1 sets every bit.
    for (const intptr_t value : {packed(shown, 0, 5), packed(shown, 9, 5), packed(257, 1, 0),
                                 packed(shown + 512, 1, 0), intptr_t{-1}}) {
      Events().NoticePosted(WindowNotice::Status, value);
    }
    EXPECT_EQ(window.Status(), before);
  });
}

// A status notice carries the joystick's number, the kind and the code whole, at their limits.
TEST(LinkStatusNotice, CarriesTheNumberTheKindAndTheCodeWhole) {
  const LinkStatusKind kinds[] = {LinkStatusKind::Opened, LinkStatusKind::Sending,
                                  LinkStatusKind::OpenFailed, LinkStatusKind::SendFailed};
  // 256 needs nine bits, one more than a byte holds, so a number stored in a byte would come back
  // as 0.
  for (const int32_t number : {0, 1, 17, 256}) {
    for (const LinkStatusKind kind : kinds) {
      // The last two codes have their top bit set. If a code were widened as a signed value, its
      // sign would spill into the kind and the number above it.
      for (const uint32_t code : {0u, 2u, 0x80000005u, 0xFFFFFFFFu}) {
        const std::optional<PostedLinkStatus> posted =
            UnpackLinkStatus(PackLinkStatus(number, {kind, code}));
        ASSERT_TRUE(posted.has_value()) << number << " " << code;
        EXPECT_EQ(posted->number, number);
        EXPECT_EQ(posted->status, (LinkStatus{kind, code}));
      }
    }
  }
}

// The file names virtual joystick 2, so its bindings land in rows.Of(2). Axis2 is slot 1 there,
// and axis index 3 counts from 0: X, Y, Z, then "X Rot".
TEST_F(AppTest, ASettingsFileOnTheCommandLineIsLoadedAfterTheFirstRescan) {
  const std::string path = test::TestFilePath("start");
  test::WriteWholeFile(
      path,
      "[ZevraMix]\r\nVirtualJoyNumber=2\r\nUpdateInterval=40\r\n"
      "Axis2AxisIndex=3\r\nAxis2JoyGUID={6F1D2B62-D5A0-11CF-0000-000000000002}\r\n");
  RunProgram(path, [&](MainWindow& mainWindow) {
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 40);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 2");
    EXPECT_EQ(mainWindow.Records().rows.Of(2).Slot(SlotKind::Axis, 1).joyIndex, 1);
    EXPECT_EQ(window.ShownControllerText(SlotIdOf(SlotKind::Axis, 1)), "Throttle");
    EXPECT_EQ(window.ShownElementText(SlotIdOf(SlotKind::Axis, 1)), "X Rot");
    // The load binds against the start's listing: no second listing, the worker never stopped.
    EXPECT_EQ(input.listings, 1);
    EXPECT_EQ(thread.starts, 1);
    EXPECT_FALSE(thread.ran);
    EXPECT_EQ(lookThread.starts, 0) << "every controller it names is there";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  std::remove(path.c_str());
}

// A file naming a controller that is not plugged in yet.
constexpr char kAbsentControllerFile[] =
    "[ZevraMix]\r\nAxis1AxisIndex=1\r\nAxis1JoyGUID={6F1D2B69-D5A0-11CF-0000-000000000009}\r\n"
    "Axis2AxisIndex=0\r\nAxis2JoyGUID={6F1D2B61-D5A0-11CF-0000-000000000001}\r\n";

TEST_F(AppTest, ALoadKeepsTheFeedAndLooksForTheControllersItNamesThatAreAbsent) {
  const std::string path = test::TestFilePath("absent");
  test::WriteWholeFile(path, kAbsentControllerFile);
  // The path the file dialog hands back when the load is asked for, as if the user had picked it.
  fileDialogs.answer = path;
  RunProgram("", [&](MainWindow& mainWindow) {
    // Taken before the load, so that closing and reopening the prepared devices would show as a
    // difference.
    const int liveObjects = input.liveObjects.load();
    Events().LoadAsked();
    EXPECT_EQ(thread.starts, 1);
    EXPECT_FALSE(thread.ran) << "the worker was never stopped";
    EXPECT_EQ(input.listings, 1) << "nothing listed on the window thread";
    EXPECT_EQ(input.liveObjects.load(), liveObjects) << "the prepared devices stay open";
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 1).joyIndex, 0) << "the stick";
    EXPECT_EQ(window.ShownControllerText(SlotIdOf(SlotKind::Axis, 1)), "Stick");
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 0).joyIndex, -1) << "waits";
    EXPECT_EQ(window.ShownControllerText(SlotIdOf(SlotKind::Axis, 0)), "");
    EXPECT_EQ(lookThread.starts, 1) << "a look for the absent controller";

    // It comes while the look lists: the look finds it and the row takes it.
    input.AddJoystick(TestGuid(9), "Pedals");
    // The new controller joins behind the stick at 0 and the throttle at 1, so the waiting row
    // gets index 2. Its element was kept from the file all along: axis index 1 shows as "Y Axis".
    DeliverLook();
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 0).joyIndex, 2);
    EXPECT_EQ(window.ShownControllerText(SlotIdOf(SlotKind::Axis, 0)), "Pedals");
    EXPECT_EQ(window.ShownElementText(SlotIdOf(SlotKind::Axis, 0)), "Y Axis");
    EXPECT_EQ(thread.starts, 1) << "the worker took the new controller without a restart";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  std::remove(path.c_str());
}

// The same file given at the start: the one listing is the start's own, and the absent controller
// is left to a look on its own thread, so the worker still starts just once.
TEST_F(AppTest, AStartFileNamingAnAbsentControllerBeginsALook) {
  const std::string path = test::TestFilePath("absent at start");
  test::WriteWholeFile(path, kAbsentControllerFile);
  RunProgram(path, [&](MainWindow&) {
    EXPECT_EQ(lookThread.starts, 1);
    EXPECT_EQ(thread.starts, 1);
    EXPECT_EQ(input.listings, 1);
  });
  std::remove(path.c_str());
}

TEST_F(AppTest, MessagesNotedWhileABoxIsOpenFollowItOnceItCloses) {
  // No file is ever written under this name, so the load fails and opens the first box.
  fileDialogs.answer = test::TestFilePath("never written");
  RunProgram("", [&](MainWindow&) {
    int open = 0;
    int mostOpen = 0;
    bool dropped = false;
    window.OnMessageBox([&] {
      ++open;
      mostOpen = std::max(mostOpen, open);
      // The box's own message loop delivers a drop of two files while it is open.
      if (!dropped) {
        dropped = true;
        Events().FilesDropped({"a.ini", "b.ini"});
      }
      --open;
    });
    Events().LoadAsked();
    EXPECT_EQ(mostOpen, 1) << "one box at a time";
  });
  // The order matters as well: the box already open comes first, and the message noted meanwhile
  // follows it.
  EXPECT_EQ(BoxTexts(), (Log{"Cannot read .ini file", kDropOneFileText}));
}

struct TailCase {
  const char* commandLine;
  const char* tail;
};

class CommandLineTailTest : public ::testing::TestWithParam<TailCase> {};

// The program name ends at its closing quote if it began with one, otherwise at the first blank.
// The spacing after the name is skipped, and what is left is returned as it stands.
TEST_P(CommandLineTailTest, IsTheRestAfterTheProgramName) {
  EXPECT_EQ(CommandLineTail(GetParam().commandLine), GetParam().tail) << GetParam().commandLine;
}

// Control characters are skipped like blanks, so \x01\x02 before a.ini disappears, while trailing
// blanks are kept. A tail may follow a closing quote directly, as in "set.ini". A quote that is
// never closed takes in the whole line and leaves an empty tail. Quotes around the tail itself
// stay, since SettingsFileFromTail takes those off.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTailTest,
    ::testing::Values(TailCase{"ZevraMix.exe", ""}, TailCase{"ZevraMix.exe   ", ""},
                      TailCase{"\"C:\\Program Files\\ZevraMix\\ZevraMix.exe\" set up.ini",
                               "set up.ini"},
                      TailCase{"\"C:\\Program Files\\ZevraMix.exe\"set.ini", "set.ini"},
                      TailCase{"ZevraMix.exe\t\t my file.ini  \t", "my file.ini  \t"},
                      TailCase{"ZevraMix.exe \"C:\\My Files\\a.ini\"", "\"C:\\My Files\\a.ini\""},
                      TailCase{"\"unterminated name with spaces", ""},
                      TailCase{"ZevraMix.exe \x01\x02 a.ini", "a.ini"}, TailCase{"", ""}));

// Both kinds of slash end the folder part, and only the text from the last dot is cut, so
// zevra.mix.exe keeps its first dot. A name without a dot comes back unchanged.
TEST(ApplicationName, IsTheFileNameWithoutItsLastExtension) {
  EXPECT_EQ(ApplicationNameFromPath("C:\\Games\\ZevraMix.EXE"), "ZevraMix");
  EXPECT_EQ(ApplicationNameFromPath("Z:/build/zevra.mix.exe"), "zevra.mix");
  EXPECT_EQ(ApplicationNameFromPath("ZevraMix"), "ZevraMix");
}

}  // namespace
}  // namespace zevra
