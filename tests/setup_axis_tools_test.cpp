// An axis row's tools in the settings file: "AxisNTrim", "AxisNTrimCentre", "AxisNButtons",
// "AxisNSplit" and "AxisNSmooth" beside the row's other sources, in the sources section, a further
// joystick's section and a mode's; written only for a row that has them; one that cannot be read
// is said, naming its line, and that row keeps the rest.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "platform/portable/IniFileStore.h"
#include "support/FakeDirectInput.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

std::string GuidText(uint32_t number) {
  char text[kGuidTextSize];
  GuidToText(TestGuid(number), text);
  return text;
}

// The line end is part of the search, so "Axis2Smooth=30" is not found in "Axis2Smooth=300". Both
// ends are tried because in a text with "\r\n" the line is followed by "\r", not by "\n".
bool Holds(const std::string& text, const std::string& line) {
  return text.find(line + "\r\n") != std::string::npos ||
         text.find(line + "\n") != std::string::npos;
}

// Elements count from 0 and the file from 1, so element 4 is written as "button 5". The element
// may also be a code from HatChoice, or kZoneChoice, whose zone the caller then fills in.
ToolButton Button(uint32_t guid, int32_t element) {
  ToolButton button;
  button.joyGuid = TestGuid(guid);
  button.element = element;
  return button;
}

// A row with every tool but the button axis, and a row on buttons.
void AddTools(MappingTable& mapping) {
  // Axis slot 1 is the file's Axis2 and slot 2 below is Axis3. Slot 0 is left alone, so that Axis1
  // can show that a row without tools writes none.
  SlotRecord& x = mapping.Slot(SlotKind::Axis, 1);
  x.joyGuid = TestGuid(1);
  x.element = 1;
  // The third button centres the trim and goes on a line of its own, Axis2TrimCentre; the other
  // two, the step 2 and the rate 20 share the line Axis2Trim.
  x.trim = {Button(3, 4), Button(3, 5), Button(3, 6), 2, 20};
  x.split = AxisSplit::Lower;
  x.smoothMs = 30;
  SlotRecord& z = mapping.Slot(SlotKind::Axis, 2);
  ToolButton zone = Button(4, kZoneChoice);
  // A zone's axis number is written as it stands, unlike a button's element: 5 gives "axis 5",
  // false gives "below" and 10 is the limit, so the text is "axis 5 below 10".
  zone.zone = {5, false, 10};
  z.buttons = {Button(4, HatChoice(0, HatDirection::Up)), zone, 50, ButtonAxisStart::Centre};
}

