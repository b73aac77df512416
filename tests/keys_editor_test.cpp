// The "Keys and mouse" dialog's rules: a set-up's rows into the request and back unchanged, a row
// removed or added keeping the others' places, each bad value refused at the box that mends it,
// the hot-key box's key named; and in the running program, rows edited in a mode becoming its own
// and written by a save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/BehaviourEditor.h"
#include "app/keys/KeysEditor.h"
#include "mapping/GuidText.h"
#include "mapping/KeyText.h"
#include "mapping/Setup.h"
#include "support/AppFixture.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// The two lists run in parallel, and a row's controller number is a position in both: 0 is the
// stick, 1 the throttle, and 2 is past the end.
KeyControllers TwoControllers() {
  return KeyControllers{{"Stick", "Throttle"}, {TestGuid(1), TestGuid(2)}};
}

// Key row 1: the stick's button 3, Ctrl+F1; row 2: the throttle's Z axis above 70, pulse 50,
// a macro; row 5: hat 1 up, Space every 100 ms; mouse row 1: the stick's X axis, x 800; mouse
// row 3: the throttle's button 9, wheel down 4.
KeyRowTable Table() {
  KeyRowTable table;
  const KeyControllers controllers = TwoControllers();
  // The parse is checked here so that a mistyped source text fails in this helper and does not
  // turn up later as an unexplained difference between rows. The axis flag chooses what a text may
  // name: a motion needs a whole axis, while the other rows need something that is on or off.
  const auto source = [&](SlotRecord& row, bool axis, const std::string& text) {
    EXPECT_TRUE(ParseRowSourceText(text, axis, row)) << text;
  };
  const std::string stick = [] {
    char text[kGuidTextSize];
    GuidToText(TestGuid(1), text);
    return std::string(text);
  }();
  const std::string box = [] {
    char text[kGuidTextSize];
    GuidToText(TestGuid(2), text);
    return std::string(text);
  }();
  source(table.KeySource(0), false, stick + " button 3");
  EXPECT_TRUE(ParseKeySendsText("Ctrl+F1", table.keys[0].sends));
  // An axis zone acts as a button: the row counts as pressed while the axis is above 70 percent.
  // It can therefore have a behaviour such as a pulse.
  source(table.KeySource(1), false, box + " axis 2 above 70");
  table.KeySource(1).behaviour = ButtonBehaviour{BehaviourKind::Pulse, 50};
  EXPECT_TRUE(ParseKeySendsText("macro Ctrl+C 50 Ctrl+V", table.keys[1].sends));
  source(table.KeySource(4), false, stick + " hat 1 up");
  EXPECT_TRUE(ParseKeySendsText("Space", table.keys[4].sends));
  table.keys[4].repeatMs = 100;
  // The flag given to MouseSource agrees with the one for the parser: true for a motion fed by an
  // axis, false for a mouse button or wheel.
  source(table.MouseSource(0, true), true, stick + " axis 0");
  EXPECT_TRUE(ParseMouseMovesText("x 800", table.mice[0]));
  // The dialog has no box for the inversion. It is set so that the round trip can show whether
  // fields outside the request survive.
  table.MouseSource(0, true).response.invert = true;
  source(table.MouseSource(2, false), false, box + " button 9");
  EXPECT_TRUE(ParseMouseSendsText("wheel down 4", table.mice[2]));
  return table;
}

// Empty rows are compared too, so a row that moved to another place fails twice: where it is
// missing and where it turned up.
void ExpectSameRows(const KeyRowTable& a, const KeyRowTable& b) {
  for (int r = 0; r < kKeyRowCount; ++r) EXPECT_TRUE(SameKeyRow(a, b, r)) << "row " << r;
}

