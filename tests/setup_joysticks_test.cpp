// A set-up that feeds several virtual joysticks in its file: each further joystick's rows in a
// section of its own, with its number and only the rows that hold something; a set-up of one
// joystick writes none; a section that cannot be taken is said, naming it, and the rest loads.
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

// The set-up format tests have a function of the same name; each stands in an unnamed namespace,
// so the two do not clash when linked into one program.
std::string Text(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// Joystick 1 reads the stick's X; joystick 3 the stick's Y inverted, the throttle's second button
// and hat 1 up.
Setup TwoJoysticks() {
  Setup setup;
  setup.Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
  setup.Slot(SlotKind::Axis, 0).element = 0;
  // A reference into the vector, good only until the vector grows. All edits to this joystick, and
  // the row references taken from it, come before anything else could be added.
  FurtherJoystick& three = setup.further.emplace_back();
  three.virtualJoyNumber = 3;
  SlotRecord& x = three.mapping.Slot(SlotKind::Axis, 0);
  x.joyGuid = TestGuid(1);
  x.element = 1;
  x.response.invert = true;
  SlotRecord& button2 = three.mapping.Slot(SlotKind::Button, 1);
  button2.joyGuid = TestGuid(2);
  button2.element = 1;
  SlotRecord& button5 = three.mapping.Slot(SlotKind::Button, 4);
  button5.joyGuid = TestGuid(2);
  // The choice stands for hat 1, as HatChoice counts from 0. It has no button index, so the file
  // needs a second line for this row.
  button5.element = HatChoice(0, HatDirection::Up);
  return setup;
}

// The lines of one section of a file, in order.
std::vector<std::string> SectionLines(const std::string& file, const std::string& section) {
  // A section that is missing and one that is empty both give an empty list. The header must match
  // exactly, capitals included, and if it occurs twice the lines of both are returned.
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : test::MeaningfulLines(test::ReadWholeFile(file))) {
    if (!line.empty() && line[0] == '[') {
      // Set anew at each header, so the lines of the next section switch it off again.
      inside = line == "[" + section + "]";
    } else if (inside) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(SetupJoysticks, AFurtherJoystickHasASectionWithItsNumberAndTheRowsThatHoldSomething) {
  const std::string file = test::TestFilePath("joysticks");
  IniFileStore store;
  ASSERT_TRUE(WriteSetup(store, file.c_str(), TwoJoysticks()));
  // The section's 2 is the joystick's place in the set-up, after the first, while the 3 within is
  // the virtual joystick it feeds. The used rows come first, the GUID before the index, then the
  // response and the hat, which stand in this same section and not in separate ones. The
  // parentheses keep the commas in the braces from splitting the macro's arguments.
  EXPECT_EQ(
      SectionLines(file, "ZevraMix Joystick 2"),
      (std::vector<std::string>{"VirtualJoyNumber=3", "Axis1JoyGUID=" + Text(TestGuid(1)),
                                "Axis1AxisIndex=1", "Button2JoyGUID=" + Text(TestGuid(2)),
                                "Button2ButtonIndex=1", "Button5JoyGUID=" + Text(TestGuid(2)),
                                "Button5ButtonIndex=-1", "Axis1Invert=1", "Button5=hat 1 up"}));
  // Guards against naming the section after the virtual joystick's number, which is 3 here.
  EXPECT_TRUE(SectionLines(file, "ZevraMix Joystick 3").empty());

  zevra::Setup read;
  std::vector<std::string> problems;
  // The last argument is optional and collects the messages about sections that were not taken. A
  // file just saved must give none.
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  EXPECT_TRUE(problems.empty());
  // Stops the test if nothing was read, since the next line takes a reference into the vector.
  ASSERT_EQ(read.further.size(), 1u);
  const MappingTable& three = read.further[0].mapping;
  EXPECT_EQ(read.further[0].virtualJoyNumber, 3);
  EXPECT_EQ(three.Slot(SlotKind::Axis, 0).joyGuid, TestGuid(1));
  EXPECT_EQ(three.Slot(SlotKind::Axis, 0).element, 1);
  EXPECT_TRUE(three.Slot(SlotKind::Axis, 0).response.invert);
  EXPECT_EQ(three.Slot(SlotKind::Button, 1).element, 1);
  EXPECT_EQ(three.Slot(SlotKind::Button, 4).element, HatChoice(0, HatDirection::Up));
  EXPECT_EQ(three.Slot(SlotKind::Axis, 1).joyGuid, Guid{}) << "a row not written is empty";
  EXPECT_FALSE(read.Slot(SlotKind::Axis, 0).response.invert) << "joystick 1's own rows";
  std::remove(file.c_str());
}

// A save of one joystick over a file of two takes the further one's section away, and the file is
// then what a save of one joystick always wrote.
TEST(SetupJoysticks, ASaveOfOneJoystickLeavesNoSectionOfAnotherAndWritesWhatItAlwaysDid) {
  const std::string before = test::TestFilePath("one-joystick");
  const std::string after = test::TestFilePath("one-after-two");
  IniFileStore store;
  // Made from the same set-up with the further joystick removed, so joystick 1's rows are equal in
  // both files and only the leftover section could make them differ.
  zevra::Setup one = TwoJoysticks();
  one.further.clear();
  ASSERT_TRUE(WriteSetup(store, before.c_str(), one));
  // Puts the section of the second joystick into the file, so that the next save has something to
  // take away.
  ASSERT_TRUE(WriteSetup(store, after.c_str(), TwoJoysticks()));
  ASSERT_TRUE(WriteSetup(store, after.c_str(), one));
  EXPECT_EQ(test::ReadWholeFile(after), test::ReadWholeFile(before));
  std::remove(before.c_str());
  std::remove(after.c_str());
}

struct SectionCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores only.
  const char* name;
  std::string sections;  // beside "[ZevraMix]" with VirtualJoyNumber=1
  // The virtual joystick numbers that are read, in the order they are loaded, without the first
  // joystick's 1.
  std::vector<int32_t> loaded;
  std::vector<std::string> problems;
};

class JoystickSections : public ::testing::TestWithParam<SectionCase> {};

TEST_P(JoystickSections, ASectionThatCannotBeTakenIsSaidAndTheRestLoads) {
  const std::string file = test::TestFilePath("sections");
  test::WriteWholeFile(file, "[ZevraMix]\nVirtualJoyNumber=1\n" + GetParam().sections);
  IniFileStore store;
  zevra::Setup read;
  std::vector<std::string> problems;
  // The read succeeds in every case: a refused section costs only itself, never the whole file.
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  std::vector<int32_t> loaded;
  for (const FurtherJoystick& joystick : read.further) loaded.push_back(joystick.virtualJoyNumber);
  EXPECT_EQ(loaded, GetParam().loaded);
  // Compares the full messages and their order, so a change of wording has to be made in the table
  // as well.
  EXPECT_EQ(problems, GetParam().problems);
  std::remove(file.c_str());
}

// Being a std::string, it can be added to the literals below; adjacent literals are joined first,
// then this is appended.
const std::string kNotLoaded = ", so that section is not loaded.";

// Sections are taken by the number in their header, not by their place in the file: 2 gives
// joystick 4 before 3 gives 5, though 3 stands first. A number must be 1 to 16, and a missing one
// is refused rather than defaulted, with nothing after the equals sign in the message. Where two
// sections give the same number the earlier keeps it; 1 is taken by [ZevraMix] from the start. A
// refused section 2 does not stop section 3 from loading, and headers match in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, JoystickSections,
    ::testing::Values(
        SectionCase{"Two", "[ZevraMix Joystick 2]\nVirtualJoyNumber=3\n", {3}, {}},
        SectionCase{"AGapBetweenSections",
                    "[ZevraMix Joystick 3]\nVirtualJoyNumber=5\n"
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=4\n",
                    {4, 5},
                    {}},
        SectionCase{"NumberZero",
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=0\n"
                    "[ZevraMix Joystick 3]\nVirtualJoyNumber=2\n",
                    {2},
                    {"[ZevraMix Joystick 2] VirtualJoyNumber=0: virtual joysticks are numbered 1 "
                     "to 16" +
                     kNotLoaded}},
        SectionCase{"NumberSeventeen",
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=17\n",
                    {},
                    {"[ZevraMix Joystick 2] VirtualJoyNumber=17: virtual joysticks are numbered "
                     "1 to 16" +
                     kNotLoaded}},
        SectionCase{"NotANumber",
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=three\n",
                    {},
                    {"[ZevraMix Joystick 2] VirtualJoyNumber=three: virtual joysticks are "
                     "numbered 1 to 16" +
                     kNotLoaded}},
        SectionCase{"NoNumber",
                    "[ZevraMix Joystick 2]\nAxis1AxisIndex=1\n",
                    {},
                    {"[ZevraMix Joystick 2] VirtualJoyNumber=: virtual joysticks are numbered 1 "
                     "to 16" +
                     kNotLoaded}},
        SectionCase{"TheFirstOnesNumber",
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=1\n",
                    {},
                    {"[ZevraMix Joystick 2] VirtualJoyNumber=1: an earlier section feeds virtual "
                     "joystick 1 already" +
                     kNotLoaded}},
        SectionCase{"TwiceTheSameNumber",
                    "[ZevraMix Joystick 2]\nVirtualJoyNumber=4\n"
                    "[ZevraMix Joystick 3]\nVirtualJoyNumber=4\n",
                    {4},
                    {"[ZevraMix Joystick 3] VirtualJoyNumber=4: an earlier section feeds virtual "
                     "joystick 4 already" +
                     kNotLoaded}},
        SectionCase{"ANameInCapitals", "[ZEVRAMIX JOYSTICK 2]\nVirtualJoyNumber=3\n", {3}, {}}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zevra