TEST(SetupAxisTools, AreWrittenInEveryRowsSectionAndReadBackAlike) {
  zevra::Setup setup;
  AddTools(setup.mapping);
  // This reference into setup.further is used again after the read, so nothing more may be added
  // to that vector in this test: growing it could move the element away.
  FurtherJoystick& two = setup.further.emplace_back();
  two.virtualJoyNumber = 2;
  AddTools(two.mapping);
  setup.modes.modes.push_back({"Landing", kDefaultMode});
  ModeRows& landing = setup.modeRows[1];
  // The mode starts from a copy of the main rows. The two changes below touch only that copy, so
  // the sources section must still say "lower" and still have its TrimCentre line.
  landing.table = setup.mapping;
  landing.table.Slot(SlotKind::Axis, 1).split = AxisSplit::Upper;
  landing.table.Slot(SlotKind::Axis, 1).trim.centre = {};
  landing.own[SlotIdOf(SlotKind::Axis, 1)] = true;

  const std::string file = test::TestFilePath("axis-tools");
  IniFileStore store;
  ASSERT_TRUE(WriteSetup(store, file.c_str(), setup));
  const std::string text = test::ReadWholeFile(file);
  const std::string trim =
      "Axis2Trim=" + GuidText(3) + " button 5, " + GuidText(3) + " button 6, 2, 20";
  const std::string buttons =
      "Axis3Buttons=" + GuidText(4) + " hat 1 up, " + GuidText(4) + " axis 5 below 10, 50, centre";
  for (const std::string& section :
       {std::string("[ZevraMix Sources]"), std::string("[ZevraMix Joystick 2]")}) {
    const std::string part = text.substr(text.find(section));
    EXPECT_TRUE(Holds(part, trim)) << section;
    EXPECT_TRUE(Holds(part, "Axis2TrimCentre=" + GuidText(3) + " button 7")) << section;
    EXPECT_TRUE(Holds(part, "Axis2Split=lower")) << section;
    EXPECT_TRUE(Holds(part, "Axis2Smooth=30")) << section;
    EXPECT_TRUE(Holds(part, buttons)) << section;
  }
  const std::string mode = text.substr(text.find("[ZevraMix Mode 1]"));
  EXPECT_TRUE(Holds(mode, "Axis2Split=upper"));
  EXPECT_TRUE(Holds(mode, trim));
  // The text searched runs from the mode's heading to the end of the file, so this also needs
  // every section that does have the key to stand before the mode's.
  EXPECT_EQ(mode.find("Axis2TrimCentre"), std::string::npos);
  EXPECT_EQ(text.find("Axis1Trim"), std::string::npos) << "a row without tools writes none";
  EXPECT_EQ(text.find("Axis1Smooth"), std::string::npos);

  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  EXPECT_TRUE(problems.empty()) << problems.front();
  // Every slot is compared, not just the two with tools, so a row that was left empty must come
  // back empty too.
  for (SlotId id = 0; id < kSlotCount; ++id) {
    EXPECT_TRUE(SameRow(read.mapping.slots[id], setup.mapping.slots[id])) << id;
  }
  ASSERT_EQ(read.further.size(), 1u);
  for (SlotId id = 0; id < kSlotCount; ++id) {
    EXPECT_TRUE(SameRow(read.further[0].mapping.slots[id], two.mapping.slots[id])) << id;
  }
  const SlotRecord& readMode = read.modeRows[1].table.Slot(SlotKind::Axis, 1);
  EXPECT_EQ(readMode.split, AxisSplit::Upper);
  EXPECT_FALSE(readMode.trim.centre.IsSet());
  EXPECT_TRUE(readMode.trim.IsSet());
  // What the tools name is a controller of the set-up: its identity is kept with it.
  EXPECT_TRUE(HeldBySlot(TablesOf(read), TestGuid(3)));
  // Controller 4 is named only by Axis3's button axis, in a row without a joyGuid of its own, so
  // it is found only if the tools are searched as well as the rows' main sources.
  EXPECT_TRUE(HeldBySlot(TablesOf(read), TestGuid(4)));
  std::remove(file.c_str());
}

// With said true the line must be reported and nothing of it taken. With said false it must be
// read without a word, and taken unless the value is blank.
struct ToolLineCase {
  const char* name;
  std::string key;    // after "Axis2"
  std::string value;  // "@" stands for a controller's GUID
  bool said;
};

std::string WithGuids(std::string value) {
  // The search goes on from the place just filled and still ends, because a GUID's text has no "@"
  // in it. A value without one, such as "lower", comes back unchanged.
  for (size_t at = value.find('@'); at != std::string::npos; at = value.find('@', at)) {
    value.replace(at, 1, GuidText(3));
  }
  return value;
}

class ToolLines : public ::testing::TestWithParam<ToolLineCase> {};

TEST_P(ToolLines, AReadableOneIsTakenAndAnyOtherIsSaidWhileTheRowKeepsTheRest) {
  const std::string file = test::TestFilePath("axis-tool-line");
  const std::string value = WithGuids(GetParam().value);
  const std::string key = "Axis2" + GetParam().key;
  // The row's other tool is on a line of its own either side, so that it is kept whatever this
  // one is.
  const std::string other = GetParam().key == "Smooth" ? "Split=upper" : "Smooth=40";
  test::WriteWholeFile(file, "[ZevraMix]\nAxis2JoyGUID=" + GuidText(1) +
                                 "\nAxis2AxisIndex=3\n[ZevraMix Sources]\n" + key + "=" + value +
                                 "\nAxis2" + other + "\n");
  IniFileStore store;
  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  const SlotRecord& row = read.Slot(SlotKind::Axis, 1);
  EXPECT_EQ(row.element, 3);
  EXPECT_TRUE(row.smoothMs == 40 || row.split == AxisSplit::Upper) << "the rest loads";
  // The companion line must not count as the tool under test. In a Trim case smoothMs is 40 from
  // "Smooth=40", so smoothing counts only when the key is Smooth, and a split only when the key is
  // Split.
  const bool taken = row.trim.IsSet() || row.trim.centre.IsSet() || row.buttons.IsSet() ||
                     (GetParam().key == "Split" && row.split != AxisSplit::None) ||
                     (GetParam().key == "Smooth" && row.smoothMs != 0);
  if (GetParam().said) {
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind("[ZevraMix Sources] " + key + "=" + value + ": ", 0), 0u)
        << problems[0];
    // A line is taken whole or not at all: with a step of 101 the two readable buttons and the
    // rate 20 are dropped as well.
    EXPECT_FALSE(taken);
  } else {
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(taken, value.find_first_not_of(' ') != std::string::npos) << "a blank is none";
  }
  std::remove(file.c_str());
}