TEST(KeysEditor, ARequestOfTheRowsComesBackAsTheSameRowsEachInItsPlace) {
  const KeyRowTable table = Table();
  const KeysRequest request = KeysRequestOf(table, TwoControllers(), "Default");
  EXPECT_EQ(request.title, "Keys and mouse: Default");
  // The request lists just the rows in use, keys first and then mouse rows. The gaps in the table
  // (key rows 3 and 4, mouse row 2) are not in it, so each entry has to carry its own place.
  ASSERT_EQ(request.rows.size(), 5u);
  std::vector<std::string> lines;
  for (const KeyRowEntry& row : request.rows) lines.push_back(DescribeKeyRow(request, row));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Stick, Button 3: Ctrl+F1",
                       "Throttle, Z Axis above 70% (Pulse 50): macro Ctrl+C 50 Ctrl+V",
                       "Stick, Hat 1 Up: Space, every 100 ms",
                       "Stick, X Axis: mouse move along X, 800 pixels a second",
                       "Throttle, Button 9: mouse wheel down, 4 notches a second"}));
  for (const KeyRowEntry& row : request.rows) {
    EXPECT_EQ(KeyRowProblemOf(KeysRequest{request}, row).text, nullptr)
        << DescribeKeyRow(request, row);
  }
  // The target starts as a copy of the table because TakeKeyRows writes over existing rows.
  // Starting from an empty table would lose the inversion, which the request does not hold.
  KeyRowTable back = table;
  TakeKeyRows(request, TwoControllers(), back);
  ExpectSameRows(table, back);
  EXPECT_TRUE(back.MouseSource(0, true).response.invert) << "what the dialog does not show stays";
}

TEST(KeysEditor, ARemovedRowIsEmptiedAndAnAddedOneTakesTheFirstFreeRowOfItsKind) {
  KeyRowTable table = Table();
  KeysRequest request = KeysRequestOf(table, TwoControllers(), "Default");
  // The other entries move up in the list, yet they must go back to key rows 2 and 5. A place
  // taken from the position in the list would shift them.
  request.rows.erase(request.rows.begin());  // key row 1
  // A new entry has no place yet. With row 1 removed, key rows 2 and 5 are taken, so the first
  // free one is row 1 again.
  KeyRowEntry added;
  added.controller = 1;
  added.element = 7;
  added.sends = "Num5";
  request.rows.push_back(added);
  KeyRowEntry mouse;
  mouse.mouse = true;
  mouse.controller = 0;
  mouse.element = 3;
  mouse.mouseAction = kFirstMouseButtonAction + 1;  // right button
  request.rows.push_back(mouse);
  // The table still holds the old key row 1 at this point. TakeKeyRows has to clear rows that the
  // request no longer lists before it hands out free places, or "Num5" would land in row 3.
  TakeKeyRows(request, TwoControllers(), table);
  EXPECT_EQ(FormatKeySendsText(table.keys[0].sends), "Num5") << "row 1 was free again";
  EXPECT_EQ(table.KeySource(0).joyGuid, TestGuid(2));
  EXPECT_EQ(table.KeySource(0).element, 7);
  EXPECT_EQ(FormatKeySendsText(table.keys[1].sends), "macro Ctrl+C 50 Ctrl+V");
  EXPECT_EQ(FormatKeySendsText(table.keys[4].sends), "Space");
  EXPECT_TRUE(KeyRowEmpty(table, 2));
  EXPECT_EQ(FormatMouseSendsText(table.mice[1]), "right") << "mouse row 2, the first free";
  EXPECT_EQ(table.MouseSource(1).element, 3);
  EXPECT_EQ(FormatMouseSendsText(table.mice[2]), "wheel down 4");
}

// A row as typed in the dialog and the answer expected for it. A null text means the row is
// accepted, and then the field must be None; otherwise the field names the box to go back to. The
// description also becomes the test's name.
struct ProblemCase {
  const char* what;
  KeyRowEntry row;
  const char* text;
  KeyRowField at;
};

// A row that is valid by default, on the stick's button 3, so a case fails only for the one value
// it changes.
KeyRowEntry KeyEntry(const std::string& sends, const std::string& repeat = "") {
  KeyRowEntry row;
  row.controller = 0;
  row.element = 2;
  row.sends = sends;
  row.repeat = repeat;
  row.amount = "100";
  return row;
}

