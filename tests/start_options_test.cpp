// The command line's options: how a tail is read, and what each option does to a start.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/startup/StartOptions.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

// A command line tail and what parsing it must give. A virtual joystick of 0 means that none was
// named, and an empty unknown text that every option was understood.
struct OptionCase {
  const char* tail;
  bool minimised;
  int32_t virtualJoystick;
  bool usage;
  const char* unknown;
  const char* file;
};

class StartOptionsTest : public ::testing::TestWithParam<OptionCase> {};

// Non-fatal checks let one misread tail report all its wrong fields at once.
TEST_P(StartOptionsTest, ReadsTheOptionsThenTheSettingsFile) {
  const OptionCase& expected = GetParam();
  const StartOptions options = ParseStartOptions(expected.tail);
  EXPECT_EQ(options.minimised, expected.minimised);
  EXPECT_EQ(options.virtualJoystick, expected.virtualJoystick);
  EXPECT_EQ(options.usageRequested, expected.usage);
  EXPECT_EQ(options.unknownOption, expected.unknown);
  EXPECT_EQ(options.settingsFile, expected.file);
}

// The cases bound the number after /vj to 1 to 16: 0 and 17 are refused. A refused value is used
// up with its option, so "/vj 0 x.ini" reports "/vj 0", leaves the number at 0 and still finds
// x.ini. Of several unknown options the first is kept, as "/x /y x.ini" shows.
INSTANTIATE_TEST_SUITE_P(
    Tails, StartOptionsTest,
    ::testing::Values(
        // Without options, a tail is read as it always was.
        OptionCase{"", false, 0, false, "", ""},
        OptionCase{"C:\\sets\\flight.ini", false, 0, false, "", "C:\\sets\\flight.ini"},
        OptionCase{"\"C:\\A B\\x.ini\"", false, 0, false, "", "C:\\A B\\x.ini"},
        OptionCase{"C:\\A B\\x.ini", false, 0, false, "", "C:\\A B\\x.ini"},
        OptionCase{"plain with spaces ", false, 0, false, "", "plain with spaces "},
        // Options in any order and case, before the file.
        OptionCase{"/min", true, 0, false, "", ""},
        OptionCase{"/MIN /Vj 2 C:\\a.ini", true, 2, false, "", "C:\\a.ini"},
        OptionCase{"/vj 16 /min \"C:\\A B\\x.ini\"", true, 16, false, "", "C:\\A B\\x.ini"},
        OptionCase{"\t/vj\t3\tx.ini", false, 3, false, "", "x.ini"},
        // After a quoted file, options may follow it.
        OptionCase{"\"C:\\A B\\x.ini\" /min /vj 4", true, 4, false, "", "C:\\A B\\x.ini"},
        OptionCase{"\"x.ini\" other", false, 0, false, "other", "x.ini"},
        // After an unquoted file, the rest is its name, as before.
        OptionCase{"x.ini /min", false, 0, false, "", "x.ini /min"},
        // Help, and options not understood: the usage is shown, the rest still read.
        OptionCase{"/?", false, 0, true, "", ""},
        OptionCase{"/min /? x.ini", true, 0, true, "", "x.ini"},
        OptionCase{"/x /y x.ini", false, 0, false, "/x", "x.ini"},
        OptionCase{"/vj", false, 0, false, "/vj", ""},
        OptionCase{"/vj 0 x.ini", false, 0, false, "/vj 0", "x.ini"},
        OptionCase{"/vj 17", false, 0, false, "/vj 17", ""},
        OptionCase{"/vj two", false, 0, false, "/vj two", ""},
        OptionCase{"/vj -1", false, 0, false, "/vj -1", ""},
        OptionCase{"/minimum", false, 0, false, "/minimum", ""},
        // A file named like an option: quoted, or shaped as a path.
        OptionCase{"\"/min\"", false, 0, false, "", "/min"},
        OptionCase{"/tmp/a.ini", false, 0, false, "", "/tmp/a.ini"},
        OptionCase{"/min /vj 1 /a-b.ini", true, 1, false, "", "/a-b.ini"},
        OptionCase{"-min", false, 0, false, "", "-min"},
        OptionCase{"\"unclosed name", false, 0, false, "", "unclosed name"},
        OptionCase{"\"\"", false, 0, false, "", ""}));

// The page and the setup belong to the sheet option; the file is the ordinary settings file, which
// stays empty unless the tail names one besides them.
struct SheetCase {
  const char* tail;
  const char* page;
  const char* setup;
  const char* unknown;
  const char* file;
};

class SheetOptionTest : public ::testing::TestWithParam<SheetCase> {};

TEST_P(SheetOptionTest, TakesThePageAndTheSetupEachQuotedOrNot) {
  const SheetCase& expected = GetParam();
  const StartOptions options = ParseStartOptions(expected.tail);
  // Holds even for a bare "/sheet", so a caller must expect a request whose page and setup are
  // empty.
  EXPECT_TRUE(options.sheetRequested);
  EXPECT_EQ(options.sheetPage, expected.page);
  EXPECT_EQ(options.sheetSetup, expected.setup);
  EXPECT_EQ(options.unknownOption, expected.unknown);
  EXPECT_EQ(options.settingsFile, expected.file);
}

