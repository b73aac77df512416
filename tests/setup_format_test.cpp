// The set-up's file format on its own: no window, no link, no DirectInput.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "platform/portable/IniDocument.h"
#include "platform/portable/IniEncoding.h"
#include "platform/portable/IniFileStore.h"
#include "support/CountingStore.h"
#include "support/Documents.h"
#include "support/FailingWriteSteps.h"
#include "support/FakeDirectInput.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

constexpr char kFile[] = "C:\\sets\\flight.ini";

// Slots are counted from 0 here and from 1 in the file, so Slot(Axis, 7) is written as Axis8 and
// Slot(Button, 15) as Button16. Only TestGuid(1) gets a device entry, though two slots hold
// TestGuid(2): a slot's controller may have no identity, and a read must then give deviceCount 1
// again.
Setup SampleSetup() {
  zevra::Setup setup;
  setup.virtualJoyNumber = 3;
  setup.updateIntervalMs = 12;
  setup.Slot(SlotKind::Axis, 0).element = 1;
  setup.Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
  setup.Slot(SlotKind::Axis, 7).element = 7;
  setup.Slot(SlotKind::Axis, 7).joyGuid = TestGuid(2);
  setup.Slot(SlotKind::Button, 15).element = 31;
  setup.Slot(SlotKind::Button, 15).joyGuid = TestGuid(2);
  DeviceEntry stick{TestGuid(1), {}};
  stick.identity.product = TestGuid(0xBEAD);
  std::snprintf(stick.identity.name, sizeof stick.identity.name, "Flight Stick");
  setup.devices[0] = stick;
  setup.deviceCount = 1;
  return setup;
}

// strcmp stops at the terminator, so whatever the name buffer holds behind it does not count. Both
// names must be terminated.
bool SameIdentity(const DeviceIdentity& a, const DeviceIdentity& b) {
  return a.product == b.product && std::strcmp(a.name, b.name) == 0;
}

// Compares the two numbers, each slot's element, controller, zone and merge, and the device
// entries. Responses, options, behaviours, trims and further joysticks are left out, so a test
// that sets one of these has to check it on its own, as ALoadReadsTheFileOnce does for the
// response.
bool SameSetup(const Setup& a, const Setup& b) {
  if (a.virtualJoyNumber != b.virtualJoyNumber || a.updateIntervalMs != b.updateIntervalMs) {
    return false;
  }
  for (SlotId id = 0; id < kSlotCount; ++id) {
    const SlotRecord& x = a.mapping.slots[id];
    const SlotRecord& y = b.mapping.slots[id];
    if (x.element != y.element || x.joyGuid != y.joyGuid) return false;
    // The side and the level count only when the zone is set, so values left over in an unset zone
    // make no difference.
    if (x.zone.axis != y.zone.axis ||
        (x.zone.IsSet() &&
         (x.zone.above != y.zone.above || x.zone.levelPercent != y.zone.levelPercent))) {
      return false;
    }
    // A merge follows the same rule: its mode and controller count only when it is set. The kNone
    // that the tests give as a merge's third value is not compared.
    if (x.merge.axis != y.merge.axis ||
        (x.merge.IsSet() && (x.merge.mode != y.merge.mode || x.merge.joyGuid != y.merge.joyGuid))) {
      return false;
    }
  }
  // The counts have to agree first, because the loop walks both arrays up to a's count. Entries
  // are compared by position, so the same devices in another order make a different set-up.
  if (a.deviceCount != b.deviceCount) return false;
  for (int i = 0; i < a.deviceCount; ++i) {
    const DeviceEntry& x = a.devices[i];
    const DeviceEntry& y = b.devices[i];
    if (x.instance != y.instance || !SameIdentity(x.identity, y.identity)) return false;
  }
  return true;
}

