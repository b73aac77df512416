// The sheet of a set-up: which control does what in which mode, read from a set-up file with two
// controllers, a further joystick, modes, zones, hats, merges and behaviours; the page it makes
// (escaped, self-contained); "/sheet" on the command line and "Print sheet..." in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/sheet/PrintSheet.h"
#include "app/sheet/SheetHtml.h"
#include "app/sheet/SheetModel.h"
#include "support/AppFixture.h"
#include "support/SheetFixture.h"

namespace zevra {
namespace {

using test::FixtureText;
using test::kStick;

// A helper that returns a value can't use ASSERT_TRUE, which needs a void function. A set-up that
// fails to read is recorded as a failure here, and the test carries on with whatever was read.
Setup FixtureSetup() {
  zevra::Setup setup;
  EXPECT_TRUE(ReadSetup(IniDocument::FromBytes(FixtureText()), setup));
  return setup;
}

// A cell as one line of text: "=" for Default's lines again, "-" for nothing, else each line's
// words, its how in brackets and "^Parent" when inherited.
std::string CellText(const SheetCell& cell) {
  // The flag is tested before the lines, so a cell that repeats Default reads "=" whatever lines
  // it may also hold. Only a cell without the flag and without lines reads "-".
  if (cell.sameAsDefault) return "=";
  if (cell.lines.empty()) return "-";
  std::string text;
  for (const SheetLine& line : cell.lines) {
    // The separator goes in front of every line but the first, so two lines read "Button 5 (above
    // 90%); Virtual joystick 3: Y Axis" with nothing trailing.
    if (!text.empty()) text += "; ";
    text += line.what;
    if (!line.how.empty()) text += " (" + line.how + ")";
    if (!line.inheritedFrom.empty()) text += " ^" + line.inheritedFrom;
  }
  return text;
}

// Flattens the sections to one string a row, "title | row | cell | cell", in the order the model
// gives them. Comparing the whole vector therefore also catches a missing, extra or moved row and
// a wrong number of mode columns.
std::vector<std::string> Table(const std::vector<SheetSection>& sections) {
  std::vector<std::string> table;
  for (const SheetSection& section : sections) {
    for (const SheetRow& row : section.rows) {
      std::string line = section.title + " | " + row.name;
      for (const SheetCell& cell : row.cells) line += " | " + CellText(cell);
      table.push_back(line);
    }
  }
  return table;
}

// The fixture's stick carries this as its name. The model is expected to keep it raw, and only the
// page turns it into escaped text, so the model tests compare against it unescaped.
const std::string kScript = "<script>alert(1)</script>";

TEST(SheetModel, EachControlOfEachControllerSaysWhatItDoesInEachMode) {
  const Sheet sheet = BuildSheet(FixtureSetup(), "Flight", "2026-12-19");
  // Stops the test here if the count is wrong, since modes[2] below would otherwise read past the
  // end. The three modes are also the three cells of each row, Default first.
  ASSERT_EQ(sheet.modes.size(), 3u);
  EXPECT_EQ(sheet.modes[2].name, "Night & <Day>");
  EXPECT_EQ(sheet.modes[2].parent, "Combat");
  const std::string vj1 = "Virtual joystick 1: ";
  // A merge shows under both of its controls, each naming the other as its partner. Button 2 reads
  // "-" in the modes, not "=", because Combat feeds the virtual Button 2 from Button 3 instead:
  // the stick's Button 2 does something in Default and nothing there. Slider 1 feeds two things,
  // so its one cell holds two lines.
  EXPECT_EQ(
      Table(sheet.controllers),
      (std::vector<std::string>{
          kScript + " | X Axis | " + vj1 +
              "X Axis (inverted, dead zone 5% centre, 2% ends) | = | =",
          kScript + " | Z Rot | " + vj1 + "X Rot (difference with Throttle: Z Axis) | = | =",
          kScript + " | Button 1 | " + vj1 + "Button 1 | = | =",
          kScript + " | Button 2 | " + vj1 + "Button 2 (toggle) | - | -",
          kScript + " | Button 3 | - | " + vj1 + "Button 2 | " + vj1 + "Button 2 ^Combat",
          kScript + " | Hat 1 Up | " + vj1 + "Button 4 | = | =",
          "Throttle | Z Axis | " + vj1 + "X Rot (difference with " + kScript + ": Z Rot) | = | =",
          "Throttle | Slider 1 | " + vj1 +
              "Button 5 (above 90%); Virtual joystick 3: Y Axis | = | =",
          "Throttle | Button 2 | Virtual joystick 3: Button 1 | = | =",
          "Throttle | Button 4 | Mode: hold Combat | = | =",
      }));
  EXPECT_EQ(sheet.controllers[0].identity, std::string("USB 044F:0402, instance ") + kStick);
}

TEST(SheetModel, EachRowFedSaysWhereItComesFromInEachMode) {
  const Sheet sheet = BuildSheet(FixtureSetup(), "Flight", "");
  // The same bindings seen from the receiving side. Virtual Button 2 shows the change of source:
  // Button 2 with its toggle in Default, Button 3 in Combat, and Button 3 again in the third mode,
  // marked as inherited from its parent. A mode change counts as a thing fed and has its own
  // section.
  EXPECT_EQ(Table(sheet.fed),
            (std::vector<std::string>{
                "Virtual joystick 1 | X Axis | " + kScript +
                    ": X Axis (inverted, dead zone 5% centre, 2% ends) | = | =",
                "Virtual joystick 1 | X Rot | Throttle: Z Axis (difference with " + kScript +
                    ": Z Rot) | = | =",
                "Virtual joystick 1 | Button 1 | " + kScript + ": Button 1 | = | =",
                "Virtual joystick 1 | Button 2 | " + kScript + ": Button 2 (toggle) | " + kScript +
                    ": Button 3 | " + kScript + ": Button 3 ^Combat",
                "Virtual joystick 1 | Button 4 | " + kScript + ": Hat 1 Up | = | =",
                "Virtual joystick 1 | Button 5 | Throttle: Slider 1 (above 90%) | = | =",
                "Virtual joystick 3 | Y Axis | Throttle: Slider 1 | = | =",
                "Virtual joystick 3 | Button 1 | Throttle: Button 2 | = | =",
                "Mode changes | Change 1: hold Combat | Throttle: Button 4 | = | =",
            }));
}

// Key and mouse rows, and an axis row's tools: each of their controls says what it does, mode by
// mode, and each row fed says where it comes from.
constexpr char kKeysAndToolsFile[] =
    "[ZevraMix]\r\nVirtualJoyNumber=1\r\n"
    "Axis1AxisIndex=0\r\nAxis1JoyGUID={00000001-0000-0000-0000-000000000000}\r\n"
    "Axis7AxisIndex=2\r\nAxis7JoyGUID={00000001-0000-0000-0000-000000000000}\r\n"
    "[ZevraMix Sources]\r\n"
    "Axis1Trim={00000002-0000-0000-0000-000000000000} button 5, "
    "{00000002-0000-0000-0000-000000000000} button 6, 2, 20\r\n"
    "Axis3Buttons={00000002-0000-0000-0000-000000000000} hat 1 up, "
    "{00000002-0000-0000-0000-000000000000} hat 1 down, 50, low\r\n"
    "Axis7Split=lower\r\nAxis7Smooth=30\r\n"
    "[ZevraMix Modes]\r\nMode1=Combat\r\nMode1Parent=0\r\n"
    "[ZevraMix Keys]\r\n"
    "Key1={00000001-0000-0000-0000-000000000000} button 3\r\nKey1Sends=Ctrl+F1\r\n"
    "Key2={00000001-0000-0000-0000-000000000000} button 4\r\nKey2Sends=macro A 50 B\r\n"
    "Key2Behaviour=pulse 50\r\nKey2Repeat=100\r\n"
    "Mouse1={00000002-0000-0000-0000-000000000000} axis 1\r\nMouse1Moves=x 800\r\n"
    "Mouse2={00000002-0000-0000-0000-000000000000} button 9\r\nMouse2Sends=left\r\n"
    "[ZevraMix Keys Mode 1]\r\n"
    "Key1={00000001-0000-0000-0000-000000000000} button 3\r\nKey1Sends=Ctrl+F2\r\n"
    "[ZevraMix Devices]\r\n"
    "{00000001-0000-0000-0000-000000000000}={0402044F-0000-0000-0000-504944564944} Stick\r\n"
    "{00000002-0000-0000-0000-000000000000}={0404044F-0000-0000-0000-504944564944} Throttle\r\n";

TEST(SheetModel, KeyAndMouseRowsAndAxisToolsAreOnTheSheet) {
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(IniDocument::FromBytes(kKeysAndToolsFile), setup));
  const Sheet sheet = BuildSheet(setup, "Keys", "");
  const std::string vj1 = "Virtual joystick 1: ";
  // In the file's text buttons count from 1 but axes from 0, so "button 5" is Button 5 while "axis
  // 1" is Y Axis and AxisIndex=2 is Z Axis. A tool's numbers come out in words: the trim's "2, 20"
  // becomes 2% a press and 20% a second. The mode section sets only Key1, so Button 3 alone
  // differs in the second column and the other rows read "=".
  EXPECT_EQ(
      Table(sheet.controllers),
      (std::vector<std::string>{
          "Stick | X Axis | " + vj1 + "X Axis (trim 2% a press, 20% a second) | =",
          "Stick | Z Axis | " + vj1 + "Y Rot (lower half, smoothed 30 ms) | =",
          "Stick | Button 3 | Key: Ctrl+F1 | Key: Ctrl+F2",
          "Stick | Button 4 | Macro: A 50 B (pulse 50 ms, repeats every 100 ms) | =",
          "Throttle | Y Axis | Mouse: pointer along X (800 pixels a second at full "
          "deflection) | =",
          "Throttle | Button 5 | " + vj1 + "X Axis trim up (trim 2% a press, 20% a second) | =",
          "Throttle | Button 6 | " + vj1 + "X Axis trim down (trim 2% a press, 20% a second) | =",
          "Throttle | Button 9 | Mouse: left button | =",
          "Throttle | Hat 1 Up | " + vj1 +
              "Z Axis up (moved by buttons, 50% a second, from its low end) | =",
          "Throttle | Hat 1 Down | " + vj1 +
              "Z Axis down (moved by buttons, 50% a second, from its low end) | =",
      }));
  const std::vector<std::string> fed = Table(sheet.fed);
  // Looks for single rows instead of comparing the whole table, so the order and the rows not
  // asked for stay free here. The full list is printed if the first lookup fails.
  const auto has = [&](const std::string& line) {
    return std::find(fed.begin(), fed.end(), line) != fed.end();
  };
  EXPECT_TRUE(
      has("Keys and mouse | Key 1 | Stick: Button 3: Key: Ctrl+F1 | "
          "Stick: Button 3: Key: Ctrl+F2"))
      << ::testing::PrintToString(fed);
  EXPECT_TRUE(has("Keys and mouse | Mouse 2 | Throttle: Button 9: left button | ="));
  // Both buttons that move one axis share its cell, each with its direction, and the tool's
  // settings are repeated after each of them.
  EXPECT_TRUE(
      has("Virtual joystick 1 | Z Axis | Throttle: Hat 1 Up (up) (moved by buttons, 50% a "
          "second, from its low end); Throttle: Hat 1 Down (down) (moved by buttons, 50% a "
          "second, from its low end) | ="));
  // The drawing's arrays count from 0, so buttons[8] is Button 9. The label is a shorter form of
  // the cell's "Mouse: left button".
  EXPECT_EQ(sheet.controllers[1].drawing.buttons[8], "mouse left button");
}

TEST(SheetModel, TheDrawingLabelsTheControlsUsed) {
  const Sheet sheet = BuildSheet(FixtureSetup(), "Flight", "");
  const ControllerDrawing& stick = sheet.controllers[0].drawing;
  // Labels are shortened to "VJ1" and leave out how the control acts: X Axis loses its inversion
  // and dead zones here, and Button 2 its toggle. An axis nothing uses keeps an empty label.
  EXPECT_EQ(stick.axes[0], "VJ1 X Axis");
  EXPECT_EQ(stick.axes[1], "");
  EXPECT_EQ(stick.buttons[1], "VJ1 Button 2");
  EXPECT_EQ(stick.buttons[2], "VJ1 Button 2") << "bound in a mode only";
  EXPECT_EQ(stick.hats[0][0], "VJ1 Button 4");
  // The cell's "Mode: " prefix is dropped on the drawing.
  EXPECT_EQ(sheet.controllers[1].drawing.buttons[3], "hold Combat");
  // Index 6 is Slider 1, after the six axes X to Z Rot. It drives virtual Button 5 and the third
  // joystick's Y Axis; the label names the first and counts the rest, hence "+1".
  EXPECT_EQ(sheet.controllers[1].drawing.axes[6], "VJ1 Button 5 +1") << "and one thing more";
}

TEST(SheetModel, AControllerWithoutANameIsNamedByItsGuid) {
  zevra::Setup setup;
  // Only a GUID and an element are set, with no device name or product known. The title then falls
  // back to the GUID, and the identity starts at "instance" with no USB part. Element 3 counts
  // from 0 and is shown as Button 4.
  setup.mapping.Slot(SlotKind::Button, 0).joyGuid = test::TestGuid(7);
  setup.mapping.Slot(SlotKind::Button, 0).element = 3;
  const Sheet sheet = BuildSheet(setup, "x", "");
  ASSERT_EQ(sheet.controllers.size(), 1u);
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(sheet.controllers[0].title.rfind("Controller {", 0), 0u) << sheet.controllers[0].title;
  EXPECT_EQ(sheet.controllers[0].rows[0].name, "Button 4");
  EXPECT_EQ(sheet.controllers[0].identity.rfind("instance {", 0), 0u);
}

TEST(SheetModel, ASetupNamedByItsFile) {
  // Both kinds of slash end the folder part, and the extension is dropped in either letter case.
  // An empty path has no name to show and gets a fixed one.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Games\\Flight.ini", "Flight"},
      {"Flight", "Flight"},
      {"/tmp/a.b/Twin.INI", "Twin"},
      {"", "Unsaved set-up"}};
  for (const auto& [file, name] : cases) EXPECT_EQ(SetupNameOf(file), name) << file;
}

