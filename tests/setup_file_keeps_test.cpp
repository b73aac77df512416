// A set-up file keeps everything: a line that hides nothing, lines past the set-up's limits said
// and kept by a save, other programs' sections and comments written back as they were, and names
// that read back as written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "platform/portable/IniDocument.h"
#include "support/FakeDirectInput.h"

namespace zevra {
namespace {

using test::TestGuid;

std::string Text(const Guid& guid) {
  return test::GuidString(guid);
}

const std::string kFirst = "[ZevraMix]\r\nVirtualJoyNumber=1\r\nAxis1JoyGUID=" + Text(TestGuid(1)) +
                           "\r\nAxis1AxisIndex=0\r\n";
const std::string kSecond =
    "[ZevraMix Joystick 2]\r\nVirtualJoyNumber=3\r\nAxis1JoyGUID=" + Text(TestGuid(2)) +
    "\r\nAxis1AxisIndex=2\r\n";
const std::string kModes = "[ZevraMix Modes]\r\nMode1=Combat\r\nMode1Parent=0\r\n";

struct OddLinesCase {
  const char* what;
  std::string lines;  // before the second joystick's section
};

class OddLinesBefore : public ::testing::TestWithParam<OddLinesCase> {};

// Neither a section without a name, nor a "[" alone, nor more section names than a profile
// function's buffer holds hide the sections after them, from a load or from a save.
TEST_P(OddLinesBefore, HideNoLaterSectionFromALoadOrASave) {
  IniDocument file(kFirst + GetParam().lines + kSecond + kModes);
  for (int save = 0; save < 3; ++save) {
    zevra::Setup setup;
    std::vector<std::string> problems;
    ASSERT_TRUE(ReadSetup(file, setup, &problems));
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_EQ(setup.further.size(), 1u) << GetParam().what << ", save " << save;
    EXPECT_EQ(setup.further[0].virtualJoyNumber, 3);
    EXPECT_EQ(setup.further[0].mapping.Slot(SlotKind::Axis, 0).element, 2);
    EXPECT_EQ(setup.modes.Count(), 2) << GetParam().what;
    WriteSetup(setup, file);
  }
  EXPECT_NE(file.Text().find(GetParam().lines), std::string::npos) << "the odd lines stay";
}

std::string ManySections() {
  std::string text;
  for (int i = 0; i < 3000; ++i) {
    text += "[Another program's section " + std::to_string(i) + "]\r\nKey=1\r\n";
  }
  return text;
}

INSTANTIATE_TEST_SUITE_P(Cases, OddLinesBefore,
                         ::testing::Values(OddLinesCase{"a section without a name", "[]\r\n"},
                                           OddLinesCase{"a stray [", "[\r\n"},
                                           OddLinesCase{"90 KiB of other sections",
                                                        ManySections()}));

struct PastLimitCase {
  const char* section;
  const char* key;
  std::string value;
  const char* problem;  // what a load says, or null
};

class LinePastTheLimits : public ::testing::TestWithParam<PastLimitCase> {};

// A line the set-up does not take is said once, naming it, and every save keeps it.
TEST_P(LinePastTheLimits, IsSaidAndKeptBySaves) {
  const PastLimitCase& line = GetParam();
  IniDocument file(kFirst + kModes + "Change1=hold 1 " + Text(TestGuid(1)) + " button 1\r\n");
  file.Set(line.section, line.key, line.value);
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(file, setup, &problems));
  if (line.problem == nullptr) {
    EXPECT_TRUE(problems.empty()) << problems.front();
  } else {
    EXPECT_EQ(problems, std::vector<std::string>{line.problem});
  }
  EXPECT_EQ(setup.modes.changes.size(), 1u);
  for (int save = 0; save < 2; ++save) {
    WriteSetup(setup, file);
    EXPECT_EQ(file.Get(line.section, line.key), line.value) << line.key << ", save " << save;
  }
  std::vector<std::string> again;
  ASSERT_TRUE(ReadSetup(file, setup, &again));
  EXPECT_EQ(again, problems);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePastTheLimits,
    ::testing::Values(
        PastLimitCase{"ZevraMix Modes", "Mode8", "Night",
                      "[ZevraMix Modes] Mode8=Night: modes are numbered from 1 to 7 without a "
                      "gap, so that mode is left out."},
        PastLimitCase{"ZevraMix Modes", "Mode12", "Later",
                      "[ZevraMix Modes] Mode12=Later: modes are numbered from 1 to 7 without a "
                      "gap, so that mode is left out."},
        PastLimitCase{"ZevraMix", "Axis9AxisIndex", "3",
                      "[ZevraMix] Axis9AxisIndex=3: a virtual joystick has 8 axes and 16 "
                      "buttons, so that line is left out (a save keeps it)."},
        PastLimitCase{"ZevraMix Sources", "Button17Behaviour", "toggle",
                      "[ZevraMix Sources] Button17Behaviour=toggle: a virtual joystick has 8 "
                      "axes and 16 buttons, so that line is left out (a save keeps it)."},
        PastLimitCase{"ZevraMix Mode 1", "Axis12Curve", "-100:-100 100:100",
                      "[ZevraMix Mode 1] Axis12Curve=-100:-100 100:100: a virtual joystick has 8 "
                      "axes and 16 buttons, so that line is left out (a save keeps it)."},
        // A newer ZevraMix's key, and another program's: kept without a word.
        PastLimitCase{"ZevraMix Sources", "Axis2Wobble", "{GUID} button 5, 2, 20", nullptr},
        PastLimitCase{"ZevraMix Response", "Axis01Curve", "-100:100 100:-100", nullptr},
        PastLimitCase{"ZevraMix Devices", "Comment", "not a GUID", nullptr},
        PastLimitCase{"Other Program", "Window", "10,20", nullptr}));

TEST(SetupFileKeeps, AChangePastTheSixteenthIsSaidByItsTextAndKept) {
  IniDocument file(kFirst + kModes);
  for (int number = 1; number <= 17; ++number) {
    file.Set("ZevraMix Modes", "Change" + std::to_string(number),
             "switch 1 " + Text(TestGuid(1)) + " button " + std::to_string(number));
  }
  zevra::Setup setup;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(file, setup, &problems));
  EXPECT_EQ(setup.modes.changes.size(), 16u);
  EXPECT_EQ(problems,
            std::vector<std::string>{"[ZevraMix Modes] Change17=switch 1 " + Text(TestGuid(1)) +
                                     " button 17: a set-up has up to 16 changes, so "
                                     "that change is left out (a save keeps it)."});
  setup.modes.changes.pop_back();  // the user removes one: the 17th is still not read
  WriteSetup(setup, file);
  EXPECT_EQ(file.Get("ZevraMix Modes", "Change16"), std::nullopt);
  EXPECT_EQ(file.Get("ZevraMix Modes", "Change17"), "switch 1 " + Text(TestGuid(1)) + " button 17");
}

