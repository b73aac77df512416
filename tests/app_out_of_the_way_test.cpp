// The program out of the way: a quoted settings file name on the command line, a settings file
// dropped on the window, the notification area while minimised, and a minimised start.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "app/settings/FileDrop.h"
#include "app/startup/CommandLine.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

struct FileCase {
  const char* tail;
  const char* file;
};

class SettingsFileFromTailTest : public ::testing::TestWithParam<FileCase> {};

// Quotes come off only as a pair, the first and the last character once outer spaces are set
// aside. So "a" "b" becomes a" "b with its inner quotes kept, and a quote at one end only stays
// part of the name.
TEST_P(SettingsFileFromTailTest, LosesOnlyOnePairOfSurroundingQuotes) {
  EXPECT_EQ(SettingsFileFromTail(GetParam().tail), GetParam().file);
}

// Outer spaces go only together with quotes: the padded quoted name loses them, while "plain with
// spaces " keeps its trailing one. A lone quote is not a pair and stays, and two quotes with
// nothing between give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Tails, SettingsFileFromTailTest,
    ::testing::Values(FileCase{"", ""}, FileCase{"a.ini", "a.ini"},
                      FileCase{"C:\\sets\\flight.ini", "C:\\sets\\flight.ini"},
                      FileCase{"\"C:\\sets\\flight.ini\"", "C:\\sets\\flight.ini"},
                      FileCase{"\"C:\\Users\\A B\\Flight.ini\"", "C:\\Users\\A B\\Flight.ini"},
                      FileCase{"  \"C:\\A B\\x.ini\"  ", "C:\\A B\\x.ini"},
                      FileCase{"\"C:\\A B\\x.ini", "\"C:\\A B\\x.ini"},
                      FileCase{"C:\\A B\\x.ini\"", "C:\\A B\\x.ini\""}, FileCase{"\"", "\""},
                      FileCase{"a \"b\" c.ini", "a \"b\" c.ini"},
                      FileCase{"\"a\" \"b\"", "a\" \"b"}, FileCase{"\"\"", ""},
                      FileCase{"plain with spaces ", "plain with spaces "}));

class OutOfTheWayTest : public test::AppFixture {
 protected:
  OutOfTheWayTest() { path = test::TestFilePath("out of the way"); }
  // The result of the removal is ignored, so tests that never write the file can use the fixture
  // too.
  ~OutOfTheWayTest() override { std::remove(path.c_str()); }
  // The keys count axes from 1, so Axis2 lands in Slot(SlotKind::Axis, 1). No virtual joystick is
  // named, which is why the tests look in the rows of joystick 1. The interval passed must differ
  // from the default 25, or a load could not be told from no load.
  void WriteSetUp(int interval) {
    test::WriteWholeFile(path, "[ZevraMix]\r\nUpdateInterval=" + std::to_string(interval) +
                                   "\r\nAxis2AxisIndex=3\r\n"
                                   "Axis2JoyGUID={6F1D2B62-D5A0-11CF-0000-000000000002}\r\n");
  }
  std::string path;
};

TEST_F(OutOfTheWayTest, AQuotedNameWithSpacesOnTheCommandLineIsLoaded) {
  WriteSetUp(40);
  RunProgram("\"" + path + "\"", [&](MainWindow& mainWindow) {
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 40);
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 1).joyIndex, 1);
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(OutOfTheWayTest, OneDroppedFileIsLoadedAndNamedInTheDialogs) {
  WriteSetUp(33);
  RunProgram("", [&](MainWindow& mainWindow) {
    EXPECT_TRUE(shell.acceptsDrops);
    // Both counts are taken before the drop, so that the checks below measure only what the load
    // itself does.
    const int listings = input.listings;
    const int liveObjects = input.liveObjects.load();
    Events().FilesDropped({path});
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 33);
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 1).joyIndex, 1);
    EXPECT_EQ(window.ShownControllerText(SlotIdOf(SlotKind::Axis, 1)), "Throttle");
    // The file names only a controller that is there: the feed goes on and nothing is looked for.
    EXPECT_EQ(thread.starts, 1);
    EXPECT_FALSE(thread.ran) << "the worker keeps running";
    EXPECT_EQ(input.listings, listings);
    EXPECT_EQ(input.liveObjects.load(), liveObjects) << "the prepared devices stay open";
    EXPECT_EQ(lookThread.starts, 0);
    // Opening the save dialog shows which file name the program now holds, since the dialog starts
    // from it.
    Events().SaveAsked();
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_EQ(fileDialogs.shown[0].nameShown, path) << "as if chosen in a dialog";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