TEST(SheetHtml, EveryOutsideTextIsEscaped) {
  // Control characters become one space each. The bell before " nul" therefore leaves two spaces,
  // and the NUL before "x" leaves one. The NUL is added as a separate string because a C string
  // would end at it. Text beyond ASCII passes unchanged.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {kScript, "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"a & b", "a &amp; b"},
      {"say \"hi\" 'there'", "say &quot;hi&quot; &#39;there&#39;"},
      {std::string("bell\x07 nul", 9) + std::string(1, '\0') + "x", "bell  nul x"},
      {"Ünïcode", "Ünïcode"},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(EscapeHtml(text), escaped) << text;
}

TEST(SheetHtml, ThePageIsSelfContainedAndRunsNothing) {
  const std::string page = SheetHtml(BuildSheet(FixtureSetup(), "<b>Flight</b>", "2026-12-19"));
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  // These are the forms in which a page could load something or run a script, plus "<b>", which
  // would appear if the set-up's own name got through unescaped.
  for (const char* outside : {"<script", "http:", "https:", "src=", "url(", "@import", "<link",
                              "<b>", "onload=", "onerror="}) {
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
  }
  EXPECT_NE(page.find("<h1>&lt;b&gt;Flight&lt;/b&gt;</h1>"), std::string::npos);
  EXPECT_NE(page.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>"), std::string::npos);
  EXPECT_NE(page.find("<th scope=\"col\">Night &amp; &lt;Day&gt;</th>"), std::string::npos);
  EXPECT_NE(page.find("2026-12-19"), std::string::npos);
  // A section and a drawing for each controller, a section for each thing fed.
  const auto count = [&page](const std::string& what) {
    size_t n = 0;
    for (size_t at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
  };
  // Two controllers give two sections and two drawings. The three fed sections are virtual
  // joysticks 1 and 3 and the mode changes.
  EXPECT_EQ(count("<section class=\"controller\">"), 2u);
  EXPECT_EQ(count("<svg "), 2u);
  EXPECT_EQ(count("<section class=\"fed\">"), 3u);
  EXPECT_EQ(count("<tr>"), count("</tr>"));
  // Searched without the closing bracket because cells carry a class attribute; "<tr>" above is
  // searched whole because rows carry none. An attribute added to rows would need that search
  // changed.
  EXPECT_EQ(count("<td"), count("</td>"));
  EXPECT_EQ(count("<text "), count("</text>"));
  // Each mode's cell: Default's lines again said so, a difference marked.
  EXPECT_NE(page.find("<td class=\"same\">as Default</td>"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"set differs\">"), std::string::npos);
  EXPECT_NE(page.find("inherited from Combat"), std::string::npos);
}

TEST(SheetHtml, ASetupWithoutModesHasOneColumnAndNoMarks) {
  zevra::Setup setup;
  setup.mapping.Slot(SlotKind::Axis, 0).joyGuid = test::TestGuid(7);
  setup.mapping.Slot(SlotKind::Axis, 0).element = 1;
  const std::string page = SheetHtml(BuildSheet(setup, "One", ""));
  // The header row must close straight after Default, which proves there is no further column.
  EXPECT_NE(page.find("<th scope=\"col\">Control</th><th scope=\"col\">Default</th></tr>"),
            std::string::npos);
  // The closing quote limits the search to a class attribute, so the bare word elsewhere on the
  // page, as in a style rule, would not count.
  EXPECT_EQ(page.find("differs\""), std::string::npos);
  EXPECT_EQ(page.find("as Default</td>"), std::string::npos);
}

TEST(PrintSheet, ThePageGoesBesideTheSetupOrInTheProgramsFolder) {
  // A dot in a folder's name is not taken for an extension. For "Odd.HTML" the plain result
  // "Odd.html" would be the same file where letter case is ignored, and the page would overwrite
  // its set-up, so a second ".html" is added. The program's folder is used only when the set-up
  // has no file.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\Games\\Flight.ini", "C:\\Games\\Flight.html"},
      {"C:\\Games.v2\\Flight", "C:\\Games.v2\\Flight.html"},
      {"Twin.INI", "Twin.html"},
      {"C:\\Games\\Odd.HTML", "C:\\Games\\Odd.html.html"},
      {"", "C:\\Own\\Unsaved set-up.html"}};
  for (const auto& [file, page] : cases) EXPECT_EQ(SheetPathFor(file, "C:\\Own"), page) << file;
  EXPECT_EQ(SheetPathFor("", ""), "") << "nowhere to write it";
}

class SheetCommandTest : public test::AppFixture {
 protected:
  // The set-ups are real files on disk, while the pages go to the fake platform's map. Each stream
  // is a temporary that closes at the end of its statement, so the file is complete before a test
  // reads it. Binary mode keeps the "\r\n" as written.
  SheetCommandTest() {
    std::ofstream(setupPath, std::ios::binary) << FixtureText();
    std::ofstream(notSetupPath, std::ios::binary) << "not a set-up\r\n";
  }
  ~SheetCommandTest() override {
    std::remove(setupPath.c_str());
    std::remove(notSetupPath.c_str());
  }

  // Starts a new app for each command line. InitInstance must return false, which means the
  // program ends without entering its message loop, and the exit code then carries the result.
  int Run(const std::string& tail) {
    MixerApp app(platform, "ZevraMix", tail);
    EXPECT_FALSE(app.InitInstance());
    return app.ExitCode();
  }

  // Declared last, but still initialised before the constructor's body runs, which needs both
  // paths.
  const std::string setupPath = testing::TempDir() + "sheet_test_Flight.ini";
  const std::string notSetupPath = testing::TempDir() + "sheet_test_other.txt";
};

TEST_F(SheetCommandTest, WritesThePageAndEndsWithoutAWindow) {
  LogEverything();
  EXPECT_EQ(Run("/sheet \"C:\\Sheets\\Flight sheet.html\" \"" + setupPath + "\""), 0);
  // Checked before the lookup below, because operator[] on the map would insert an empty page for
  // a missing name.
  ASSERT_EQ(fakes.pages.files.count("C:\\Sheets\\Flight sheet.html"), 1u);
  const std::string& page = fakes.pages.files["C:\\Sheets\\Flight sheet.html"];
  EXPECT_NE(page.find("<h1>sheet_test_Flight</h1>"), std::string::npos);
  EXPECT_NE(page.find("Virtual joystick 3"), std::string::npos);
  EXPECT_EQ(fakes.console.said, "");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // log.
  EXPECT_TRUE(log.empty()) << "no window: " << log.front();
  EXPECT_TRUE(fakes.shell.openedPages.empty());
}

TEST_F(SheetCommandTest, WhatCannotBeDoneEndsWithOneAndItsReason) {
  fakes.pages.failing.insert("locked.html");
  const std::string needs = kSheetNeedsFilesText;
  // The option is matched in any letter case, and an empty quoted set-up counts as none given. The
  // check against replacing a set-up comes before the reading: "A.TXT" does not exist, yet the
  // answer is that "a.txt" would replace it, the two names being compared without regard to case.
  // Files given in the wrong order are caught by the same check.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/sheet", needs},
      {"/sheet out.html", needs},
      {"/SHEET out.html \"\"", needs},
      {"/sheet out.html no-such-setup.ini", "Cannot read the set-up \"no-such-setup.ini\"."},
      {"/sheet out.html " + notSetupPath, "Cannot read the set-up \"" + notSetupPath + "\"."},
      {"/sheet locked.html " + setupPath, "Cannot write the sheet \"locked.html\"."},
      {"/sheet " + setupPath + " out.html",
       "The sheet \"" + setupPath +
           "\" would replace a set-up file, so nothing is written: ZevraMix /sheet OUT.html "
           "SETUP.ini"},
      {"/sheet a.txt A.TXT",
       "The sheet \"a.txt\" would replace a set-up file, so nothing is "
       "written: ZevraMix /sheet OUT.html SETUP.ini"},
      {"/sheet out.html " + setupPath + " /fast", "Unknown option \"/fast\". " + needs},
      {"/sheet out.html \"" + setupPath + "\" more.ini",
       "/sheet takes two files; \"more.ini\" is one too many."},
  };
  for (const auto& [tail, said] : cases) {
    // Cleared for each case, so the comparison sees the text of one run only and fails if a run
    // says more than its one reason.
    fakes.console.said.clear();
    EXPECT_EQ(Run(tail), 1) << tail;
    EXPECT_EQ(fakes.console.said, said + "\n") << tail;
  }
  // Checked once after the loop, so it covers every refusal: none of them may leave a page behind.
  EXPECT_TRUE(fakes.pages.files.empty()) << fakes.pages.files.begin()->first;
  // The set-up named first is still a set-up.
  zevra::Setup setup;
  EXPECT_TRUE(ReadSetup(settingsStore, setupPath.c_str(), setup));
}