// Elements from kButtonChoiceCount on lie past the button choices and are axis zones, the kind of
// source for which the level is checked.
KeyRowEntry Zone(const std::string& level) {
  KeyRowEntry row = KeyEntry("A");
  row.element = kButtonChoiceCount + 3;
  row.level = level;
  return row;
}

// The kind is a position in the list of behaviours; the cases use 1 for toggle, 2 for pulse and 6
// for turbo. What the amount means depends on it: a time for a pulse, a rate for turbo, nothing
// for toggle.
KeyRowEntry Behaviour(int32_t kind, const std::string& amount) {
  KeyRowEntry row = KeyEntry("A");
  row.behaviour = kind;
  row.amount = amount;
  return row;
}

// The action decides how the element is read: as an axis for the motions 0 and 1, as a button
// choice for mouse buttons and the wheel. That is why element 40 is fine for action 2, while
// element 8 is refused for a motion.
KeyRowEntry Mouse(int32_t action, int32_t element, const std::string& speed) {
  KeyRowEntry row;
  row.mouse = true;
  row.controller = 1;
  row.mouseAction = action;
  row.element = element;
  row.speed = speed;
  return row;
}

KeyRowEntry NoController() {
  KeyRowEntry row = KeyEntry("A");
  // One past the two controllers in the list. The rest of the row is valid, so the controller is
  // the sole reason for a refusal.
  row.controller = 2;
  return row;
}

class KeyRowProblems : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(KeyRowProblems, AreRefusedWithTheirReasonAtTheBoxThatMendsThem) {
  // The request has no rows, so the limit on their number cannot be what refuses a case.
  KeysRequest request = KeysRequestOf(KeyRowTable{}, TwoControllers(), "Default");
  const KeyRowProblem problem = KeyRowProblemOf(request, GetParam().row);
  // An accepted row has no text to compare. The message prints the unexpected reason, and it is
  // built only on failure, when the pointer is not null.
  if (GetParam().text == nullptr) {
    EXPECT_EQ(problem.text, nullptr) << problem.text;
  } else {
    EXPECT_STREQ(problem.text, GetParam().text);
  }
  EXPECT_EQ(problem.at, GetParam().at);
}