// GuidToText fills a buffer the caller owns, of kGuidTextSize characters. Returning a std::string
// copies the text out before that local buffer goes away.
std::string Text(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// The fifty are the joystick number, two keys for each of 8 axes, two for each of 16 buttons, and
// the update interval: 1 + 16 + 32 + 1. The key names are spelled out here as literals, so
// renaming or reordering one in the writer fails this test even if the reader is changed along
// with it.
TEST(SetupFormat, WritesTheFiftyKeysInOrderAndReadsThemBack) {
  IniDocument store;
  WriteSetup(SampleSetup(), store);

  std::vector<std::string> expected{"ZevraMix/VirtualJoyNumber=3"};
  char guid1[kGuidTextSize];
  char guid2[kGuidTextSize];
  GuidToText(TestGuid(1), guid1);
  GuidToText(TestGuid(2), guid2);
  // Slots 1 and 8 are the sample's axis slots 0 and 7. The six between them are empty and must
  // still be written, with -1 and the zero GUID.
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string axis = "ZevraMix/Axis" + std::to_string(slot);
    expected.push_back(axis + "AxisIndex=" + (slot == 1 ? "1" : slot == 8 ? "7" : "-1"));
    expected.push_back(axis + "JoyGUID=" + (slot == 1 ? guid1 : slot == 8 ? guid2 : kZeroGuidText));
  }
  for (int slot = 1; slot <= 16; ++slot) {
    const std::string button = "ZevraMix/Button" + std::to_string(slot);
    expected.push_back(button + "ButtonIndex=" + (slot == 16 ? "31" : "-1"));
    expected.push_back(button + "JoyGUID=" + (slot == 16 ? guid2 : kZeroGuidText));
  }
  // The update interval closes the section, after the buttons, although the joystick number opens
  // it.
  expected.push_back("ZevraMix/UpdateInterval=12");
  // The sample sets neither option, so these are the defaults: both keys are written even when
  // nothing was changed.
  expected.push_back("ZevraMix Options/SendOnInput=1");
  expected.push_back("ZevraMix Options/HideControllers=0");
  // No other section: a set-up of one joystick without modes writes its file as it always did.
  expected.push_back("ZevraMix Devices/" + Text(TestGuid(1)) + "=" + Text(TestGuid(0xBEAD)) +
                     " Flight Stick");
  EXPECT_EQ(test::KeyLines(store), expected);
  // Byte for byte: a header a section, a line a key, each ending in CR LF.
  std::string text;
  // The section of the line before. A header is added only where the name changes, which relies on
  // the lines of one section standing together in the list: "ZevraMix/VirtualJoyNumber=3" gives
  // "[ZevraMix]" and then "VirtualJoyNumber=3", and the next line gives no header.
  std::string section;
  for (const std::string& line : expected) {
    const size_t slash = line.find('/');
    if (line.substr(0, slash) != section) {
      section = line.substr(0, slash);
      text += "[" + section + "]\r\n";
    }
    text += line.substr(slash + 1) + "\r\n";
  }
  EXPECT_EQ(store.Text(), text);

  // The qualified name is needed in a test body: testing::Test declares a member called Setup, to
  // catch a misspelt SetUp, and the plain name would find that member instead of the type.
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  EXPECT_TRUE(SameSetup(read, SampleSetup()));
}

// One text for button 5's source and what the button must then read. An element of 3 means the
// text was refused and the ButtonIndex stands.
struct SourceCase {
  const char* text;   // null: no such key
  int32_t element;    // what button 5 reads; its ButtonIndex is 3
  ButtonZone zone{};  // the zone it reads, for element kZoneChoice
};

class ButtonSources : public ::testing::TestWithParam<SourceCase> {};

TEST_P(ButtonSources, AReadableOneTakesThePlaceOfTheButtonIndex) {
  IniDocument store;
  // The index is stored in every case, so that a refused text has something to fall back on.
  // Button5 in the file is slot 4 below.
  store.Set("ZevraMix", "Button5ButtonIndex", "3");
  // A missing key and a key with empty text are separate cases, null and "" in the table. Both
  // leave the index in force.
  if (GetParam().text != nullptr) {
    store.Set("ZevraMix Sources", "Button5", GetParam().text);
  }
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  const SlotRecord& slot = read.Slot(SlotKind::Button, 4);
  const char* text = GetParam().text != nullptr ? GetParam().text : "(none)";
  EXPECT_EQ(slot.element, GetParam().element) << text;
  // The zone is compared only where one is expected; the other cases leave it at its default in
  // the table.
  if (GetParam().element != kZoneChoice) return;
  EXPECT_EQ(slot.zone.axis, GetParam().zone.axis) << text;
  EXPECT_EQ(slot.zone.above, GetParam().zone.above) << text;
  EXPECT_EQ(slot.zone.levelPercent, GetParam().zone.levelPercent) << text;
}

// Words are read in either case, with spaces or tabs of any number around them. Hats are 1 to 4 in
// the text and 0 to 3 in HatChoice, so "HAT 4 Left" is HatChoice(3, Left); axes are 0 to 7 in
// both. A level is a whole number from 0 to 100, both ends included, and "007" is 7. A number out
// of range, a word too many or too few, an unknown word or a number too long to hold refuses the
// whole text, and the button keeps 3.
INSTANTIATE_TEST_SUITE_P(
    Texts, ButtonSources,
    ::testing::Values(SourceCase{nullptr, 3},
                      SourceCase{"hat 1 up", HatChoice(0, HatDirection::Up)},
                      SourceCase{"HAT 4 Left", HatChoice(3, HatDirection::Left)},
                      SourceCase{"  hat\t2   down ", HatChoice(1, HatDirection::Down)},
                      SourceCase{"hat 3 right", HatChoice(2, HatDirection::Right)},
                      SourceCase{"hat 5 up", 3}, SourceCase{"hat 0 up", 3}, SourceCase{"hat 1", 3},
                      SourceCase{"hat 1 up down", 3}, SourceCase{"hat 1 upward", 3},
                      SourceCase{"hat 12 up", 3}, SourceCase{"", 3},
                      SourceCase{"axis 6 above 90", kZoneChoice, {6, true, 90}},
                      SourceCase{"AXIS 0 Below 0", kZoneChoice, {0, false, 0}},
                      SourceCase{" axis\t7 above 100 ", kZoneChoice, {7, true, 100}},
                      SourceCase{"axis 2 below 007", kZoneChoice, {2, false, 7}},
                      SourceCase{"axis 8 above 50", 3}, SourceCase{"axis -1 above 50", 3},
                      SourceCase{"axis 6 above 101", 3}, SourceCase{"axis 6 above -5", 3},
                      SourceCase{"axis 6 above 50.5", 3}, SourceCase{"axis 6 over 50", 3},
                      SourceCase{"axis 6 above", 3}, SourceCase{"axis 6 above 50 now", 3},
                      SourceCase{"axis 6 above 99999999999999999999", 3}));