TEST_F(SheetCommandTest, TheUsageListsIt) {
  EXPECT_NE(std::string(kUsageText).find("ZevraMix /sheet OUT.html SETUP.ini"), std::string::npos);
}

// Adds nothing to its base; it gives the window's tests their own suite name while they share the
// set-up files and the fakes.
class PrintSheetTest : public SheetCommandTest {};

TEST_F(PrintSheetTest, ThePageOfTheSetupInTheWindowIsWrittenBesideItsFileAndOpened) {
  // The command line names the set-up to open, and the callback acts as the user while the window
  // is up. The checks follow once the program has ended.
  RunProgram("\"" + setupPath + "\"",
             [&](MainWindow&) { Events().MenuChosen(MenuCommand::PrintSheet); });
  const std::string page = testing::TempDir() + "sheet_test_Flight.html";
  ASSERT_EQ(fakes.pages.files.count(page), 1u);
  EXPECT_NE(fakes.pages.files[page].find("Throttle"), std::string::npos);
  EXPECT_NE(fakes.pages.files[page].find("2026-12-19"), std::string::npos);
  EXPECT_EQ(fakes.shell.openedPages, std::vector<std::string>{page});
  EXPECT_TRUE(window.MessageBoxes().empty());
}

TEST_F(PrintSheetTest, ASetupNeverSavedGoesToTheProgramsOwnFolder) {
  RunProgram("", [&](MainWindow& mixer) {
    // Binds the X Axis row to the first controller's element 1, counted from 0, which is why the
    // page is searched for "Stick: Y Axis".
    BindSlot(mixer.Parts().choices, SlotIdOf(SlotKind::Axis, 0), 0, 1);
    Events().MenuChosen(MenuCommand::PrintSheet);
  });
  const std::string page = fakes.pages.ownFolder + "\\Unsaved set-up.html";
  ASSERT_EQ(fakes.pages.files.count(page), 1u);
  EXPECT_NE(fakes.pages.files[page].find("<h2>Stick</h2>"), std::string::npos);
  EXPECT_NE(fakes.pages.files[page].find("Stick: Y Axis"), std::string::npos);
  EXPECT_EQ(fakes.shell.openedPages, std::vector<std::string>{page});
}

