// A button row's behaviour in the settings file: "ButtonNBehaviour" in the sources section (and
// in a further joystick's own), written only for a row that has one; one that cannot be read is
// said, naming its line, and leaves that row normal while the rest loads.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mapping/Setup.h"
#include "platform/portable/IniFileStore.h"
#include "support/FakeDirectInput.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// The line end must follow directly, so "flip 100" is not satisfied by "flip 1000". Either kind of
// line end will do.
bool Holds(const std::string& text, const std::string& line) {
  return text.find(line + "\n") != std::string::npos ||
         text.find(line + "\r\n") != std::string::npos;
}

TEST(SetupBehaviours, AreWrittenAfterTheirRowsSourceAndReadBackOnEveryJoystick) {
  zevra::Setup setup;
  SlotRecord& one = setup.Slot(SlotKind::Button, 0);
  one.joyGuid = TestGuid(1);
  one.element = 3;
  one.behaviour = {BehaviourKind::Toggle, 0};
  SlotRecord& six = setup.Slot(SlotKind::Button, 5);
  six.joyGuid = TestGuid(1);
  six.element = HatChoice(0, HatDirection::Up);
  six.behaviour = {BehaviourKind::Flip, 100};
  FurtherJoystick& two = setup.further.emplace_back();
  two.virtualJoyNumber = 2;
  // Slot 15 is the file's Button16, the last button of a joystick, and its turbo of 30 is the
  // highest rate a line may give, so the write and the read are tried at both limits.
  SlotRecord& turbo = two.mapping.Slot(SlotKind::Button, 15);
  turbo.joyGuid = TestGuid(2);
  turbo.element = 0;
  turbo.behaviour = {BehaviourKind::Turbo, 30};

  const std::string file = test::TestFilePath("behaviours");
  IniFileStore store;
  ASSERT_TRUE(WriteSetup(store, file.c_str(), setup));
  const std::string text = test::ReadWholeFile(file);
  EXPECT_TRUE(Holds(text, "Button1Behaviour=toggle"));
  // Two lines are searched for as one text, which shows that the behaviour comes straight after
  // its row's source. Holds adds only the last line end, so the break between the two has to be
  // spelled out in both forms.
  EXPECT_TRUE(Holds(text, "Button6=hat 1 up\r\nButton6Behaviour=flip 100") ||
              Holds(text, "Button6=hat 1 up\nButton6Behaviour=flip 100"));
  EXPECT_TRUE(Holds(text, "Button16Behaviour=turbo 30"));
  EXPECT_EQ(text.find("Button2Behaviour"), std::string::npos) << "a normal row writes none";

  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(read.Slot(SlotKind::Button, 0).behaviour, one.behaviour);
  EXPECT_EQ(read.Slot(SlotKind::Button, 5).behaviour, six.behaviour);
  EXPECT_EQ(read.Slot(SlotKind::Button, 1).behaviour, ButtonBehaviour{});
  ASSERT_EQ(read.further.size(), 1u);
  EXPECT_EQ(read.further[0].mapping.Slot(SlotKind::Button, 15).behaviour, turbo.behaviour);
  std::remove(file.c_str());
}

// For a line that is refused, the expected behaviour is the default one, the same as for "normal";
// only said tells the two apart.
struct BehaviourLineCase {
  const char* name;
  std::string value;
  ButtonBehaviour read;
  bool said;  // a problem names the line
};

class BehaviourLines : public ::testing::TestWithParam<BehaviourLineCase> {};

TEST_P(BehaviourLines, AReadableOneIsTakenAndAnyOtherIsSaidAndLeavesTheRowNormal) {
  const std::string file = test::TestFilePath("behaviour-line");
  // The file is written by hand because WriteSetup has no way to put in a value that cannot be
  // read. Button4 comes after the tested line, so it loads only if the reader goes on past a
  // refused one.
  test::WriteWholeFile(file,
                       "[ZevraMix]\nButton3ButtonIndex=2\n[ZevraMix Sources]\n"
                       "Button3Behaviour=" +
                           GetParam().value + "\nButton4=hat 1 up\n");
  IniFileStore store;
  zevra::Setup read;
  std::vector<std::string> problems;
  ASSERT_TRUE(ReadSetup(store, file.c_str(), read, &problems));
  EXPECT_EQ(read.Slot(SlotKind::Button, 2).behaviour, GetParam().read);
  EXPECT_EQ(read.Slot(SlotKind::Button, 3).element, HatChoice(0, HatDirection::Up))
      << "the rest loads";
  if (GetParam().said) {
    ASSERT_EQ(problems.size(), 1u);
    // The whole message is compared, with the value as it stands in the file, so a change to the
    // limits or the wording has to be made here too.
    EXPECT_EQ(problems[0], "[ZevraMix Sources] Button3Behaviour=" + GetParam().value +
                               ": a button's behaviour is toggle, pulse MS, flip MS, short MS, "
                               "long MS (MS from 10 to 5000) or turbo HZ (HZ from 1 to 30), so "
                               "that row stays normal.");
  } else {
    EXPECT_TRUE(problems.empty());
  }
  std::remove(file.c_str());
}

// Times are tried at 10 and 5000 and just outside, at 9 and 5001; turbo just past its 30, at 31. A
// number is refused where none belongs ("toggle 100") and missed where one is needed ("long").
// "pulse 1e3" is refused whole, not read as 1 or as 1000. Case, tabs and blanks around the words
// do not matter.
INSTANTIATE_TEST_SUITE_P(
    Values, BehaviourLines,
    ::testing::Values(
        BehaviourLineCase{"Toggle", "toggle", {BehaviourKind::Toggle, 0}, false},
        BehaviourLineCase{"AnyCaseAndBlanks", "  PULSE\t250 ", {BehaviourKind::Pulse, 250}, false},
        BehaviourLineCase{"ShortAtItsLeast", "short 10", {BehaviourKind::Short, 10}, false},
        BehaviourLineCase{"LongAtItsMost", "long 5000", {BehaviourKind::Long, 5000}, false},
        BehaviourLineCase{"Normal", "normal", {}, false},
        BehaviourLineCase{"TimeTooShort", "pulse 9", {}, true},
        BehaviourLineCase{"TimeTooLong", "flip 5001", {}, true},
        BehaviourLineCase{"NoTime", "long", {}, true},
        BehaviourLineCase{"ATimeForAToggle", "toggle 100", {}, true},
        BehaviourLineCase{"TurboTooFast", "turbo 31", {}, true},
        BehaviourLineCase{"NotANumber", "pulse 1e3", {}, true},
        BehaviourLineCase{"UnknownWord", "hold 100", {}, true},
        BehaviourLineCase{"Negative", "pulse -100", {}, true}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace zevra
