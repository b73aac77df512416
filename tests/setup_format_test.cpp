// The set-up's file format on its own: no window, no link, no DirectInput.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/Setup.h"
#include "support/FakeDirectInput.h"
#include "support/MemorySettingsStore.h"

namespace zevra {
namespace {

using test::TestGuid;

constexpr char kFile[] = "C:\\sets\\flight.ini";

Setup SampleSetup() {
  zevra::Setup setup;
  setup.virtualJoyNumber = 3;
  setup.updateIntervalMs = 12;
  setup.axes[0] = {1, TestGuid(1)};
  setup.axes[7] = {7, TestGuid(2)};
  setup.buttons[15] = {31, TestGuid(2)};
  return setup;
}

bool SameSetup(const Setup& a, const Setup& b) {
  if (a.virtualJoyNumber != b.virtualJoyNumber || a.updateIntervalMs != b.updateIntervalMs) {
    return false;
  }
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int at = 0; at < kind.slotCount; ++at) {
      const SlotSetup& x = a.Slot(kind.kind, at);
      const SlotSetup& y = b.Slot(kind.kind, at);
      if (x.elementIndex != y.elementIndex || x.joyGuid != y.joyGuid) return false;
    }
  }
  return true;
}

TEST(SetupFormat, WritesTheFiftyKeysInOrderAndReadsThemBack) {
  test::MemorySettingsStore store;
  ASSERT_TRUE(WriteSetup(store, kFile, SampleSetup()));

  std::vector<std::string> expected{"ZevraMix/VirtualJoyNumber=3"};
  char guid1[kGuidTextSize];
  char guid2[kGuidTextSize];
  GuidToText(TestGuid(1), guid1);
  GuidToText(TestGuid(2), guid2);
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
  expected.push_back("ZevraMix/UpdateInterval=12");
  expected.push_back("ZevraMix Options/SendOnInput=1");
  EXPECT_EQ(store.writes, expected);

  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, kFile, read));
  EXPECT_TRUE(SameSetup(read, SampleSetup()));
}

struct OptionCase {
  const char* text;  // null: no such key
  bool sendOnInput;
};

class SendOnInputOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(SendOnInputOption, OnlyZeroTurnsItOff) {
  test::MemorySettingsStore store;
  store.WriteString("ZevraMix", "UpdateInterval", "5", kFile);
  if (GetParam().text != nullptr) {
    store.WriteString("ZevraMix Options", "SendOnInput", GetParam().text, kFile);
  }
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(store, kFile, setup));
  EXPECT_EQ(setup.sendOnInput, GetParam().sendOnInput);
  setup.sendOnInput = !setup.sendOnInput;
  ASSERT_TRUE(WriteSetup(store, kFile, setup));
  zevra::Setup again;
  ASSERT_TRUE(ReadSetup(store, kFile, again));
  EXPECT_EQ(again.sendOnInput, !GetParam().sendOnInput) << "a save writes the option";
  EXPECT_EQ(store.SectionKeys(kFile, "ZevraMix").size(), 50u);
}

INSTANTIATE_TEST_SUITE_P(Values, SendOnInputOption,
                         ::testing::Values(OptionCase{nullptr, true}, OptionCase{"0", false},
                                           OptionCase{"1", true}, OptionCase{"off", true},
                                           OptionCase{"", true}, OptionCase{"00", true}));

TEST(SetupFormat, AFileWithoutASectionIsNotASetupAndChangesNothing) {
  test::MemorySettingsStore store;
  zevra::Setup setup = SampleSetup();
  EXPECT_FALSE(ReadSetup(store, kFile, setup));
  EXPECT_TRUE(SameSetup(setup, SampleSetup()));
}

TEST(SetupFormat, MissingKeysTakeTheirDefaults) {
  test::MemorySettingsStore store;
  store.WriteString("Other", "Key", "1", kFile);
  zevra::Setup setup = SampleSetup();
  ASSERT_TRUE(ReadSetup(store, kFile, setup)) << "any section makes a readable file";
  EXPECT_TRUE(SameSetup(setup, zevra::Setup{}));
  EXPECT_EQ(setup.virtualJoyNumber, 1);
  EXPECT_EQ(setup.updateIntervalMs, 5);
}

struct IndexCase {
  const char* key;
  const char* value;
  SlotKind kind;
  int at;
  int32_t expected;
};

class SetupIndexRange : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SetupIndexRange, AnElementIndexOutsideItsKindReadsAsNone) {
  test::MemorySettingsStore store;
  store.WriteString("ZevraMix", GetParam().key, GetParam().value, kFile);
  zevra::Setup setup;
  ASSERT_TRUE(ReadSetup(store, kFile, setup));
  EXPECT_EQ(setup.Slot(GetParam().kind, GetParam().at).elementIndex, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetupIndexRange,
    ::testing::Values(IndexCase{"Axis1AxisIndex", "0", SlotKind::Axis, 0, 0},
                      IndexCase{"Axis8AxisIndex", "7", SlotKind::Axis, 7, 7},
                      IndexCase{"Axis8AxisIndex", "8", SlotKind::Axis, 7, kNone},
                      IndexCase{"axis2axisindex", "-2", SlotKind::Axis, 1, kNone},
                      IndexCase{"Button16ButtonIndex", "31", SlotKind::Button, 15, 31},
                      IndexCase{"Button1ButtonIndex", "32", SlotKind::Button, 0, kNone},
                      IndexCase{"Button1ButtonIndex", "99999999999", SlotKind::Button, 0, kNone}));

TEST(SetupFormat, TheFiftyKeysAreOneWriteAndAFailedOneIsReported) {
  test::MemorySettingsStore store;
  ASSERT_TRUE(WriteSetup(store, kFile, zevra::Setup{}));
  EXPECT_EQ(store.batches, 1);
  store.failingKeys = {"Axis3JoyGUID"};
  EXPECT_FALSE(WriteSetup(store, kFile, SampleSetup()));
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, kFile, read));
  EXPECT_TRUE(SameSetup(read, zevra::Setup{})) << "the file keeps the set-up it had";
}

}  // namespace
}  // namespace zevra