TEST_F(PrintSheetTest, APageNotWrittenIsSaidAndNotOpened) {
  // Makes the write fail for exactly the path an unsaved set-up gets, so the name here must match
  // the one the program builds.
  fakes.pages.failing.insert(fakes.pages.ownFolder + "\\Unsaved set-up.html");
  RunProgram("", [&](MainWindow&) { Events().MenuChosen(MenuCommand::PrintSheet); });
  EXPECT_TRUE(fakes.shell.openedPages.empty());
  ASSERT_EQ(window.MessageBoxes().size(), 1u);
  EXPECT_EQ(window.MessageBoxes()[0].text,
            "Cannot write the sheet \"" + fakes.pages.ownFolder + "\\Unsaved set-up.html\".");
}

TEST_F(PrintSheetTest, APageNoProgramOpensIsSaidWithWhereItIs) {
  // Here the write succeeds and only the opening is refused, so the message must tell the user
  // where the page lies. Just the start of the text is compared; what follows the path is left
  // free.
  fakes.shell.refusePages = true;
  RunProgram("", [&](MainWindow&) { Events().MenuChosen(MenuCommand::PrintSheet); });
  ASSERT_EQ(window.MessageBoxes().size(), 1u);
  EXPECT_NE(window.MessageBoxes()[0].text.find("The sheet is written to \"" +
                                               fakes.pages.ownFolder + "\\Unsaved set-up.html\""),
            std::string::npos);
}

}  // namespace
}  // namespace zevra