// The values sit on both sides of the limits: smoothing takes 5 and 500 but not 4 or 501, and a
// trim step of 101 or rate of 1001 is refused. Either step or rate may be 0, but not both. The
// case names become test names, so each must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Values, ToolLines,
    ::testing::Values(
        ToolLineCase{"Trim", "Trim", "@ button 5, @ button 6, 2, 20", false},
        ToolLineCase{"TrimOnHatAndZone", "Trim", "@ hat 2 left,@ axis 3 above 75,0,100", false},
        ToolLineCase{"TrimStepOnly", "Trim", "@ button 1, @ button 2, 5, 0", false},
        ToolLineCase{"TrimBlank", "Trim", "  ", false},
        ToolLineCase{"TrimNeitherStepNorRate", "Trim", "@ button 5, @ button 6, 0, 0", true},
        ToolLineCase{"TrimStepTooLarge", "Trim", "@ button 5, @ button 6, 101, 20", true},
        ToolLineCase{"TrimRateTooLarge", "Trim", "@ button 5, @ button 6, 2, 1001", true},
        ToolLineCase{"TrimOneSource", "Trim", "@ button 5, 2, 20", true},
        ToolLineCase{"TrimNoGuid", "Trim", "button 5, @ button 6, 2, 20", true},
        ToolLineCase{"TrimButtonPastTheLast", "Trim", "@ button 33, @ button 6, 2, 20", true},
        ToolLineCase{"TrimNegative", "Trim", "@ button 5, @ button 6, -2, 20", true},
        ToolLineCase{"TrimDecimal", "Trim", "@ button 5, @ button 6, 2.5, 20", true},
        ToolLineCase{"TrimCentre", "TrimCentre", "@ button 7", false},
        ToolLineCase{"TrimCentreNotASource", "TrimCentre", "@ knob 7", true},
        ToolLineCase{"Buttons", "Buttons", "@ button 1, @ button 2, 50, low", false},
        ToolLineCase{"ButtonsSpring", "Buttons", "@ hat 1 up, @ hat 1 down, 1000, SPRING", false},
        ToolLineCase{"ButtonsNoRate", "Buttons", "@ button 1, @ button 2, 0, low", true},
        ToolLineCase{"ButtonsUnknownStart", "Buttons", "@ button 1, @ button 2, 50, high", true},
        ToolLineCase{"ButtonsNoStart", "Buttons", "@ button 1, @ button 2, 50", true},
        ToolLineCase{"SplitLower", "Split", "lower", false},
        ToolLineCase{"SplitUpperAnyCase", "Split", " Upper ", false},
        ToolLineCase{"SplitUnknown", "Split", "left", true},
        ToolLineCase{"SmoothLeast", "Smooth", "5", false},
        ToolLineCase{"SmoothMost", "Smooth", "500", false},
        ToolLineCase{"SmoothTooShort", "Smooth", "4", true},
        ToolLineCase{"SmoothTooLong", "Smooth", "501", true},
        ToolLineCase{"SmoothNotANumber", "Smooth", "30ms", true}),
    [](const auto& info) { return info.param.name; });

// What the reader says names the line and the remedy; one example of each key's word.
TEST(SetupAxisTools, AValueThatCannotBeReadIsSaidInWords) {
  const std::string file = test::TestFilePath("axis-tool-words");
  test::WriteWholeFile(file, "[ZevraMix Sources]\nAxis4Split=middle\nAxis1Smooth=1000\n");
  IniFileStore store;
  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  // The problems come in the order of the rows, not of the lines: Axis1 is reported first although
  // the file has Axis4 above it. Comparing the whole list fixes wording, order and number at once.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "[ZevraMix Sources] Axis1Smooth=1000: smoothing takes 5 to 500 ms, so "
                          "that row is not smoothed.",
                          "[ZevraMix Sources] Axis4Split=middle: a split is lower or upper, so "
                          "that row is not split."}));
  std::remove(file.c_str());
}

}  // namespace
}  // namespace zevra