// One text for an axis's merge. Where read is false the slot must end up with no merge set, and
// the merge member here is not looked at.
struct MergeCase {
  const char* text;
  bool read;
  AxisMerge merge{};
};

class AxisMerges : public ::testing::TestWithParam<MergeCase> {};

TEST_P(AxisMerges, AReadableOneAddsASecondAxis) {
  IniDocument store;
  // The row has an axis of its own, so the test can tell that a merge adds to it and that a
  // refused merge does not disturb it. Axis6 in the file is slot 5 below.
  store.Set("ZevraMix", "Axis6AxisIndex", "2");
  store.Set("ZevraMix Sources", "Axis6Merge", GetParam().text);
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  const SlotRecord& slot = read.Slot(SlotKind::Axis, 5);
  EXPECT_EQ(slot.element, 2) << "the row's own axis stays";
  EXPECT_EQ(slot.merge.IsSet(), GetParam().read) << GetParam().text;
  if (!GetParam().read) return;
  EXPECT_EQ(slot.merge.mode, GetParam().merge.mode) << GetParam().text;
  EXPECT_EQ(slot.merge.joyGuid, GetParam().merge.joyGuid) << GetParam().text;
  EXPECT_EQ(slot.merge.axis, GetParam().merge.axis) << GetParam().text;
}

// The GUID is given as numbers rather than parsed from text, so the cases check the parser against
// a value it did not make. The fourth group of the text, 8D4A, and the fifth come from the eight
// bytes at the end.
const Guid kPedals = {0x9E573EDB, 0x7734, 0x11D2, {0x8D, 0x4A, 0x23, 0x90, 0x3F, 0xB6, 0xBD, 0xF7}};

// The mode and the GUID's digits are read in either case, and extra spaces do no harm. Axis 0 and
// axis 7 are the ends of the range, and 8 is refused. Also refused are an unknown mode, a missing
// axis, a GUID one digit short or with a letter stuck to it, the zero GUID, which names no
// controller, and a further word after the axis.
INSTANTIATE_TEST_SUITE_P(
    Texts, AxisMerges,
    ::testing::Values(MergeCase{"difference {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 5",
                                true,
                                {MergeMode::Difference, kPedals, kNone, 5}},
                      MergeCase{"Average {9e573edb-7734-11d2-8d4a-23903fb6bdf7}   0 ",
                                true,
                                {MergeMode::Average, kPedals, kNone, 0}},
                      MergeCase{"larger {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 7",
                                true,
                                {MergeMode::Larger, kPedals, kNone, 7}},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 1",
                                true,
                                {MergeMode::Sum, kPedals, kNone, 1}},
                      MergeCase{"product {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 1", false},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 8", false},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF7}", false},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF} 1", false},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF7}x 1", false},
                      MergeCase{"sum {00000000-0000-0000-0000-000000000000} 1", false},
                      MergeCase{"sum {9E573EDB-7734-11D2-8D4A-23903FB6BDF7} 1 2", false},
                      MergeCase{"", false}));

