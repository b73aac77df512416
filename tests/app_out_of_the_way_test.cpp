// The program out of the way: a quoted settings file name on the command line, a settings file
// dropped on the window, the notification area while minimised, and a minimised start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

TEST_P(SettingsFileFromTailTest, LosesOnlyOnePairOfSurroundingQuotes) {
  EXPECT_EQ(SettingsFileFromTail(GetParam().tail), GetParam().file);
}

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
  ~OutOfTheWayTest() override { std::remove(path.c_str()); }
  void WriteSetUp(int interval) {
    test::WriteWholeFile(path, "[ZevraMix]\r\nUpdateInterval=" + std::to_string(interval) +
                                   "\r\nAxis2AxisIndex=3\r\n"
                                   "Axis2JoyGUID={6F1D2B62-D5A0-11CF-0000-000000000002}\r\n");
  }
  std::string path;
};

TEST_F(OutOfTheWayTest, AQuotedNameWithSpacesOnTheCommandLineIsLoaded) {
  WriteSetUp(40);
  RunProgram("\"" + path + "\"", [&](MixerDialog& dialog) {
    EXPECT_EQ(dialog.records.updateIntervalMs, 40);
    EXPECT_EQ(dialog.records.mapping.Slot(SlotKind::Axis, 1).joyIndex, 1);
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(OutOfTheWayTest, OneDroppedFileIsLoadedAndNamedInTheDialogs) {
  WriteSetUp(33);
  shell.drops = {{path}};
  RunProgram("", [&](MixerDialog& dialog) {
    EXPECT_TRUE(shell.acceptsDrops);
    host.Send(kWmDropFiles, 0);
    EXPECT_EQ(shell.finishedDrops, (std::vector<uintptr_t>{0}));
    EXPECT_EQ(dialog.records.updateIntervalMs, 33);
    EXPECT_EQ(dialog.records.mapping.Slot(SlotKind::Axis, 1).joyIndex, 1);
    host.Command(IDC_SAVE_INI, kBnClicked);
    ASSERT_EQ(fileDialogs.shown.size(), 1u);
    EXPECT_EQ(fileDialogs.shown[0].nameShown, path) << "as if chosen in a dialog";
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(OutOfTheWayTest, SeveralFilesAFolderOrNothingAreRefusedAndChangeNothing) {
  WriteSetUp(33);
  const std::string folder = test::TestFilePath("a folder");
  shell.folders = {folder};
  shell.drops = {{path, path}, {folder}, {}};
  RunProgram("", [&](MixerDialog& dialog) {
    for (uintptr_t drop = 0; drop < 3; ++drop) host.Send(kWmDropFiles, drop);
    EXPECT_EQ(shell.finishedDrops.size(), 3u) << "every drop is finished";
    EXPECT_EQ(dialog.records.updateIntervalMs, 25);
    EXPECT_EQ(dialog.parts.settings.SettingsFileName[0], '\0');
  });
  ASSERT_EQ(window.MessageBoxes().size(), 3u);
  for (const auto& box : window.MessageBoxes()) {
    EXPECT_EQ(box.text, kDropOneFileText);
    EXPECT_EQ(box.caption, "ZevraMix");
  }
}

TEST_F(OutOfTheWayTest, MinimisingHidesTheWindowBehindAnIconThatBringsItBack) {
  RunProgram("", [&](MixerDialog& dialog) {
    host.Command(IDC_VIRTUAL_JOYSTICK_LIST, kCbnSelChange);
    EXPECT_TRUE(host.Send(kWmSysCommand, kScMinimize).handled);
    EXPECT_FALSE(shell.visible);
    EXPECT_TRUE(shell.iconShown);
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 1");
    EXPECT_TRUE(thread.starts == 1 && !thread.ran) << "the worker keeps running";

    host.Send(WM_MIXER_TRAY, 1, kWmRButtonUp);
    EXPECT_EQ(shell.menus, 1);
    host.Send(WM_MIXER_TASKBAR_CREATED);
    EXPECT_EQ(shell.iconShows, 2) << "the icon comes back with the taskbar";
    host.Send(WM_MIXER_TRAY, 1, kWmLButtonDblClk);
    EXPECT_TRUE(shell.visible);
    EXPECT_FALSE(shell.iconShown);
    host.Send(WM_MIXER_TASKBAR_CREATED);
    EXPECT_EQ(shell.iconShows, 2) << "no icon while the window shows";

    host.Send(kWmSize, kSizeMinimized);  // minimised another way
    EXPECT_FALSE(shell.visible);
    host.Send(WM_MIXER_TRAY, 1, kNinKeySelect);  // Enter on the icon
    EXPECT_TRUE(shell.visible);
    host.Send(kWmSysCommand, kScMinimize);
    host.Command(kTrayShowCommand, 0);  // the menu's "&Show"
    EXPECT_TRUE(shell.visible);
    EXPECT_FALSE(dialog.InTray());
  });
}

TEST_F(OutOfTheWayTest, WithoutAnIconTheMinimiseIsThePlainOne) {
  shell.refuseIcon = true;
  RunProgram("", [&](MixerDialog&) {
    EXPECT_FALSE(host.Send(kWmSysCommand, kScMinimize).handled) << "the default minimise";
    EXPECT_TRUE(shell.visible);
  });
}

TEST_F(OutOfTheWayTest, TheIconMenusExitAsksAndEndsOnlyOnYes) {
  RunProgram("", [&](MixerDialog&) {
    host.Send(kWmSysCommand, kScMinimize);
    window.AnswerMessageBoxesWith(kIdNo);
    host.Command(kTrayExitCommand, 0);
    EXPECT_FALSE(host.Ended());
    window.AnswerMessageBoxesWith(kIdYes);
    host.Command(kTrayExitCommand, 0);
    EXPECT_TRUE(host.Ended());
  });
  ASSERT_EQ(window.MessageBoxes().size(), 2u);
  EXPECT_EQ(window.MessageBoxes()[0].caption, "Confirm exit");
  EXPECT_FALSE(shell.iconShown) << "the icon goes with the window";
}

TEST_F(OutOfTheWayTest, AMinimisedStartComesUpHiddenAfterTheWholeInitialisation) {
  WriteSetUp(40);
  RunProgram(
      path,
      [&](MixerDialog& dialog) {
        EXPECT_TRUE(shell.startsHidden);
        EXPECT_FALSE(shell.visible);
        EXPECT_TRUE(shell.iconShown);
        EXPECT_EQ(dialog.records.updateIntervalMs, 40) << "the settings file was loaded first";
        EXPECT_EQ(thread.starts, 2) << "sending: the start's worker, then the load's";
        host.Send(WM_MIXER_TRAY, 1, kWmLButtonDblClk);
        EXPECT_TRUE(shell.visible);
      },
      true);
}

TEST_F(OutOfTheWayTest, APlainStartShowsTheWindowWithoutAnIcon) {
  RunProgram("", [&](MixerDialog&) {
    EXPECT_FALSE(shell.startsHidden);
    EXPECT_FALSE(shell.iconShown);
  });
}

}  // namespace
}  // namespace zevra