// The cases sit on the edges: speed 20000 passes and 20001 fails, level 0 passes and 101 fails,
// axis 7 passes and 8 fails. "1e2" checks that a repeat is read as plain digits, and "toggle takes
// no amount" that a box without meaning for the chosen behaviour is not checked.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyRowProblems,
    ::testing::Values(
        ProblemCase{"chord", KeyEntry("ctrl+shift+f1"), nullptr, KeyRowField::None},
        ProblemCase{"lone modifier", KeyEntry("RAlt"), nullptr, KeyRowField::None},
        ProblemCase{"macro", KeyEntry("macro +Shift A 50 -Shift"), nullptr, KeyRowField::None},
        ProblemCase{"no controller", NoController(), kKeyRowControllerProblemText,
                    KeyRowField::Controller},
        ProblemCase{"nothing sent", KeyEntry(""), kKeyRowSendsProblemText, KeyRowField::Sends},
        ProblemCase{"unknown key", KeyEntry("Ctrl+Foo"), kKeyRowSendsProblemText,
                    KeyRowField::Sends},
        ProblemCase{"modifier last but not alone", KeyEntry("F1+Ctrl"), kKeyRowSendsProblemText,
                    KeyRowField::Sends},
        ProblemCase{"macro wait too long", KeyEntry("macro A 10001"), kKeyRowSendsProblemText,
                    KeyRowField::Sends},
        ProblemCase{"repeat too short", KeyEntry("A", "19"), kKeyRowRepeatProblemText,
                    KeyRowField::Repeat},
        ProblemCase{"repeat not a number", KeyEntry("A", "1e2"), kKeyRowRepeatProblemText,
                    KeyRowField::Repeat},
        ProblemCase{"zone level", Zone("101"), kKeyRowLevelProblemText, KeyRowField::Level},
        ProblemCase{"zone level fine", Zone("0"), nullptr, KeyRowField::None},
        ProblemCase{"pulse time", Behaviour(2, "5"), kBehaviourTimeText, KeyRowField::Amount},
        ProblemCase{"turbo rate", Behaviour(6, "31"), kBehaviourRateText, KeyRowField::Amount},
        ProblemCase{"toggle takes no amount", Behaviour(1, "x"), nullptr, KeyRowField::None},
        ProblemCase{"motion", Mouse(1, 7, "20000"), nullptr, KeyRowField::None},
        ProblemCase{"motion too fast", Mouse(0, 0, "20001"), kKeyRowMotionSpeedProblemText,
                    KeyRowField::Speed},
        ProblemCase{"motion without an axis", Mouse(0, 8, "800"), kKeyRowAxisProblemText,
                    KeyRowField::Element},
        ProblemCase{"button takes no speed", Mouse(2, 40, ""), nullptr, KeyRowField::None},
        ProblemCase{"wheel too fast", Mouse(7, 0, "101"), kKeyRowWheelSpeedProblemText,
                    KeyRowField::Speed},
        ProblemCase{"button without a source", Mouse(3, -1, ""), kKeyRowElementProblemText,
                    KeyRowField::Element}),
    [](const ::testing::TestParamInfo<ProblemCase>& info) {
      // Test names may hold only letters, digits and underscores, so "zone level" becomes
      // zone_level. Two descriptions that differ only in such characters would give the same name,
      // which the framework rejects.
      std::string name;
      for (const char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
      return name;
    });

TEST(KeysEditor, ARowPastTheLimitOfItsKindIsRefused) {
  KeysRequest request = KeysRequestOf(KeyRowTable{}, TwoControllers(), "Default");
  // The request is filled up to the limit, and the row being checked is not part of it, so it
  // would be one too many. The limits count per kind, which leaves room for a key row.
  for (int m = 0; m < kMaxMouseRows; ++m) request.rows.push_back(Mouse(2, 0, ""));
  EXPECT_STREQ(KeyRowProblemOf(request, Mouse(2, 1, "")).text, kKeyRowsFullProblemText);
  EXPECT_EQ(KeyRowProblemOf(request, KeyEntry("A")).text, nullptr) << "key rows have room";
}

TEST(KeysEditor, TheHotKeyBoxsKeyIsNamedWithItsModifiers) {
  EXPECT_EQ(HotKeyText(0x70, true, true, false, false), "Ctrl+Shift+F1");
  EXPECT_EQ(HotKeyText('A', false, false, true, false), "Alt+A");
  // Up is an extended key in the table, so the flag false finds no exact match and the other flag
  // has to be tried. The exact flag must come first, though: Enter and NumEnter both have vk 0x0D,
  // and it alone decides between them.
  EXPECT_EQ(HotKeyText(0x26, false, false, false, true), "Up");
  EXPECT_EQ(HotKeyText(0x26, false, false, false, false), "Up") << "the box's flag aside";
  EXPECT_EQ(HotKeyText(0x0D, false, false, false, true), "NumEnter");
  EXPECT_EQ(HotKeyText(0x0D, false, false, false, false), "Enter");
  // An unknown key gives an empty text, without an error.
  EXPECT_EQ(HotKeyText(0xFF, false, false, false, false), "") << "no name";
}

// Starts the program on a settings file in which mode 1, Combat, has no key rows of its own and so
// shows the one from Default.
class KeysProgramTest : public test::AppFixture {
 protected:
  // The file is written in the constructor because RunProgram is given its path in the test body.
  KeysProgramTest() {
    char stick[kGuidTextSize];
    GuidToText(TestGuid(1), stick);
    path = test::TestFilePath("keys-program");
    test::WriteWholeFile(path, std::string("[ZevraMix]\nVirtualJoyNumber=1\n[ZevraMix Modes]\n"
                                           "Mode1=Combat\nMode1Parent=0\n[ZevraMix Keys]\nKey1=") +
                                   stick + " button 3\nKey1Sends=Ctrl+F1\n");
  }
  std::string path;
};