TEST(SetupFormat, ZonesAndMergesAreWrittenInTheSourcesSectionAndTheirControllersInDevices) {
  IniDocument store;
  zevra::Setup setup;
  SlotRecord& zone = setup.Slot(SlotKind::Button, 5);
  zone.joyGuid = TestGuid(1);
  // The element says only that a zone feeds the button; the axis, side and level are in the zone
  // itself. The axis number goes into the text unshifted, so {6, true, 90} becomes "axis 6 above
  // 90".
  zone.element = kZoneChoice;
  zone.zone = {6, true, 90};
  SlotRecord& rudder = setup.Slot(SlotKind::Axis, 5);
  rudder.joyGuid = TestGuid(2);
  rudder.element = 2;
  rudder.merge = {MergeMode::Difference, TestGuid(3), kNone, 5};
  // In the order a read finds them: the slots' own, axes first, then the merges'.
  setup.devices[0] = {TestGuid(2), {}};
  // SameSetup compares devices by position, so the order matters: TestGuid(2) from the axis slot
  // comes before TestGuid(1) from the button, and TestGuid(3), which only the merge holds, comes
  // last.
  setup.devices[1] = {TestGuid(1), {}};
  setup.devices[2] = {TestGuid(3), {}};
  for (int i = 0; i < 3; ++i) {
    // Each device gets a product and a name of its own, so an entry written under the wrong GUID
    // would show. The third has product 0x102 and the name "Device 2".
    setup.devices[i].identity.product = TestGuid(0x100 + i);
    std::snprintf(setup.devices[i].identity.name, sizeof setup.devices[i].identity.name,
                  "Device %d", i);
  }
  setup.deviceCount = 3;
  WriteSetup(setup, store);
  const std::vector<std::string> writes = test::KeyLines(store);
  // Matches a whole line, section, key and value together, and says nothing of where it stands.
  const auto has = [&](const std::string& line) {
    return std::find(writes.begin(), writes.end(), line) != writes.end();
  };
  // The main section has no way to express a zone, so the button shows there as having no index,
  // and the internal value kZoneChoice never reaches the file.
  EXPECT_TRUE(has("ZevraMix/Button6ButtonIndex=-1"));
  EXPECT_TRUE(has("ZevraMix/Axis6AxisIndex=2"));
  EXPECT_TRUE(has("ZevraMix Sources/Button6=axis 6 above 90"));
  EXPECT_TRUE(has("ZevraMix Sources/Axis6Merge=difference " + Text(TestGuid(3)) + " 5"));
  EXPECT_TRUE(
      has("ZevraMix Devices/" + Text(TestGuid(3)) + "=" + Text(TestGuid(0x102)) + " Device 2"));
  // rfind with position 0 is a test for a prefix. The slash keeps "ZevraMix Sources/" and
  // "ZevraMix Devices/" out of the count, which must stay at fifty whatever the other sections
  // hold.
  EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                          [](const std::string& w) { return w.rfind("ZevraMix/", 0) == 0; }),
            50);

  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  EXPECT_TRUE(SameSetup(read, setup));
  EXPECT_EQ(read.deviceCount, 3) << "the merge's controller's identity is read";
}

TEST(SetupFormat, AHatDirectionIsWrittenInTheSourcesSectionWithButtonIndexNone) {
  IniDocument store;
  zevra::Setup setup;
  setup.Slot(SlotKind::Button, 4).joyGuid = TestGuid(1);
  // HatChoice counts hats from 0 and the file from 1: hat 0 is written as "hat 1", and hat 3 below
  // as "hat 4".
  setup.Slot(SlotKind::Button, 4).element = HatChoice(0, HatDirection::Up);
  setup.Slot(SlotKind::Button, 5).joyGuid = TestGuid(1);
  setup.Slot(SlotKind::Button, 5).element = HatChoice(3, HatDirection::Right);
  // An ordinary button beside the two hats: its index still goes into the main section as a
  // number.
  setup.Slot(SlotKind::Button, 6).element = 31;
  WriteSetup(setup, store);
  const std::vector<std::string> writes = test::KeyLines(store);
  const auto has = [&](const std::string& line) {
    return std::find(writes.begin(), writes.end(), line) != writes.end();
  };
  EXPECT_TRUE(has("ZevraMix/Button5ButtonIndex=-1"));
  EXPECT_TRUE(has("ZevraMix/Button6ButtonIndex=-1"));
  EXPECT_TRUE(has("ZevraMix/Button7ButtonIndex=31"));
  EXPECT_TRUE(has("ZevraMix Sources/Button5=hat 1 up"));
  EXPECT_TRUE(has("ZevraMix Sources/Button6=hat 4 right"));
  EXPECT_EQ(std::count_if(writes.begin(), writes.end(),
                          [](const std::string& w) { return w.rfind("ZevraMix/", 0) == 0; }),
            50);

  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  EXPECT_TRUE(SameSetup(read, setup));
}

// A load reads the file once, whatever its sections hold; so does one that finds no set-up.
TEST(SetupFormat, ALoadReadsTheFileOnce) {
  const std::string path = test::TestFilePath("read-once");
  IniFileStore files;
  // Passes the work on to the real file store and counts the file reads, so the test sees how
  // often ReadSetup goes to the disk.
  test::CountingStore store(files);
  // The set-up is given a response, a merge, a hat and a zone, so that a load which fetched each
  // section by itself would be counted more than once.
  zevra::Setup whole = SampleSetup();
  whole.Slot(SlotKind::Axis, 0).response.invert = true;
  whole.Slot(SlotKind::Axis, 0).response.centreDeadzone = 0.05;
  whole.Slot(SlotKind::Axis, 7).merge = {MergeMode::Sum, TestGuid(3), kNone, 4};
  whole.Slot(SlotKind::Button, 4).joyGuid = TestGuid(1);
  whole.Slot(SlotKind::Button, 4).element = HatChoice(0, HatDirection::Up);
  whole.Slot(SlotKind::Button, 5).joyGuid = TestGuid(2);
  whole.Slot(SlotKind::Button, 5).element = kZoneChoice;
  whole.Slot(SlotKind::Button, 5).zone = {6, true, 90};
  // Saved through the plain store, so that only the loads below pass through the counter.
  ASSERT_TRUE(WriteSetup(files, path.c_str(), whole));

  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), read));
  EXPECT_EQ(store.fileReads, 1);
  EXPECT_TRUE(SameSetup(read, whole));
  // SameSetup does not look at the response, so its two values are checked here.
  EXPECT_TRUE(read.Slot(SlotKind::Axis, 0).response.invert);
  EXPECT_DOUBLE_EQ(read.Slot(SlotKind::Axis, 0).response.centreDeadzone, 0.05);

  // Finding that there is no file costs one read as well, which takes the count from 1 to 2.
  EXPECT_FALSE(ReadSetup(store, (path + ".missing").c_str(), read));
  EXPECT_EQ(store.fileReads, 2);
  std::remove(path.c_str());
}