// The words "path" and "folder" in files are placeholders that the test replaces, because the real
// paths are worked out only at run time. The stream operator makes a failure print the case's
// description.
struct RefusedDropCase {
  const char* what;
  std::vector<std::string> files;
  friend std::ostream& operator<<(std::ostream& out, const RefusedDropCase& c) {
    return out << c.what;
  }
};

class RefusedDropTest : public OutOfTheWayTest,
                        public ::testing::WithParamInterface<RefusedDropCase> {};

TEST_P(RefusedDropTest, IsSaidAndChangesNothing) {
  WriteSetUp(33);
  shell.folders = {test::TestFilePath("a folder")};
  // The case's files, with the written set-up's name where a case says "path".
  std::vector<std::string> files = GetParam().files;
  for (std::string& file : files) {
    if (file == "path") file = path;
    if (file == "folder") file = *shell.folders.begin();
  }
  RunProgram("", [&](MainWindow& mainWindow) {
    Events().FilesDropped(files);
    // 25 is the start's own interval. A file read in spite of the refusal would have left 33 here
    // and 1 as the row's joyIndex.
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 25);
    EXPECT_EQ(mainWindow.Records().rows.Of(1).Slot(SlotKind::Axis, 1).joyIndex, -1);
    EXPECT_EQ(mainWindow.Parts().settings.SettingsFileName[0], '\0');
    EXPECT_EQ(lookThread.starts, 0);
  });
  const auto boxes = window.MessageBoxes();
  // An assertion, since the next lines read the first box and must not run on an empty list.
  ASSERT_EQ(boxes.size(), 1u) << GetParam().what;
  EXPECT_EQ(boxes[0].text, kDropOneFileText);
  EXPECT_EQ(boxes[0].caption, "ZevraMix");
  EXPECT_EQ(boxes[0].kind, MessageKind::Information);
}

// The two files are the same valid path twice, so the count alone refuses them. The last name is
// exactly kSettingsFileNameSize characters long, which shows that this length is already too long.
INSTANTIATE_TEST_SUITE_P(
    Drops, RefusedDropTest,
    ::testing::Values(RefusedDropCase{"two files", {"path", "path"}},
                      RefusedDropCase{"a folder", {"folder"}}, RefusedDropCase{"nothing", {}},
                      RefusedDropCase{"an empty name", {""}},
                      RefusedDropCase{"a name the dialogs cannot hold",
                                      {std::string(kSettingsFileNameSize, 'a')}}));