TEST_F(KeysProgramTest, RowsEditedInAModeBecomeItsOwnAndASaveWritesThem) {
  // Stands in for the user's edits in the dialog. The assert leaves only this lambda, not the
  // test, but it does keep rows[0] from being read when the list is empty.
  fakes.keysDialog.choose = [](KeysRequest& request) {
    ASSERT_EQ(request.rows.size(), 1u) << "Combat inherits Default's row";
    request.rows[0].sends = "Ctrl+F2";
  };
  KeyRowEntry added = KeyEntry("Num5");
  added.controller = 1;
  // Two rows are offered: "Num5" is valid, and "Ctrl+Foo" has to be turned down with the field
  // Sends, so just one of them reaches the set-up.
  fakes.keysDialog.adds = {added, KeyEntry("Ctrl+Foo")};
  RunProgram(path, [&](MainWindow& mixer) {
    // The mode is chosen before the dialog opens, since the rows shown and changed are those of
    // the current mode.
    Events().ModeChosen(1);
    Events().MenuChosen(MenuCommand::Keys);
    EXPECT_EQ(fakes.keysDialog.shown.title, "Keys and mouse: Combat");
    ASSERT_EQ(fakes.keysDialog.refused.size(), 1u);
    EXPECT_EQ(fakes.keysDialog.refused[0].at, KeyRowField::Sends);
    const SetupRows& rows = mixer.Records().rows;
    EXPECT_EQ(FormatKeySendsText(rows.keys.keys[0].sends), "Ctrl+F1") << "Default untouched";
    // Editing an inherited row gives Combat its own copy and leaves the parent's alone. The added
    // row takes key row 2, the first one free.
    EXPECT_EQ(FormatKeySendsText(rows.KeysOf(1).keys[0].sends), "Ctrl+F2");
    EXPECT_EQ(FormatKeySendsText(rows.KeysOf(1).keys[1].sends), "Num5");
    // The running program's rows also refer to a controller by index, and the dialog's choice 1
    // has to arrive as that index.
    EXPECT_EQ(rows.KeysOf(1).KeySource(1).joyIndex, 1) << "bound to the throttle";
    EXPECT_TRUE(rows.keyModeRows.at(1).own[0]);

    const std::string saved = test::TestFilePath("keys-program-saved");
    // The file dialog's answer has to be in place before the save is asked for, because the save
    // takes its path from it.
    fileDialogs.answer = saved;
    Events().SaveAsked();
    const std::string text = test::ReadWholeFile(saved);
    EXPECT_NE(text.find("[ZevraMix Keys Mode 1]"), std::string::npos) << text;
    // Both rows are written under the mode's section, numbered from 1: places 0 and 1 become Key1
    // and Key2.
    EXPECT_NE(text.find("Key1Sends=Ctrl+F2"), std::string::npos) << text;
    EXPECT_NE(text.find("Key2Sends=Num5"), std::string::npos) << text;
  });
}

TEST_F(KeysProgramTest, CancelLeavesTheRowsAsTheyWere) {
  // The request is emptied and then cancelled, so the change would be plain to see if the program
  // took the rows without looking at the answer.
  fakes.keysDialog.choose = [](KeysRequest& request) { request.rows.clear(); };
  fakes.keysDialog.answerOk = false;
  RunProgram(path, [&](MainWindow& mixer) {
    Events().MenuChosen(MenuCommand::Keys);
    // Without this count the test would also pass if the menu command never opened the dialog.
    EXPECT_EQ(fakes.keysDialog.runs, 1);
    EXPECT_EQ(FormatKeySendsText(mixer.Records().rows.keys.keys[0].sends), "Ctrl+F1");
  });
}

}  // namespace
}  // namespace zevra