// The example the package carries reads as the set-up its comments describe, every section too.
TEST(SetupFormat, ThePackagedExampleReadsWhole) {
  IniFileStore store;
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, ZEVRA_EXAMPLE_SETUP, read));
  EXPECT_EQ(read.virtualJoyNumber, 1);
  EXPECT_EQ(read.updateIntervalMs, 5);
  EXPECT_TRUE(read.sendOnInput);
  // The numbers in the example's keys are one higher than the slots asked for here: Slot(Axis, 0)
  // is its Axis1 row, Slot(Button, 3) its Button4.
  const SlotRecord& x = read.Slot(SlotKind::Axis, 0);
  EXPECT_EQ(Text(x.joyGuid), "{9E573EDA-7734-11D2-8D4A-23903FB6BDF7}");
  EXPECT_EQ(x.element, 0);
  EXPECT_DOUBLE_EQ(x.response.centreDeadzone, 0.025);
  EXPECT_EQ(x.response.curvePointCount, 5);
  EXPECT_TRUE(read.Slot(SlotKind::Axis, 4).response.invert);
  EXPECT_EQ(read.Slot(SlotKind::Button, 2).element, 0);
  EXPECT_EQ(read.Slot(SlotKind::Button, 3).element, HatChoice(0, HatDirection::Up));
  EXPECT_EQ(read.Slot(SlotKind::Button, 4).element, kZoneChoice);
  EXPECT_EQ(read.Slot(SlotKind::Button, 4).zone.levelPercent, 90);
  // The extra parentheses are needed because the preprocessor does not treat braces as grouping:
  // without them the comma inside would split the macro's argument in two.
  EXPECT_EQ(read.Slot(SlotKind::Button, 1).behaviour, (ButtonBehaviour{BehaviourKind::Toggle, 0}));
  EXPECT_EQ(read.Slot(SlotKind::Button, 2).behaviour, (ButtonBehaviour{BehaviourKind::Pulse, 100}));
  EXPECT_EQ(Text(read.Slot(SlotKind::Axis, 5).merge.joyGuid),
            "{9E573EDB-7734-11D2-8D4A-23903FB6BDF7}");
  EXPECT_EQ(read.Slot(SlotKind::Axis, 1).trim.stepPercent, 2);
  EXPECT_TRUE(read.Slot(SlotKind::Axis, 1).trim.centre.IsSet());
  EXPECT_EQ(read.Slot(SlotKind::Axis, 2).buttons.ratePercent, 50);
  EXPECT_EQ(read.Slot(SlotKind::Axis, 4).smoothMs, 30);
  EXPECT_EQ(read.Slot(SlotKind::Axis, 6).split, AxisSplit::Lower);
  // Stops the test here if the count is wrong, since the next line looks at the second entry.
  ASSERT_EQ(read.deviceCount, 2);
  EXPECT_STREQ(read.devices[1].identity.name, "Throttle Quadrant");
  // Has to be an ASSERT: indexing an empty vector on the next line would be undefined.
  ASSERT_EQ(read.further.size(), 1u);
  EXPECT_EQ(read.further[0].virtualJoyNumber, 3);
  const MappingTable& three = read.further[0].mapping;
  EXPECT_EQ(three.Slot(SlotKind::Axis, 0).element, 6);
  EXPECT_TRUE(three.Slot(SlotKind::Axis, 0).response.invert);
  EXPECT_EQ(three.Slot(SlotKind::Button, 0).element, 1);
  EXPECT_EQ(three.Slot(SlotKind::Button, 1).element, HatChoice(0, HatDirection::Down));
}