// Follows the icon through each way in and out. iconShows goes to 1 with the minimise and to 2
// when the taskbar is created anew, and stays at 2 when that happens with the window visible.
TEST_F(OutOfTheWayTest, MinimisingHidesTheWindowBehindAnIconThatBringsItBack) {
  RunProgram("", [&](MainWindow& mainWindow) {
    ChooseVirtualJoystickAt(0);
    EXPECT_TRUE(Events().MinimiseAsked()) << "taken care of: no plain minimise";
    EXPECT_FALSE(shell.visible);
    EXPECT_TRUE(shell.iconShown);
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 1");
    EXPECT_TRUE(thread.starts == 1 && !thread.ran) << "the worker keeps running";

    Events().TrayMenuAsked();
    EXPECT_EQ(shell.menus, 1);
    Events().TaskbarCreated();
    EXPECT_EQ(shell.iconShows, 2) << "the icon comes back with the taskbar";
    Events().TrayIconActivated();
    EXPECT_TRUE(shell.visible);
    EXPECT_FALSE(shell.iconShown);
    Events().TaskbarCreated();
    EXPECT_EQ(shell.iconShows, 2) << "no icon while the window shows";

    // This event tells of a minimise that has already happened, while MinimiseAsked comes before
    // one and answers whether it was handled. Both must end with the window hidden and the icon
    // shown.
    Events().Minimised();  // minimised another way
    EXPECT_FALSE(shell.visible);
    EXPECT_TRUE(shell.iconShown);
    Events().TrayIconActivated();
    EXPECT_TRUE(shell.visible);
    EXPECT_TRUE(Events().MinimiseAsked());
    Events().ShowAsked();  // the menu's "&Show"
    EXPECT_TRUE(shell.visible);
    EXPECT_FALSE(shell.iconShown);
    EXPECT_FALSE(mainWindow.Parts().tray.InTray());
  });
}

// The list position counts from 0 and the joystick number from 1, so position 1 gives "virtual
// joystick 2" in the tooltip.
TEST_F(OutOfTheWayTest, TheIconShowsTheVirtualJoystickFed) {
  RunProgram("", [&](MainWindow&) {
    ChooseVirtualJoystickAt(1);
    Events().MinimiseAsked();
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 2");
  });
}

// Hiding the window without an icon would leave nothing to click to bring it back, so a refused
// icon must leave the window visible and return false.
TEST_F(OutOfTheWayTest, WithoutAnIconTheMinimiseIsThePlainOne) {
  shell.refuseIcon = true;
  RunProgram("", [&](MainWindow& mainWindow) {
    EXPECT_FALSE(Events().MinimiseAsked()) << "the default minimise";
    EXPECT_TRUE(shell.visible);
    EXPECT_FALSE(mainWindow.Parts().tray.InTray());
  });
}

TEST_F(OutOfTheWayTest, TheIconMenusExitAsksAndEndsOnlyOnYes) {
  RunProgram("", [&](MainWindow&) {
    Events().MinimiseAsked();
    window.AnswerMessageBoxesWith(MessageAnswer::No);
    Events().CloseAsked();  // the icon menu's "E&xit"
    // After No the program stays as it was, still in the notification area.
    EXPECT_FALSE(host.Ended());
    EXPECT_TRUE(shell.iconShown);
    window.AnswerMessageBoxesWith(MessageAnswer::Yes);
    Events().CloseAsked();
    EXPECT_TRUE(host.Ended());
  });
  ASSERT_EQ(window.MessageBoxes().size(), 2u);
  EXPECT_EQ(window.MessageBoxes()[0].caption, "Confirm exit");
  EXPECT_FALSE(shell.iconShown) << "the icon goes with the window";
}

TEST_F(OutOfTheWayTest, AMinimisedStartComesUpHiddenAfterTheWholeInitialisation) {
  WriteSetUp(40);
  // The path is passed without quotes although its name has spaces: the whole tail is one file
  // name. The final argument, true, asks for the minimised start.
  RunProgram(
      path,
      [&](MainWindow& mainWindow) {
        EXPECT_TRUE(shell.startsHidden);
        EXPECT_FALSE(shell.visible);
        EXPECT_TRUE(shell.iconShown);
        EXPECT_EQ(mainWindow.Records().updateIntervalMs, 40)
            << "the settings file was loaded first";
        EXPECT_EQ(thread.starts, 1) << "sending: the load kept the start's worker";
        EXPECT_FALSE(thread.ran);
        Events().TrayIconActivated();
        EXPECT_TRUE(shell.visible);
      },
      true);
}

TEST_F(OutOfTheWayTest, APlainStartShowsTheWindowWithoutAnIcon) {
  RunProgram("", [&](MainWindow&) {
    EXPECT_FALSE(shell.startsHidden);
    EXPECT_FALSE(shell.iconShown);
  });
}

}  // namespace
}  // namespace zevra
