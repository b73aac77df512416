// The application and its main window with a stand-in dialog host: start-up order, the fatal
// paths, the ways the window ends, the About box and the event table's routing.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../res/resource.h"
#include "app/startup/CommandLine.h"
#include "app/EventTable.h"
#include "app/MixerApp.h"
#include "app/window/SlotRows.h"
#include "platform/portable/IniFileStore.h"
#include "support/AppFixture.h"
#include "support/BusReply.h"
#include "support/FakeChoiceLists.h"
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

TEST_F(AppTest, StartsUpInOrder) {
  LogEverything();
  RunProgram("");
  // "create input" comes from the window's creation, after the run began.
  EXPECT_EQ(
      log,
      (Log{"run", "create input", "menu &About ZevraMix... 16", "menu item Input &monitor... 32",
           "icons", "menu item &Hide controllers from games 48",
           "menu set &Hide controllers from games 48", "open " + kBus, "text 1083 25",
           "open \\\\.\\ZevraIOCTL1", "title ZevraMix joystick mixer for Virtual Joystick 1",
           "list joysticks", "worker start", "destroy", "worker stop"}));
  EXPECT_EQ(stopEvent.creates, 1);
  EXPECT_EQ(stopEvent.closes, 1);
  EXPECT_FALSE(linkHandleAfterEnd) << "the link is closed after the window";
  EXPECT_EQ(driver.OpenHandles(), 0);
  EXPECT_EQ(input.liveObjects, 0);
}

TEST_F(AppTest, AfterStartTheWindowShowsItsDefaults) {
  RunProgram("", [&](MixerDialog& dialog) {
    EXPECT_EQ(window.ControlText(IDC_UPDATE_INTERVAL), "25");
    EXPECT_EQ(dialog.records.updateIntervalMs, 25);
    EXPECT_EQ(lists.SelectedPosition(IDC_VIRTUAL_JOYSTICK_LIST), 0);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
    for (const SlotRow& row : RowsOf(SlotKind::Axis)) {
      EXPECT_EQ(lists.SelectedPosition(row.joystickBox), -1);
      EXPECT_EQ(lists.SelectedPosition(row.elementBox), -1);
      EXPECT_EQ(lists.Count(row.elementBox), 8);
    }
    EXPECT_EQ(lists.Count(RowOf(SlotKind::Button, 15).elementBox), 48) << "buttons, then hats";
    EXPECT_EQ(lists.Count(IDC_VIRTUAL_JOYSTICK_LIST), 2) << "the bus replaced the template's list";
    EXPECT_TRUE(dialog.parts.worker.HasThread());
  });
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(AppTest, WithoutVirtualJoysticksTheFatalMessageEndsTheProgramAfterTheRestOfTheStart) {
  driver.SetBusInterfaces({});
  LogEverything();
  bool ran = false;
  RunProgram("missing-settings.ini", [&](MixerDialog&) { ran = true; });
  EXPECT_FALSE(ran) << "the window never runs";
  const auto boxes = window.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "No Zevra virtual joysticks detected\n\nYou must configure a virtual joystick in the "
            "Zevra\nControl Panel before this application will work");
  EXPECT_EQ(boxes[0].caption, "Fatal error: no virtual joysticks");
  EXPECT_EQ(boxes[0].flags, 0x10u);
  EXPECT_EQ(boxes[1].text, "Cannot read .ini file") << "the later start-up steps still run";
  EXPECT_EQ(host.Result(), 2);
  // The template's list is still there: steps 5 to 11 ran on it.
  EXPECT_EQ(lists.Count(IDC_VIRTUAL_JOYSTICK_LIST), 16);
  const Log tail(std::find(log.begin(), log.end(), "end 2"), log.end());
  EXPECT_EQ(tail, (Log{"end 2", "text 1083 25", "open \\\\.\\ZevraIOCTL1",
                       "title ZevraMix joystick mixer for Virtual Joystick 1", "list joysticks",
                       "worker start", "box Error", "destroy", "worker stop"}));
}