// An unquoted page or setup ends at a space or tab, unlike an unquoted settings file, which takes
// the rest of the tail. In "/sheet a.html b.ini c.ini" the first two words go to the sheet and
// c.ini becomes the settings file; options may still follow the two.
INSTANTIATE_TEST_SUITE_P(
    Tails, SheetOptionTest,
    ::testing::Values(SheetCase{"/sheet out.html Flight.ini", "out.html", "Flight.ini", "", ""},
                      SheetCase{"/Sheet \"C:\\My Sheets\\a.html\" \"C:\\A B\\x.ini\"",
                                "C:\\My Sheets\\a.html", "C:\\A B\\x.ini", "", ""},
                      SheetCase{"/min /sheet\tout.html\tx.ini /vj 2", "out.html", "x.ini", "", ""},
                      SheetCase{"/sheet", "", "", "", ""},
                      SheetCase{"/sheet out.html", "out.html", "", "", ""},
                      SheetCase{"/sheet \"unclosed", "unclosed", "", "", ""},
                      SheetCase{"/sheet a.html b.ini /x", "a.html", "b.ini", "/x", ""},
                      SheetCase{"/sheet a.html b.ini c.ini", "a.html", "b.ini", "", "c.ini"}));

TEST(SheetOption, IsAWordOfItsOwn) {
  const StartOptions options = ParseStartOptions("/sheets a b");
  EXPECT_FALSE(options.sheetRequested);
  EXPECT_EQ(options.unknownOption, "/sheets");
}

TEST(UsageText, NamesTheUnknownOptionFirst) {
  StartOptions options;
  // With no unknown option the usage stands alone, without an empty quoted name in front.
  EXPECT_EQ(UsageText(options), kUsageText);
  options.unknownOption = "/x";
  EXPECT_EQ(UsageText(options), std::string("Unknown option \"/x\".\n\n") + kUsageText);
}

class StartOptionsAppTest : public test::AppFixture {
 protected:
  StartOptionsAppTest() { path = test::TestFilePath("start options"); }
  // Removing the file in the destructor clears it even when a fatal check ends the test early. For
  // a test that wrote none, the failed removal is ignored.
  ~StartOptionsAppTest() override { std::remove(path.c_str()); }
  std::string path;
};

TEST_F(StartOptionsAppTest, HelpIsShownAloneAndTheWindowNeverOpens) {
  LogEverything();
  RunProgram("/? /min");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), std::string("ownerless box ") + kUsageText + " | ZevraMix | information");
  // The host's "run" entry would mean that the window's life had begun.
  for (const std::string& entry : log) EXPECT_NE(entry, "run");
}

TEST_F(StartOptionsAppTest, AnUnknownOptionShowsTheUsageThenStartsAsAsked) {
  LogEverything();
  test::WriteWholeFile(path, "[ZevraMix]\r\nUpdateInterval=40\r\n");
  // The checks inside the callback count only if it is called; this flag turns a window that never
  // opened into a failure.
  bool ran = false;
  RunProgram("/fast /min \"" + path + "\"", [&](MainWindow& mainWindow) {
    ran = true;
    // The value 40 can only be read if parsing went on past the unknown option to the quoted file.
    EXPECT_EQ(mainWindow.Records().updateIntervalMs, 40);
    EXPECT_TRUE(shell.startsHidden);
  });
  EXPECT_TRUE(ran);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "ownerless box Unknown option \"/fast\".\n\n" + std::string(kUsageText) +
                             " | ZevraMix | problem");
}

TEST_F(StartOptionsAppTest, TheNamedVirtualJoystickWinsOverTheFiles) {
  test::WriteWholeFile(path, "[ZevraMix]\r\nVirtualJoyNumber=1\r\n");
  // The path can go in unquoted because it comes last and the rest of the tail is its name. The
  // file asks for joystick 1 and the option for 2; the fixture's driver offers both, so no message
  // is due.
  RunProgram("/vj 2 " + path, [&](MainWindow& mainWindow) {
    EXPECT_EQ(mainWindow.Records().virtualJoysticks.number, 2);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 2");
  });
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(StartOptionsAppTest, AVirtualJoystickNotOnOfferIsSaidAndTheFirstOneFed) {
  // 5 is within the range the parser accepts, but the fixture's driver lists only joysticks 1 and
  // 2, so the refusal comes after parsing and the choice falls back to 1.
  RunProgram("/vj 5", [&](MainWindow& mainWindow) {
    EXPECT_EQ(mainWindow.Records().virtualJoysticks.number, 1);
  });
  ASSERT_EQ(window.MessageBoxes().size(), 1u);
  EXPECT_EQ(window.MessageBoxes()[0].text,
            "Virtual joystick 5 is not available; ZevraMix feeds virtual joystick 1.");
}

}  // namespace
}  // namespace zevra