// A hand-edited file may hold a section twice; a save leaves one "ZevraMix Devices", with
// exactly the saved set-up's entries, rather than an old second section that reads as the first.
TEST(SetupFormat, ASaveOverAFileWithTheDevicesSectionTwiceLeavesOnlyItsOwn) {
  const std::string path = test::TestFilePath("devices twice");
  const std::string stick = Text(TestGuid(1));
  // The old entry stands in the second section, under the very GUID that the slot holds. A save
  // that cleared only the first section would leave it, and the next read would take it as the
  // slot's controller.
  test::WriteWholeFile(path, "[ZevraMix]\r\nAxis1AxisIndex=0\r\nAxis1JoyGUID=" + stick +
                                 "\r\n[ZevraMix Devices]\r\n[Other]\r\nKept=1\r\n"
                                 "[ZevraMix Devices]\r\n" +
                                 stick + "=" + Text(TestGuid(0xBAD)) + " Old Name\r\n");
  IniFileStore store;
  // This set-up has no device entries, so anything read back after the save can come only from the
  // old file.
  zevra::Setup setup;
  setup.Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
  setup.Slot(SlotKind::Axis, 0).element = 0;
  ASSERT_TRUE(WriteSetup(store, path.c_str(), setup));

  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), read));
  EXPECT_EQ(read.deviceCount, 0) << "the old second section's entry came back";
  const std::string content = test::ReadWholeFile(path);
  EXPECT_EQ(content.find("Old Name"), std::string::npos);
  // Sections that are not the set-up's own stay in the file, even one that stood between the two
  // that were replaced.
  EXPECT_NE(content.find("[Other]\r\nKept=1"), std::string::npos);
  std::remove(path.c_str());
}

// A name longer than 259 characters is cut; in a file saved as UTF-16 the cut never splits a
// character, so the name saves into that file and reads back as itself.
TEST(SetupFormat, ALongNameInAUtf16FileIsCutWholeAndReadsBackAsCut) {
  const std::string path = test::TestFilePath("long utf-16 name");
  const std::string stick = Text(TestGuid(1));
  std::string plane;
  // A hundred of them make 300 bytes, well over the limit of 259.
  for (int i = 0; i < 100; ++i) plane += "\xE2\x9C\x88";  // U+2708, three bytes each
  test::WriteWholeFile(path, EncodeIni(IniEncoding::Utf16Le,
                                       "[ZevraMix]\r\nAxis1AxisIndex=0\r\nAxis1JoyGUID=" + stick +
                                           "\r\n[ZevraMix Devices]\r\n" + stick + "=" +
                                           Text(TestGuid(0xBEAD)) + " " + plane + "\r\n"));
  IniFileStore store;
  zevra::Setup first;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), first));
  ASSERT_EQ(first.deviceCount, 1);
  // 86 whole characters take 258 bytes and an 87th would need 261, so the name ends one byte short
  // of the limit rather than with the first byte of a character.
  EXPECT_EQ(std::string(first.devices[0].identity.name), plane.substr(0, size_t{86} * 3));

  // Saves the cut name over the same UTF-16 file. The second read must give it unchanged, so that
  // repeated loads and saves do not shorten it further.
  ASSERT_TRUE(WriteSetup(store, path.c_str(), first));
  zevra::Setup again;
  ASSERT_TRUE(ReadSetup(store, path.c_str(), again));
  ASSERT_EQ(again.deviceCount, 1);
  EXPECT_STREQ(again.devices[0].identity.name, first.devices[0].identity.name);
  std::remove(path.c_str());
}

// Each text is tried on both options. They have opposite defaults, so the same unreadable text
// leaves one on and the other off.
struct OptionCase {
  const char* text;      // null: no such key
  bool sendOnInput;      // read from "SendOnInput"
  bool hideControllers;  // read from "HideControllers"
};

class OptionsTest : public ::testing::TestWithParam<OptionCase> {
 protected:
  // The option read from the case's text under this key, and a save of the other value read
  // back, with the 50 keys untouched.
  void ReadsAndSaves(const char* key, bool zevra::Setup::*option, bool expected) {
    IniDocument store;
    // Gives the store a section. Without it the case with no key would leave the store empty, and
    // ReadSetup would refuse it as no set-up at all.
    store.Set("ZevraMix", "UpdateInterval", "5");
    if (GetParam().text != nullptr) {
      store.Set("ZevraMix Options", key, GetParam().text);
    }
    zevra::Setup setup;
    ASSERT_TRUE(ReadSetup(store, setup));
    EXPECT_EQ(setup.*option, expected) << key;
    // The opposite value is saved, so that a save which left the old text in place would be
    // noticed.
    setup.*option = !expected;
    WriteSetup(setup, store);
    zevra::Setup again;
    ASSERT_TRUE(ReadSetup(store, again));
    EXPECT_EQ(again.*option, !expected) << key << ": a save writes the option";
    // The store began with one key in this section; a save fills in the rest and adds none for the
    // option.
    EXPECT_EQ(test::SectionKeys(store, "ZevraMix").size(), 50u);
  }
};

TEST_P(OptionsTest, OnlyZeroTurnsSendingOnInputOff) {
  ReadsAndSaves("SendOnInput", &zevra::Setup::sendOnInput, GetParam().sendOnInput);
}