TEST_F(AppTest, WithoutDirectInputOnlyItsMessageIsShownAndNothingRuns) {
  input.createResult = kEFail;
  LogEverything();
  RunProgram("settings.ini");
  EXPECT_EQ(BoxTexts(), (Log{"Error creating DirectInput interface"}));
  EXPECT_EQ(window.MessageBoxes()[0].caption, "ZevraMix");
  EXPECT_EQ(log, (Log{"run", "create input", "box ZevraMix", "creation failed"}));
  EXPECT_EQ(stopEvent.closes, 1);
}

TEST_F(AppTest, WithoutStopEventOnlyItsMessageIsShown) {
  stopEvent.failCreate = true;
  LogEverything();
  RunProgram("");
  EXPECT_EQ(log, (Log{"ownerless box CreateEvent failed... | ZevraMix | 0"}));
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(AppTest, TheCloseQuestionEndsOnlyOnYes) {
  RunProgram("", [&](MixerDialog& dialog) {
    window.AnswerMessageBoxesWith(kIdNo);
    host.Send(kWmClose);
    EXPECT_FALSE(host.Ended());
    EXPECT_TRUE(dialog.parts.worker.HasThread()) << "the worker runs on";
    window.AnswerMessageBoxesWith(kIdYes);
    host.Send(kWmClose);
    EXPECT_TRUE(host.Ended());
  });
  const auto boxes = window.MessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            "Are you sure you want to close ZevraMix?\n\nThe virtual joystick will stop updating "
            "if the\napplication is closed.");
  EXPECT_EQ(boxes[0].caption, "Confirm exit");
  EXPECT_EQ(boxes[0].flags, 0x24u);
  EXPECT_EQ(host.Result(), 2);
}

