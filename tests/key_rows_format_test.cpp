// The key and mouse rows in the settings file: the key table (every name to its virtual key, scan
// code and extended flag), the texts of what a row sends, the keys section and the modes' key
// sections read and written, bad lines said by name while the rest loads, and what a save keeps.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/KeyNames.h"
#include "mapping/KeySetup.h"
#include "mapping/KeyText.h"
#include "mapping/Setup.h"
#include "support/FakeDirectInput.h"

namespace zevra {
namespace {

using test::TestGuid;

// GuidToText fills a caller's buffer, and returning it as std::string copies the characters out
// before the local array dies. The tests can then join the result with + when they build file
// texts.
std::string GuidText(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// The codes one key name has to give. The extended flag is part of the key's identity, not a
// detail: PageUp and Num9 share scan code 0x49, and Enter and NumEnter share both vk 0x0D and scan
// 0x1C, so the flag alone tells those apart.
struct KeyCase {
  const char* name;
  uint8_t vk;
  uint8_t scan;
  bool extended;
};

// The lower-case "q" has to find the key with vk 0x51, so the lookup ignores case. "Escape" is a
// second name that must lead to the same codes as "Esc".
TEST(KeyNames, GiveEachKeyItsVirtualKeyScanCodeAndExtendedFlag) {
  const KeyCase cases[] = {
      {"A", 0x41, 0x1E, false},
      {"Z", 0x5A, 0x2C, false},
      {"q", 0x51, 0x10, false},
      {"0", 0x30, 0x0B, false},
      {"1", 0x31, 0x02, false},
      {"9", 0x39, 0x0A, false},
      {"F1", 0x70, 0x3B, false},
      {"F10", 0x79, 0x44, false},
      {"F11", 0x7A, 0x57, false},
      {"F12", 0x7B, 0x58, false},
      {"F13", 0x7C, 0x64, false},
      {"F24", 0x87, 0x76, false},
      {"Up", 0x26, 0x48, true},
      {"Down", 0x28, 0x50, true},
      {"Left", 0x25, 0x4B, true},
      {"Right", 0x27, 0x4D, true},
      {"Space", 0x20, 0x39, false},
      {"Enter", 0x0D, 0x1C, false},
      {"Esc", 0x1B, 0x01, false},
      {"Tab", 0x09, 0x0F, false},
      {"Backspace", 0x08, 0x0E, false},
      {"Insert", 0x2D, 0x52, true},
      {"Delete", 0x2E, 0x53, true},
      {"Home", 0x24, 0x47, true},
      {"End", 0x23, 0x4F, true},
      {"PageUp", 0x21, 0x49, true},
      {"PageDown", 0x22, 0x51, true},
      {"Num0", 0x60, 0x52, false},
      {"Num5", 0x65, 0x4C, false},
      {"Num9", 0x69, 0x49, false},
      {"Num+", 0x6B, 0x4E, false},
      {"Num-", 0x6D, 0x4A, false},
      {"Num*", 0x6A, 0x37, false},
      {"Num/", 0x6F, 0x35, true},
      {"NumEnter", 0x0D, 0x1C, true},
      {"NumDel", 0x6E, 0x53, false},
      {"Ctrl", 0xA2, 0x1D, false},
      {"Shift", 0xA0, 0x2A, false},
      {"Alt", 0xA4, 0x38, false},
      {"Win", 0x5B, 0x5B, true},
      {"RCtrl", 0xA3, 0x1D, true},
      {"RShift", 0xA1, 0x36, false},
      {"RAlt", 0xA5, 0x38, true},
      {"Minus", 0xBD, 0x0C, false},
      {"Equals", 0xBB, 0x0D, false},
      {"LeftBracket", 0xDB, 0x1A, false},
      {"RightBracket", 0xDD, 0x1B, false},
      {"Backslash", 0xDC, 0x2B, false},
      {"Semicolon", 0xBA, 0x27, false},
      {"Quote", 0xDE, 0x28, false},
      {"Backquote", 0xC0, 0x29, false},
      {"Comma", 0xBC, 0x33, false},
      {"Period", 0xBE, 0x34, false},
      {"Slash", 0xBF, 0x35, false},
      {"PrintScreen", 0x2C, 0x37, true},
      {"Escape", 0x1B, 0x01, false},
  };
  for (const KeyCase& c : cases) {
    // The assert ends the test on an unknown name, because the checks after it read through the
    // pointer.
    const KeyName* key = FindKeyName(c.name);
    ASSERT_NE(key, nullptr) << c.name;
    EXPECT_EQ(key->code.vk, c.vk) << c.name;
    EXPECT_EQ(key->code.scan, c.scan) << c.name;
    EXPECT_EQ(key->code.extended, c.extended) << c.name;
  }
  // A name that merely starts like a key, a number past F24 and the empty text must give null, not
  // the nearest match. The row parsers rely on that to refuse a text.
  EXPECT_EQ(FindKeyName("Num"), nullptr);
  EXPECT_EQ(FindKeyName("F25"), nullptr);
  EXPECT_EQ(FindKeyName(""), nullptr);
}

// Uniqueness is judged on the pair of vk and extended flag, since vk alone would report Enter and
// NumEnter as a clash. It also means that a second name such as "Escape" cannot be an entry of its
// own in KeyNames(): it would repeat the pair {0x1B, false} of "Esc".
TEST(KeyNames, NameEveryKeyOnceAndEveryLetterDigitAndFunctionKey) {
  std::set<std::pair<int, bool>> codes;
  std::set<std::string> names;
  for (const KeyName& key : KeyNames()) {
    // insert().second is false when the value was in the set already, so a repeated code or name
    // fails here and prints the key's name.
    EXPECT_TRUE(codes.insert({key.code.vk, key.code.extended}).second) << key.name;
    EXPECT_TRUE(names.insert(key.name).second) << key.name;
    EXPECT_NE(key.code.scan, 0) << key.name;
    // This compares addresses, not contents: FindKeyCode has to return the entry of the very table
    // that KeyNames() walks. Returning the table by value from KeyNames() would break it even with
    // equal entries.
    EXPECT_EQ(FindKeyCode(key.code.vk, key.code.extended), &key) << key.name;
  }
  for (char c = 'A'; c <= 'Z'; ++c) EXPECT_NE(FindKeyName(std::string(1, c)), nullptr) << c;
  for (int n = 1; n <= 24; ++n) EXPECT_NE(FindKeyName("F" + std::to_string(n)), nullptr) << n;
  for (int n = 0; n <= 9; ++n) {
    EXPECT_NE(FindKeyName(std::to_string(n)), nullptr) << n;
    EXPECT_NE(FindKeyName("Num" + std::to_string(n)), nullptr) << n;
  }
}

// The left text is what a user may type, the right one what a save writes. Parsing restores the
// table's own spelling of names, drops outer spaces and keeps the order of the keys.
TEST(KeyText, ReadsChordsAndMacrosAndWritesThemAsTheFileHasThem) {
  // A plus sign both joins keys and ends the name "Num+", so "Ctrl+Num+" has to split into Ctrl
  // and Num+, not into three parts with an empty last one. In a macro a leading + or - presses or
  // releases, which makes "+Num+" a press of Num+.
  const std::pair<const char*, const char*> cases[] = {
      {"Ctrl+F1", "Ctrl+F1"},
      {"ctrl+shift+f1", "Ctrl+Shift+F1"},
      {"Up", "Up"},
      {"RAlt", "RAlt"},
      {"Num+", "Num+"},
      {"Ctrl+Num+", "Ctrl+Num+"},
      {"Shift+Num-", "Shift+Num-"},
      {"  Num5 ", "Num5"},
      {"macro A 50 B", "macro A 50 B"},
      {"MACRO Ctrl+C 50 Ctrl+V", "macro Ctrl+C 50 Ctrl+V"},
      {"macro +Shift A -Shift", "macro +Shift A -Shift"},
      {"macro +Num+ -Num+", "macro +Num+ -Num+"},
      {"macro 10000 1", "macro 10000 1"},
  };
  for (const auto& [text, written] : cases) {
    KeySends sends;
    ASSERT_TRUE(ParseKeySendsText(text, sends)) << text;
    EXPECT_EQ(FormatKeySendsText(sends), written) << text;
  }
  // Traced: "Ctrl+C" becomes one Tap whose chord holds 2 keys, "50" a Wait of 50 ms, and "+Shift"
  // a Press that leaves the key down. In a macro a bare number is a wait, although "1" or "5"
  // outside of one names a digit key.
  KeySends macro;
  ASSERT_TRUE(ParseKeySendsText("macro Ctrl+C 50 +Shift", macro));
  ASSERT_EQ(macro.macro.size(), 3u);
  EXPECT_EQ(macro.macro[0].kind, MacroStepKind::Tap);
  EXPECT_EQ(macro.macro[0].chord.count, 2);
  EXPECT_EQ(macro.macro[1].kind, MacroStepKind::Wait);
  EXPECT_EQ(macro.macro[1].ms, 50);
  EXPECT_EQ(macro.macro[2].kind, MacroStepKind::Press);
}

TEST(KeyText, RefusesWhatIsNoKeyOrMacroAndLeavesTheRowAsItWas) {
  // Several of these are close to valid texts. "F1+Ctrl" fails because a modifier follows the main
  // key, while a lone modifier such as "RAlt" is accepted; "macro 0" and "macro 10001" lie just
  // outside the waits of 1 to 10000 ms.
  const char* refused[] = {
      "",
      "Ctrl+",
      "+",
      "A+B",
      "F1+Ctrl",
      "Ctrl+Ctrl+A",
      "Ctrl+Shift+Alt+Win+RAlt+A",
      "Hyper",
      "Ctrl F1",
      "macro",
      "macro 0",
      "macro 10001",
      "macro A 5x",
      "macro +",
      "macro -Nothing",
      "macro A+B",
  };
  // One step past the 32 a macro takes.
  std::string tooLong = "macro";
  // The steps are the numbers 1 to 33, all of them valid waits, so the count is the one thing that
  // can get this text refused.
  for (int step = 1; step <= kMaxMacroSteps + 1; ++step) tooLong += " " + std::to_string(step);
  std::vector<std::string> texts(std::begin(refused), std::end(refused));
  texts.push_back(tooLong);
  for (const std::string& text : texts) {
    KeySends sends;
    // The row starts out as "Space" in each round, so a parser that writes part of its result
    // before it finds the fault is caught when the row is formatted again below.
    ASSERT_TRUE(ParseKeySendsText("Space", sends));
    EXPECT_FALSE(ParseKeySendsText(text, sends)) << text;
    EXPECT_EQ(FormatKeySendsText(sends), "Space") << text;
  }
}

TEST(KeyText, ReadsMouseRowsAndRepeats) {
  // One row is reused for all the texts. After "x 800" it still holds a motion, so parsing "left"
  // has to replace the action, and the formatted text must not show a speed left over from before.
  MouseRow row;
  ASSERT_TRUE(ParseMouseMovesText("x 800", row));
  EXPECT_EQ(row.action, MouseAction::MoveX);
  EXPECT_EQ(row.speed, 800);
  EXPECT_EQ(FormatMouseMovesText(row), "x 800");
  EXPECT_FALSE(ParseMouseMovesText("z 800", row));
  // Zero and 20001 are the first values outside the speeds of a motion; the row editor's tests
  // accept 20000.
  EXPECT_FALSE(ParseMouseMovesText("y 0", row));
  EXPECT_FALSE(ParseMouseMovesText("y 20001", row));
  for (const char* text : {"left", "right", "middle", "x1", "x2", "wheel up 10", "wheel down 1"}) {
    ASSERT_TRUE(ParseMouseSendsText(text, row)) << text;
    EXPECT_EQ(FormatMouseSendsText(row), text);
  }
  // A wheel needs both a direction and a speed above zero, and a button takes no further word.
  for (const char* text : {"wheel up", "wheel up 0", "wheel sideways 3", "x3", "left right"}) {
    EXPECT_FALSE(ParseMouseSendsText(text, row)) << text;
  }
  int32_t ms = 0;
  // The refused 19 and 5001 keep the accepted repeat times within 20 to 5000 ms.
  EXPECT_TRUE(ParseRepeatText("100", ms));
  EXPECT_EQ(ms, 100);
  EXPECT_FALSE(ParseRepeatText("19", ms));
  EXPECT_FALSE(ParseRepeatText("5001", ms));
  EXPECT_FALSE(ParseRepeatText("-100", ms));
}

// The issue's own example, with a mode.
std::string ExampleFile(const Guid& stick) {
  // Numbering in the file is mixed: key rows, buttons and hats count from 1, axes from 0. "button
  // 3" is therefore element 2 in memory, while "axis 0" stays element 0. The mode's section
  // restates Key2 and empties Key3; Key1 and Key4 are left out there, so the mode inherits them.
  const std::string g = GuidText(stick);
  return "[ZevraMix]\nVirtualJoyNumber=1\n"
         "[ZevraMix Modes]\nMode1=Landing\nMode1Parent=0\nChange1=hold 1 " +
         g +
         " button 12\n"
         "[ZevraMix Keys]\n"
         "Key1=" +
         g +
         " button 3\nKey1Sends=Ctrl+F1\n"
         "Key2=" +
         g +
         " hat 1 up\nKey2Sends=Up\nKey2Behaviour=pulse 50\n"
         "Key3=" +
         g +
         " button 7\nKey3Sends=macro A 50 B\n"
         "Key4=" +
         g +
         " button 8\nKey4Sends=Space\nKey4Repeat=100\n"
         "Mouse1=" +
         g +
         " axis 0\nMouse1Moves=x 800\nMouse1Deadzone=5,2\n"
         "Mouse2=" +
         g +
         " button 9\nMouse2Sends=left\n"
         "[ZevraMix Keys Mode 1]\nKey2=" +
         g + " hat 1 down\nKey2Sends=Down\nKey3=none\n";
}

TEST(KeySetup, ReadsTheKeysSectionAndEachModesOwnRows) {
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(IniDocument(ExampleFile(TestGuid(1))), setup, &problems));
  // The message is built only when the check fails, so front() is not called on an empty vector.
  EXPECT_TRUE(problems.empty()) << problems.front();
  const KeyRowTable& keys = setup.keys;
  EXPECT_EQ(keys.KeySource(0).joyGuid, TestGuid(1));
  EXPECT_EQ(keys.KeySource(0).element, 2);
  EXPECT_EQ(FormatKeySendsText(keys.keys[0].sends), "Ctrl+F1");
  // Hat directions share the element number with the buttons, and HatChoice turns hat index 0 (hat
  // 1 in the file) and a direction into that number.
  EXPECT_EQ(keys.KeySource(1).element, HatChoice(0, HatDirection::Up));
  EXPECT_EQ(keys.KeySource(1).behaviour, (ButtonBehaviour{BehaviourKind::Pulse, 50}));
  EXPECT_TRUE(keys.keys[2].sends.IsMacro());
  EXPECT_EQ(keys.keys[3].repeatMs, 100);
  EXPECT_EQ(keys.mice[0].action, MouseAction::MoveX);
  EXPECT_EQ(keys.MouseSource(0).kind, SlotKind::Axis);
  EXPECT_EQ(keys.MouseSource(0).element, 0);
  EXPECT_TRUE(keys.MouseSource(0).response.HasDeadzone());
  EXPECT_EQ(keys.mice[1].action, MouseAction::Button);
  EXPECT_EQ(keys.MouseSource(1).kind, SlotKind::Button);
  EXPECT_EQ(keys.MouseSource(1).element, 8);

  // at() throws on a missing mode, so the entry is asserted first.
  ASSERT_EQ(setup.keyModeRows.count(1), 1u);
  // A mode's table is complete: rows it does not state are filled in from its parent, and own[]
  // marks those it states itself. "Key3=none" thus gives an own row that is empty, which differs
  // from having no line at all, where the parent's row would show through.
  const KeyModeRows& landing = setup.keyModeRows.at(1);
  EXPECT_TRUE(landing.own[1]);
  EXPECT_TRUE(landing.own[2]);
  EXPECT_FALSE(landing.own[0]);
  EXPECT_EQ(FormatKeySendsText(landing.table.keys[1].sends), "Down");
  EXPECT_TRUE(KeyRowEmpty(landing.table, 2)) << "Key3=none empties it in the mode";
  EXPECT_EQ(FormatKeySendsText(landing.table.keys[0].sends), "Ctrl+F1") << "inherited";

  // The rows' controllers are the set-up's: named in its devices.
  const SlotGuids guids = DistinctSlotGuids(TablesOf(setup));
  // The same controller is named by many rows but must be listed once.
  ASSERT_EQ(guids.count, 1);
  EXPECT_EQ(guids.guids[0], TestGuid(1));
}

TEST(KeySetup, IsWrittenAndReadBackTheSame) {
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(IniDocument(ExampleFile(TestGuid(1))), setup));
  // The set-up is written into an empty document, so whatever is read back can come from
  // WriteSetup alone and not from lines that were kept.
  IniDocument written;
  WriteSetup(setup, written);
  const std::string text = written.Text();
  EXPECT_NE(text.find("[ZevraMix Keys]"), std::string::npos);
  EXPECT_NE(text.find("Key4Repeat=100"), std::string::npos);
  EXPECT_NE(text.find("Key3=none"), std::string::npos);
  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(IniDocument(text), read, &problems));
  EXPECT_TRUE(problems.empty());
  // The row numbers run through the key rows first and then the mouse rows, so this one loop
  // covers both kinds.
  for (int r = 0; r < kKeyRowCount; ++r) {
    EXPECT_TRUE(SameKeyRow(setup.keys, read.keys, r)) << r;
    EXPECT_TRUE(SameKeyRow(setup.keyModeRows.at(1).table, read.keyModeRows.at(1).table, r)) << r;
  }
  // The tables alone cannot show a lost own flag, because an inherited row and an own row with the
  // same values compare equal.
  EXPECT_EQ(read.keyModeRows.at(1).own, setup.keyModeRows.at(1).own);
  // Writing what was read must give the identical text, otherwise a file would change a little
  // with each load and save.
  IniDocument again;
  WriteSetup(read, again);
  EXPECT_EQ(again.Text(), text);
}