// Hiding controllers from other programs is off unless the file says "1".
TEST_P(OptionsTest, OnlyOneTurnsHidingOn) {
  ReadsAndSaves("HideControllers", &zevra::Setup::hideControllers, GetParam().hideControllers);
}

// The value is compared as text, not as a number: "00" does not turn sending off, though it is
// zero as a number. "off" and the empty text leave both options at their defaults, just as a
// missing key does.
INSTANTIATE_TEST_SUITE_P(
    Values, OptionsTest,
    ::testing::Values(OptionCase{nullptr, true, false}, OptionCase{"0", false, false},
                      OptionCase{"1", true, true}, OptionCase{"off", true, false},
                      OptionCase{"", true, false}, OptionCase{"00", true, false}));

TEST(SetupFormat, AFileWithoutASectionIsNotASetupAndChangesNothing) {
  IniDocument store;
  // Starts from a filled set-up, not a default one, so that a failed read which had already
  // cleared something would show.
  zevra::Setup setup = SampleSetup();
  EXPECT_FALSE(ReadSetup(store, setup));
  EXPECT_TRUE(SameSetup(setup, SampleSetup()));
}

TEST(SetupFormat, MissingKeysTakeTheirDefaults) {
  IniDocument store;
  store.Set("Other", "Key", "1");
  // The set-up is full before the read and must be at its defaults after it: a successful read
  // replaces what was there, slots and devices included, and does not merge into it.
  zevra::Setup setup = SampleSetup();
  ASSERT_TRUE(ReadSetup(store, setup)) << "any section makes a readable file";
  EXPECT_TRUE(SameSetup(setup, zevra::Setup{}));
  // Spelled out as numbers, because the comparison above would follow along if the defaults in
  // Setup were changed.
  EXPECT_EQ(setup.virtualJoyNumber, 1);
  EXPECT_EQ(setup.updateIntervalMs, 5);
}

// The key counts the slot from 1 and at counts it from 0: "Axis8AxisIndex" goes with 7.
struct IndexCase {
  const char* key;
  const char* value;
  SlotKind kind;
  int at;
  int32_t expected;
};

class SetupIndexRange : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SetupIndexRange, AnElementIndexOutsideItsKindReadsAsNone) {
  IniDocument store;
  store.Set("ZevraMix", GetParam().key, GetParam().value);
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(store, setup));
  EXPECT_EQ(setup.Slot(GetParam().kind, GetParam().at).element, GetParam().expected);
}

// An axis may be 0 to 7 and a button 0 to 31; the first value beyond either end reads as kNone and
// is not clamped. So does 99999999999, which does not fit 32 bits. The lower-case key shows that
// key names are matched in either case.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetupIndexRange,
    ::testing::Values(IndexCase{"Axis1AxisIndex", "0", SlotKind::Axis, 0, 0},
                      IndexCase{"Axis8AxisIndex", "7", SlotKind::Axis, 7, 7},
                      IndexCase{"Axis8AxisIndex", "8", SlotKind::Axis, 7, kNone},
                      IndexCase{"axis2axisindex", "-2", SlotKind::Axis, 1, kNone},
                      IndexCase{"Button16ButtonIndex", "31", SlotKind::Button, 15, 31},
                      IndexCase{"Button1ButtonIndex", "32", SlotKind::Button, 0, kNone},
                      IndexCase{"Button1ButtonIndex", "99999999999", SlotKind::Button, 0, kNone}));

// A save is one whole-file write: one that fails at any step leaves the set-up the file had.
TEST(SetupFormat, ASaveIsOneWriteAndAFailedOneIsReported) {
  const std::string path = test::TestFilePath("failed-save");
  IniFileStore files;
  // The file first gets a default set-up through a working store, so there is something for the
  // failed save to damage.
  ASSERT_TRUE(WriteSetup(files, path.c_str(), zevra::Setup{}));
  const std::string before = test::ReadWholeFile(path);
  test::FailingWriteSteps steps;
  steps.failAt = test::WriteStep::Write;
  // A second store over the same path, whose writing step fails. The read below goes through the
  // working one.
  IniFileStore failing(steps);
  EXPECT_FALSE(WriteSetup(failing, path.c_str(), SampleSetup()));
  // Compares the whole file, so a partly written one is caught even where it would still read as a
  // set-up.
  EXPECT_EQ(test::ReadWholeFile(path), before);
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(files, path.c_str(), read));
  EXPECT_TRUE(SameSetup(read, zevra::Setup{})) << "the file keeps the set-up it had";
  std::remove(path.c_str());
}

TEST(SetupFormat, ASaveLeavesNoDeviceEntryOfAnEarlierSetUp) {
  IniDocument store;
  WriteSetup(SampleSetup(), store);
  zevra::Setup other = SampleSetup();
  // The same device under another GUID, and so under another key. A save that only set its own
  // keys would leave the entry for TestGuid(1) beside the new one.
  other.devices[0].instance = TestGuid(2);
  WriteSetup(other, store);
  const auto keys = test::SectionKeys(store, "ZevraMix Devices");
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].first, Text(TestGuid(2)));
  EXPECT_EQ(test::SectionKeys(store, "ZevraMix").size(), 50u);
}