TEST_F(AppTest, CancelEndsWithoutAQuestionAndOkDoesNothing) {
  RunProgram("", [&](MixerDialog&) {
    host.Command(kIdOk, kBnClicked);
    EXPECT_FALSE(host.Ended());
    host.Command(kIdCancel, kBnClicked);
    EXPECT_TRUE(host.Ended());
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
  EXPECT_EQ(host.Result(), 2);
}

TEST_F(AppTest, OnlySystemCommands16To31OpenTheAboutBoxAnd32To47TheMonitorAnd48To63Hide) {
  LogEverything();
  RunProgram("", [&](MixerDialog&) {
    int opened = 0;
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
      const size_t before = log.size();
      const int monitorsBefore = monitor.opens;
      const EventResult result = host.Send(kWmSysCommand, value);
      const bool about = log.size() > before && log.back() == "about";
      const bool monitorOpened = monitor.opens > monitorsBefore;
      EXPECT_EQ(about, value >= 16 && value <= 31) << value;
      EXPECT_EQ(monitorOpened, value >= 32 && value <= 47) << value;
      const bool minimise = (value & 0xFFF0) == 0xF020;  // to the notification area
      const bool hide = value >= 48 && value <= 63;      // the hiding option
      EXPECT_EQ(result.handled, about || monitorOpened || minimise || hide)
          << "other commands get the default processing";
      opened += about ? 1 : 0;
    }
    EXPECT_EQ(opened, 16);
  });
}

TEST_F(AppTest, WithoutAboutTextTheMonitorItemComesFirst) {
  host.aboutText = "";
  LogEverything();
  RunProgram("");
  std::vector<std::string> items;
  std::copy_if(log.begin(), log.end(), std::back_inserter(items),
               [](const std::string& e) { return e.rfind("menu", 0) == 0; });
  EXPECT_EQ(items, (std::vector<std::string>{"menu Input &monitor... 32",
                                             "menu item &Hide controllers from games 48",
                                             "menu set &Hide controllers from games 48"}))
      << "after a separator";
}

TEST_F(AppTest, EverySlotBoxReachesItsOwnSlot) {
  RunProgram("", [&](MixerDialog& dialog) {
    MappingTable& mapping = dialog.records.mapping;
    for (int slot = 1; slot <= kAxisSlotCount; ++slot) {
      const SlotRow& row = RowOf(SlotKind::Axis, slot - 1);
      lists.Select(row.elementBox, slot - 1);
      host.Command(row.elementBox, kCbnSelChange);
      lists.Select(row.joystickBox, 2);  // "Throttle", after "<clear>" and "Stick"
      host.Command(row.joystickBox, kCbnSelChange);
      for (int other = 1; other <= kAxisSlotCount; ++other) {
        EXPECT_EQ(mapping.Slot(SlotKind::Axis, other - 1).element, other <= slot ? other - 1 : -1);
        EXPECT_EQ(mapping.Slot(SlotKind::Axis, other - 1).joyIndex, other <= slot ? 1 : -1);
      }
    }
    for (int slot = 1; slot <= kButtonSlotCount; ++slot) {
      const SlotRow& row = RowOf(SlotKind::Button, slot - 1);
      lists.Select(row.elementBox, 31 - slot);
      host.Command(row.elementBox, kCbnSelChange);
      lists.Select(row.joystickBox, 1);
      host.Command(row.joystickBox, kCbnSelChange);
      for (int other = 1; other <= kButtonSlotCount; ++other) {
        EXPECT_EQ(mapping.Slot(SlotKind::Button, other - 1).element,
                  other <= slot ? 31 - other : -1);
        EXPECT_EQ(mapping.Slot(SlotKind::Button, other - 1).joyGuid,
                  other <= slot ? TestGuid(1) : Guid{});
      }
    }
  });
}

TEST_F(AppTest, TheButtonsAndTheVirtualJoystickListReachTheirOperations) {
  RunProgram("", [&](MixerDialog& dialog) {
    lists.Select(IDC_VIRTUAL_JOYSTICK_LIST, 1);
    host.Command(IDC_VIRTUAL_JOYSTICK_LIST, kCbnSelChange);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 2");

    window.SetControlText(IDC_UPDATE_INTERVAL, "7");
    host.Command(IDC_SET_INTERVAL, kBnClicked);
    EXPECT_EQ(dialog.records.updateIntervalMs, 7);

    const int listings = input.listings;
    host.Command(IDC_RESCAN, kBnClicked);
    EXPECT_EQ(input.listings, listings + 1);
    host.Send(WM_MIXER_RESCAN);  // a lost source, still listed: a look, then a rescan
    LookAtListing();
    EXPECT_EQ(input.listings, listings + 3);

    host.Command(IDC_SAVE_INI, kBnClicked);
    host.Command(IDC_LOAD_INI, kBnClicked);
    ASSERT_EQ(fileDialogs.shown.size(), 2u);
    EXPECT_TRUE(fileDialogs.shown[0].save);
    EXPECT_FALSE(fileDialogs.shown[1].save);

    char* text = dialog.records.link.statusCopies.Make("hello");
    EXPECT_EQ(host.Send(WM_MIXER_STATUS, 0, reinterpret_cast<intptr_t>(text)).value, 0);
    EXPECT_EQ(window.ControlText(IDC_STATUS_FIELD), "hello");

    EXPECT_EQ(host.Send(kWmQueryDragIcon).value, 128);
    EXPECT_FALSE(host.Send(kWmPaint).handled) << "not minimised: the default painting";
    host.minimised = true;
    EXPECT_TRUE(host.Send(kWmPaint).handled);
  });
}

TEST_F(AppTest, AStatusMessageThatTheLinkDidNotPostIsIgnored) {
  RunProgram("", [&](MixerDialog& dialog) {
    StatusTextCopies& copies = dialog.records.link.statusCopies;
    window.DeliverStatusTexts(copies);
    const std::string shown = window.ControlText(IDC_STATUS_FIELD);
    char stranger[] = "forged";  // not the link's: showing or freeing it would be a fault
    for (const intptr_t lParam :
         {intptr_t{0x1234567}, intptr_t{1}, reinterpret_cast<intptr_t>(stranger)}) {
      EXPECT_EQ(host.Send(WM_MIXER_STATUS, 0, lParam).value, 0);
    }
    EXPECT_EQ(window.ControlText(IDC_STATUS_FIELD), shown);

    char* first = copies.Make("first");
    char* second = copies.Make("second");
    host.Send(WM_MIXER_STATUS, 0, reinterpret_cast<intptr_t>(first));
    EXPECT_EQ(window.ControlText(IDC_STATUS_FIELD), "first");
    host.Send(WM_MIXER_STATUS, 0, reinterpret_cast<intptr_t>(first));  // a replayed message
    EXPECT_EQ(window.ControlText(IDC_STATUS_FIELD), "first");
    EXPECT_EQ(copies.Outstanding(), 1u) << "the second copy waits for its own message";
    (void)second;  // left queued: the window's destruction frees it
  });
}

TEST(StatusTextCopies, CopiesNotTakenAreFreedOnceAndTakenOnlyOnce) {
  StatusTextCopies copies;
  char* a = copies.Make("a");
  char* b = copies.Make("b");
  copies.Discard(b);  // its post failed
  EXPECT_EQ(copies.Outstanding(), 1u);
  EXPECT_EQ(copies.Take(reinterpret_cast<intptr_t>(b)), nullptr) << "discarded already";
  const auto taken = copies.Take(reinterpret_cast<intptr_t>(a));
  ASSERT_NE(taken, nullptr);
  EXPECT_STREQ(taken.get(), "a");
  EXPECT_EQ(copies.Take(reinterpret_cast<intptr_t>(a)), nullptr);
  copies.Make("left for the destructor");
}

TEST_F(AppTest, ASettingsFileOnTheCommandLineIsLoadedAfterTheFirstRescan) {
  const std::string path = test::TestFilePath("start");
  test::WriteWholeFile(
      path,
      "[ZevraMix]\r\nVirtualJoyNumber=2\r\nUpdateInterval=40\r\n"
      "Axis2AxisIndex=3\r\nAxis2JoyGUID={6F1D2B62-D5A0-11CF-0000-000000000002}\r\n");
  RunProgram(path, [&](MixerDialog& dialog) {
    EXPECT_EQ(dialog.records.updateIntervalMs, 40);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 2");
    EXPECT_EQ(dialog.records.mapping.Slot(SlotKind::Axis, 1).joyIndex, 1);
    EXPECT_EQ(input.listings, 2) << "the start's rescan, then the load's";
  });
  std::remove(path.c_str());
}

struct TailCase {
  const char* commandLine;
  const char* tail;
};

class CommandLineTailTest : public ::testing::TestWithParam<TailCase> {};

TEST_P(CommandLineTailTest, IsTheRestAfterTheProgramName) {
  EXPECT_EQ(CommandLineTail(GetParam().commandLine), GetParam().tail) << GetParam().commandLine;
}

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

TEST(ApplicationName, IsTheFileNameWithoutItsLastExtension) {
  EXPECT_EQ(ApplicationNameFromPath("C:\\Games\\ZevraMix.EXE"), "ZevraMix");
  EXPECT_EQ(ApplicationNameFromPath("Z:/build/zevra.mix.exe"), "zevra.mix");
  EXPECT_EQ(ApplicationNameFromPath("ZevraMix"), "ZevraMix");
}

TEST(EventTable, HasOneEntryPerEventAndEveryEntryAHandler) {
  int slotEntries = 0;
  for (const EventEntry* entry = EventTableBegin(); entry != EventTableEnd(); ++entry) {
    EXPECT_NE(entry->handler, nullptr);
    EXPECT_EQ(FindEvent(entry->message, (static_cast<uintptr_t>(entry->notification) << 16) |
                                            static_cast<uint16_t>(entry->controlId)),
              entry)
        << "no two entries for one event";
    for (SlotId id = 0; id < kSlotCount; ++id) {
      const SlotRow& row = RowOf(id);
      if (entry->controlId != row.joystickBox && entry->controlId != row.elementBox) continue;
      ++slotEntries;
      EXPECT_EQ(entry->slot, id) << "a slot box's notification is for its own slot";
    }
  }
  EXPECT_EQ(slotEntries, 48);
  EXPECT_EQ(FindEvent(kWmCommand, (uintptr_t{kBnClicked} << 16) | 1008), nullptr)
      << "a click is not a selection";
}

}  // namespace
}  // namespace zevra