// Key1 to Key4 carry one fault each (button, chord, repeat, behaviour), Mouse1 feeds a motion from
// a button, Mouse2 has a wheel speed of 0, and Key65 and Mouse9 are past the row limits. Key5 and
// Mouse3 between them are good and have to load.
TEST(KeySetup, SaysEachBadLineByNameAndLoadsTheRest) {
  const std::string g = GuidText(TestGuid(1));
  const std::string file =
      "[ZevraMix Keys]\n"
      "Key1=" +
      g +
      " button 33\nKey1Sends=A\n"
      "Key2=" +
      g +
      " button 2\nKey2Sends=Ctrl+\n"
      "Key3=" +
      g +
      " button 3\nKey3Sends=B\nKey3Repeat=5\n"
      "Key4=" +
      g +
      " button 4\nKey4Sends=C\nKey4Behaviour=pulse 1\n"
      "Key5=" +
      g +
      " button 5\nKey5Sends=D\n"
      "Mouse1=" +
      g +
      " button 1\nMouse1Moves=x 100\n"
      "Mouse2=" +
      g +
      " axis 1\nMouse2Sends=wheel up 0\n"
      "Mouse3=" +
      g +
      " axis 2\nMouse3Moves=y 300\n"
      "Key65=" +
      g + " button 1\nMouse9Sends=left\n";
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(IniDocument(file), setup, &problems));
  const char* said[] = {"Key1=",
                        "Key2Sends=Ctrl+",
                        "Key3Repeat=5",
                        "Key4Behaviour=pulse 1",
                        "Mouse1Moves=x 100",
                        "Mouse2Sends=wheel up 0",
                        "Key65=",
                        "Mouse9Sends"};
  // The exact count matters: a refused row is reported once, so the Key1Sends that goes with the
  // bad Key1 and the Key65 row do not add further lines.
  ASSERT_EQ(problems.size(), std::size(said));
  for (const char* line : said) {
    bool found = false;
    for (const std::string& problem : problems) {
      // The order of the problems is left open. rfind with position 0 matches only at the start,
      // so the section name has to lead the message.
      found = found || (problem.find(line) != std::string::npos &&
                        problem.rfind("[ZevraMix Keys] ", 0) == 0);
    }
    EXPECT_TRUE(found) << line;
  }
  // One bad value drops the whole row: Key3 has a good source and a good key, yet its repeat of 5
  // leaves it empty.
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(KeyRowEmpty(setup.keys, r)) << r;
  EXPECT_EQ(FormatKeySendsText(setup.keys.keys[4].sends), "D");
  // Mouse rows follow the key rows in this numbering, so kMaxKeyRows is Mouse1 and the next is
  // Mouse2.
  EXPECT_TRUE(KeyRowEmpty(setup.keys, kMaxKeyRows));
  EXPECT_TRUE(KeyRowEmpty(setup.keys, kMaxKeyRows + 1));
  EXPECT_EQ(setup.keys.mice[2].action, MouseAction::MoveY);

  // A save keeps the lines past the limits and every key the set-up does not own.
  IniDocument document(file + "Comment=kept\n");
  // Unlike a write into an empty document, this one merges: keys the set-up owns are replaced or
  // removed, and others in the same section stay where they are.
  WriteSetup(setup, document);
  EXPECT_EQ(document.Get(kKeysSection, "Key65").value_or(""), g + " button 1");
  EXPECT_EQ(document.Get(kKeysSection, "Mouse9Sends").value_or(""), "left");
  EXPECT_EQ(document.Get(kKeysSection, "Comment").value_or(""), "kept");
  EXPECT_FALSE(document.Get(kKeysSection, "Key1Sends")) << "an owned key of a row left out goes";
  // Ownership decides what a save may delete. Names are compared without regard to case, and the
  // limits are key row 64, mouse row 8 and mode 7; one past any of them belongs to the user and is
  // kept.
  EXPECT_TRUE(SetupOwnsKey("ZevraMix Keys", "key64sends"));
  EXPECT_FALSE(SetupOwnsKey("ZevraMix Keys", "Key65"));
  EXPECT_TRUE(SetupOwnsKey("ZevraMix Keys Mode 7", "Mouse8"));
  EXPECT_FALSE(SetupOwnsKey("ZevraMix Keys Mode 8", "Mouse8"));
}

TEST(KeySetup, ASetUpWithoutKeysIsWrittenAsBefore) {
  const std::string g = GuidText(TestGuid(1));
  // The file has an axis row but no keys, next to a comment and a foreign section.
  const std::string file = "; mine\n[ZevraMix]\nVirtualJoyNumber=1\nAxis1JoyGUID=" + g +
                           "\nAxis1AxisIndex=0\n[Other]\nx=1\n";
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(IniDocument(file), setup));
  IniDocument first(file);
  WriteSetup(setup, first);
  // No empty keys section may appear for a user who has no key rows.
  EXPECT_EQ(first.Text().find("Keys"), std::string::npos);
  zevra::Setup none;
  // The opposite direction: the document has key sections and the set-up has none, so a save must
  // take them out. Searching for "Key" finds leftover section names as well as single Key1= lines.
  IniDocument withKeys(ExampleFile(TestGuid(1)));
  WriteSetup(none, withKeys);
  EXPECT_EQ(withKeys.Text().find("Key"), std::string::npos)
      << "a set-up without rows removes them: " << withKeys.Text();
}

}  // namespace
}  // namespace zevra