TEST(SetupFormat, ANameWithALineEndingStaysOnItsLine) {
  IniDocument store;
  zevra::Setup setup = SampleSetup();
  // If written as it stands, this name would end its line early and start a second [ZevraMix]
  // section with a joystick number of its own.
  std::snprintf(setup.devices[0].identity.name, sizeof setup.devices[0].identity.name,
                "Stick\r\n[ZevraMix]\r\nVirtualJoyNumber=9");
  WriteSetup(setup, store);
  const auto keys = test::SectionKeys(store, "ZevraMix Devices");
  ASSERT_EQ(keys.size(), 1u);
  // Each carriage return and each line feed becomes one question mark, so a CR LF pair gives two,
  // and the rest of the name is kept.
  EXPECT_EQ(keys[0].second, Text(TestGuid(0xBEAD)) + " Stick??[ZevraMix]??VirtualJoyNumber=9");
}

// What the devices section may hold, and what reading makes of it: the entry for the slot's GUID
// is read only when it is whole.
struct DeviceValueCase {
  const char* what;
  std::string key;    // the slot's GUID text, or another
  std::string value;  // the entry's value
  bool read;
  std::string name;  // the name read, when read
};

class DeviceSection : public ::testing::TestWithParam<DeviceValueCase> {};

TEST_P(DeviceSection, OnlyAWholeEntryForASlotGuidIsRead) {
  IniDocument store;
  // The GUID alone, with no axis index, is enough to make the reader look for that controller's
  // entry.
  store.Set("ZevraMix", "Axis1JoyGUID", Text(TestGuid(1)).c_str());
  store.Set("ZevraMix Devices", GetParam().key.c_str(), GetParam().value.c_str());
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(store, setup));
  ASSERT_EQ(setup.deviceCount, GetParam().read ? 1 : 0) << GetParam().what;
  if (GetParam().read) {
    EXPECT_EQ(setup.devices[0].instance, TestGuid(1));
    EXPECT_EQ(setup.devices[0].identity.product, TestGuid(0xBEAD));
    EXPECT_EQ(std::string(setup.devices[0].identity.name), GetParam().name);
  }
}

// The two halves of a device line: the slot's GUID is the key, and the value is the product's
// GUID, one space and the name.
const std::string kSlot = Text(TestGuid(1));
const std::string kProduct = Text(TestGuid(0xBEAD));

// The key is matched whatever the case of its digits. The value must have a complete product GUID,
// a space and a name; if one is missing the entry is passed over and the count stays at 0, without
// failing the read. The 5000 letters are one byte each, so the cut falls at exactly 259.
INSTANTIATE_TEST_SUITE_P(
    Values, DeviceSection,
    ::testing::Values(
        DeviceValueCase{"whole", kSlot, kProduct + " Flight Stick", true, "Flight Stick"},
        DeviceValueCase{"lower-case key", "{6f1d2b61-d5a0-11cf-0000-000000000001}",
                        kProduct + " Flight Stick", true, "Flight Stick"},
        DeviceValueCase{"no name", kSlot, kProduct, false, ""},
        DeviceValueCase{"no space", kSlot, kProduct + "Flight Stick", false, ""},
        DeviceValueCase{"short GUID", kSlot, "{BEAD-0000} Flight Stick", false, ""},
        DeviceValueCase{"not hexadecimal", kSlot, "{0000BEAD-0000-0000-0000-00000000000G} Stick",
                        false, ""},
        DeviceValueCase{"another key", Text(TestGuid(7)), kProduct + " Flight Stick", false, ""},
        DeviceValueCase{"a key that is no GUID", "Stick", kProduct + " Flight Stick", false, ""},
        DeviceValueCase{"a very long name", kSlot, kProduct + " " + std::string(5000, 'n'), true,
                        std::string(259, 'n')}));

TEST(SetupFormat, ThousandsOfDeviceEntriesReadOnlyTheSlotsOwn) {
  IniDocument store;
  store.Set("ZevraMix", "Axis1JoyGUID", Text(TestGuid(1)).c_str());
  store.Set("ZevraMix", "Button1JoyGUID", Text(TestGuid(1)).c_str());
  // Two thousand entries, 100 to 2099, each whole and readable, so the only reason to leave them
  // out is that no slot holds their GUID.
  for (uint32_t n = 100; n < 2100; ++n) {
    store.Set("ZevraMix Devices", Text(TestGuid(n)).c_str(), (kProduct + " X").c_str());
  }
  // Added after the others, so a reader that stopped early or filled its device list with the
  // first entries it met would miss it.
  store.Set("ZevraMix Devices", kSlot.c_str(), (kProduct + " Flight Stick").c_str());
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(store, setup));
  EXPECT_EQ(setup.deviceCount, 1) << "one entry for the GUID two slots hold";
}

}  // namespace
}  // namespace zevra