// Other programs' sections and comments anywhere stay as they were, and a file the program
// wrote is written again byte for byte.
TEST(SetupFileKeeps, WhatTheSetUpDoesNotOwnStaysAsItWas) {
  const std::string other = "[Other]\r\n; theirs\r\n  Spaced = value ; not ours\r\n";
  IniDocument file("; my flight set-up\r\n" + kFirst + "; after the rows\r\n" + other + kSecond +
                   "Axis2Wobble=later\r\n");
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(file, setup));
  WriteSetup(setup, file);
  const std::string text = file.Text();
  EXPECT_EQ(text.rfind("; my flight set-up\r\n[ZevraMix]\r\n", 0), 0u);
  EXPECT_NE(text.find("; after the rows\r\n"), std::string::npos);
  EXPECT_NE(text.find(other), std::string::npos);
  EXPECT_NE(text.find("Axis1AxisIndex=2\r\nAxis2Wobble=later\r\n"), std::string::npos)
      << "a key the set-up does not know follows the section's own";

  IniDocument again(text);
  WriteSetup(setup, again);
  EXPECT_EQ(again.Text(), text);
}

TEST(SetupFileKeeps, ANoticeSwitchedOffIsSavedWithoutModes) {
  IniDocument file(kFirst);
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(file, setup));
  setup.modes.notice = false;
  WriteSetup(setup, file);
  EXPECT_EQ(file.Get("ZevraMix Modes", "Notice"), "0");
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(file, read));
  EXPECT_FALSE(read.modes.notice);
  EXPECT_FALSE(read.modes.Any());

  read.modes.notice = true;
  WriteSetup(read, file);
  EXPECT_FALSE(file.HasSection("ZevraMix Modes")) << "a set-up of old writes no modes section";
}

// A controller's name reads back as it was saved, whatever is at its ends.
TEST(SetupFileKeeps, ADeviceNameReadsBackAsWritten) {
  for (const char* name : {"Stick  ", "  Stick", "Stick ; left", "\"Stick\"", "'Stick'", "\t"}) {
    zevra::Setup setup;
    setup.Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
    setup.Slot(SlotKind::Axis, 0).element = 0;
    setup.devices[0].instance = TestGuid(1);
    setup.devices[0].identity.product = TestGuid(0xBEAD);
    std::snprintf(setup.devices[0].identity.name, sizeof setup.devices[0].identity.name, "%s",
                  name);
    setup.deviceCount = 1;
    IniDocument file;
    WriteSetup(setup, file);
    zevra::Setup read;
    ASSERT_TRUE(ReadSetup(IniDocument(file.Text()), read));
    ASSERT_EQ(read.deviceCount, 1) << name;
    EXPECT_STREQ(read.devices[0].identity.name, std::string(name) == "\t" ? "?" : name);
  }
}

}  // namespace
}  // namespace zevra
