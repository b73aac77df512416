/*
 * Drives the functions that create, fill, release and close a set of source joysticks against an
 * in-memory DirectInput, and checks what they leave behind. The set refers to an input layer and a
 * table it does not own, so results are read from the table's entries, the set's failures and the
 * fake's own counters. The order is to create the interface, enumerate, release before enumerating
 * again, and close; the fixture does the first and last. The final test carries values on through
 * a mapping plan and one worker tick to the bytes a driver receives.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MessageTexts.h"
#include "app/devices/PrepareFailureText.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"
#include "mapping/MappingTable.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeMainWindow.h"
#include "support/ScriptedThreading.h"
#include "support/SlotSetups.h"

namespace zevra {
namespace {

using test::FakeDirectInput;
using test::SetUpStep;
using test::TestGuid;

class SourceJoystickSetTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test enumerates without an
  // interface.
  void SetUp() override { ASSERT_TRUE(CreateSourceInput(set)); }
  void TearDown() override {
    // Closing also gives up the devices still in the table, so a test may end without releasing
    // them and the count must still reach zero.
    CloseSourceInput(set);
    EXPECT_EQ(input.liveObjects, 0) << "every interface and device is released";
  }

  // Declared before the set that refers to it and before the table whose entries hold its devices,
  // so it is destroyed last.
  FakeDirectInput input;
  SourceJoystickTable table;
  SourceJoystickSet set{input, table, nullptr, {}};
};

TEST_F(SourceJoystickSetTest, EachJoystickGetsItsInputEventBeforeItIsAcquired) {
  auto& stick = input.AddJoystick(TestGuid(1), "Stick");
  stick.inputEvent = 42;
  input.AddJoystick(TestGuid(2), "Old pedals");  // gives no event: only polled
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  ASSERT_EQ(table.count, 2) << "a joystick without an event is prepared all the same";
  EXPECT_EQ(table.entries[0].inputEvent, 42);
  EXPECT_TRUE(stick.notifiedBeforeAcquire);
  EXPECT_EQ(table.entries[1].inputEvent, kNoInputEvent);
  EXPECT_TRUE(set.failures.empty());
  // Releasing resets the entry in place, so it can still be read although the count has dropped to
  // zero.
  ReleaseSourceJoysticks(set);
  EXPECT_EQ(table.entries[0].inputEvent, kNoInputEvent) << "released with its device";
}

TEST_F(SourceJoystickSetTest, NoJoystickListsWithSuccessAndCountZero) {
  EXPECT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 0);
  EXPECT_EQ(input.createdVersion, 0x0500u);
  EXPECT_TRUE(set.failures.empty());
}

TEST_F(SourceJoystickSetTest, PreparesEachJoystickForTheWorker) {
  auto& stick = input.AddJoystick(TestGuid(1), "Stick");
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  ASSERT_EQ(table.count, 1);
  EXPECT_EQ(table.entries[0].instanceGuid, TestGuid(1));
  EXPECT_STREQ(table.entries[0].name, "Stick");
  EXPECT_EQ(table.entries[0].device.get(), &stick);
  EXPECT_EQ(stick.cooperationFlags, 10u);
  EXPECT_EQ(stick.rangeMinimum, 1);
  EXPECT_EQ(stick.rangeMaximum, 32767);
  // Comparing the whole list fixes the order as well as the steps: DirectInput wants the data
  // format set before a device is acquired, and refuses a new axis range while it is acquired.
  EXPECT_EQ(stick.stepsDone, (std::vector<SetUpStep>{SetUpStep::Cooperation, SetUpStep::DataFormat,
                                                     SetUpStep::Range, SetUpStep::Acquire}));
}

struct FailureCase {
  SetUpStep step;
  const char* text;
};

// Deriving from the fixture adds its closing check to each case, so a device that failed halfway
// must not stay alive either.
class SetUpFailureTest : public SourceJoystickSetTest,
                         public ::testing::WithParamInterface<FailureCase> {};

// The failure's text is kept for the caller, who shows it once the work is done.
TEST_P(SetUpFailureTest, NotesItsTextAndTheNextDeviceTakesTheEntry) {
  // The failing device is listed first, so its GUID or name would show in entry 0 if the good
  // device did not overwrite them.
  input.AddJoystick(TestGuid(1), "Failing", GetParam().step);
  auto& good = input.AddJoystick(TestGuid(2), "Good");
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  ASSERT_EQ(table.count, 1);
  EXPECT_EQ(table.entries[0].device.get(), &good);
  EXPECT_EQ(table.entries[0].instanceGuid, TestGuid(2));
  EXPECT_STREQ(table.entries[0].name, "Good");
  ASSERT_EQ(set.failures.size(), 1u);
  EXPECT_STREQ(PrepareFailureText(set.failures[0]), GetParam().text);
  EXPECT_EQ(input.liveObjects, 2) << "only the interface and the good device are held";
  ReleaseSourceJoysticks(set);
  // With the failing device gone the second listing has nothing to note, so a failure found now
  // could only be left over from the first.
  input.RemoveJoystick(TestGuid(1));
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_TRUE(set.failures.empty()) << "each listing notes its own failures only";
}

// The number of live objects must come out the same whichever step fails, so each step needs its
// own undoing of what was obtained before it.
INSTANTIATE_TEST_SUITE_P(
    Steps, SetUpFailureTest,
    ::testing::Values(FailureCase{SetUpStep::CreateDevice, "Cannot create joystick device"},
                      FailureCase{SetUpStep::QueryInterface, "Cannot create joystick device2"},
                      FailureCase{SetUpStep::Cooperation, "Cannot set Cooperation level..."},
                      FailureCase{SetUpStep::DataFormat, "Cannot set joystick data format..."},
                      FailureCase{SetUpStep::Range, "Cannot set joystick axis ranges..."},
                      FailureCase{SetUpStep::Acquire, "Cannot acquire joystick..."}));

TEST_F(SourceJoystickSetTest, TwentyJoysticksFillSixteenEntriesAndTheSeventeenthEndsTheListing) {
  for (uint32_t n = 0; n < 20; ++n) input.AddJoystick(TestGuid(n), "Pad " + std::to_string(n));
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 16);
  EXPECT_EQ(table.entries[15].instanceGuid, TestGuid(15));
  EXPECT_TRUE(input.Device(TestGuid(16)).stepsDone.empty()) << "the 17th is not touched";
  // Sixteen devices and the interface make 17; a device created for the seventeenth joystick and
  // kept would make 18.
  EXPECT_EQ(input.liveObjects, 17);
}

TEST_F(SourceJoystickSetTest, AFailedDeviceUsesNoEntry) {
  // Seventeen joysticks are listed, but the broken one comes first. If it cost an entry, only pads
  // 0 to 14 would fit and entry 15 would not hold pad 15.
  input.AddJoystick(TestGuid(99), "Broken", SetUpStep::Acquire);
  for (uint32_t n = 0; n < 16; ++n) input.AddJoystick(TestGuid(n), "Pad");
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 16);
  EXPECT_EQ(table.entries[15].instanceGuid, TestGuid(15));
  EXPECT_EQ(set.failures, std::vector<PrepareFailure>{PrepareFailure::Acquire});
}

TEST_F(SourceJoystickSetTest, A259CharacterNameIsCopiedWhole) {
  // The longest name kept whole: with its terminating zero it takes 260 bytes, and the next test
  // shows longer text cut to the same 259 characters.
  const std::string name(259, 'n');
  input.AddJoystick(TestGuid(1), name);
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(std::string(table.entries[0].name), name);
}

TEST_F(SourceJoystickSetTest, ANameFillingItsWholeBufferIsCutAndTerminated) {
  input.AddJoystick(TestGuid(1), "unused");
  input.rawName.assign(300, 'x');  // another input layer: 300 bytes, no terminating zero
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(std::string(table.entries[0].name), std::string(259, 'x'));
  // The same entry held 259 x before, so any that were not wiped or cut off would show up behind
  // the 40 y.
  input.rawName.assign(40, 'y');  // a short buffer without a zero: read no further than it
  ReleaseSourceJoysticks(set);
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(std::string(table.entries[0].name), std::string(40, 'y'));
}

TEST_F(SourceJoystickSetTest, ReleaseZeroesNamesAndGuidsAndChangesTheListing) {
  input.AddJoystick(TestGuid(1), "A");
  input.AddJoystick(TestGuid(2), "B");
  ASSERT_TRUE(EnumerateSourceJoysticks(set));
  const uint32_t listed = table.listing;
  ReleaseSourceJoysticks(set);
  EXPECT_NE(table.listing, listed) << "the worker must follow";
  EXPECT_EQ(table.count, 0);
  for (const SourceJoystick& entry : table.entries) {
    EXPECT_EQ(entry.device.get(), nullptr);
    EXPECT_TRUE(entry.instanceGuid.IsZero());
    // Building the string with an explicit size compares the bytes behind the first zero too; a
    // plain C string comparison would stop there and miss leftovers.
    EXPECT_EQ(std::string(entry.name, sizeof entry.name), std::string(sizeof entry.name, '\0'));
  }
  EXPECT_EQ(input.Device(TestGuid(1)).Releases(), 1);
  EXPECT_EQ(input.liveObjects, 1) << "only the interface remains";
}

TEST_F(SourceJoystickSetTest, AFailedListingKeepsWhatItPrepared) {
  input.AddJoystick(TestGuid(1), "A");
  input.AddJoystick(TestGuid(2), "B");
  // The listing breaks off after the first joystick, which stays in the table although the answer
  // is false.
  input.listingStopsAfter = 1;
  EXPECT_FALSE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 1);
  input.listingStopsAfter = -1;
  // DI_NOEFFECT equals S_FALSE, a success code by its sign, so a SUCCEEDED test would let it
  // through. Both joysticks are prepared here and the answer must still be false.
  input.listingResult = kDiNoEffect;  // anything but DI_OK is a failure
  ReleaseSourceJoysticks(set);
  EXPECT_FALSE(EnumerateSourceJoysticks(set));
  EXPECT_EQ(table.count, 2);
}

// The window says so as it opens (kCreateInputFailedText); the set only answers false.
TEST(CreateSourceInput, AFailureIsAnsweredAndReleasesTheInterface) {
  // Builds its own objects because the fixture's set-up demands that creation succeeds.
  FakeDirectInput input;
  input.createResult = kEFail;
  // The fake hands out an interface together with the failing result, so a live count of zero
  // shows that it was released.
  input.createSetsInterfaceOnFailure = true;
  SourceJoystickTable table;
  SourceJoystickSet set{input, table, nullptr, {}};
  EXPECT_FALSE(CreateSourceInput(set));
  EXPECT_EQ(set.SourceInput, nullptr);
  EXPECT_EQ(input.liveObjects, 0);
  EXPECT_STREQ(kCreateInputFailedText, "Error creating DirectInput interface");
  EXPECT_FALSE(EnumerateSourceJoysticks(set)) << "nothing to list with";
  CloseSourceInput(set);  // the window's destruction finds nothing to release
}

TEST(SourceJoysticksAndWorker, ValuesTravelFromTheDevicesToTheDriver) {
  FakeDirectInput input;
  auto& stick = input.AddJoystick(TestGuid(1), "Stick");
  auto& pedals = input.AddJoystick(TestGuid(2), "Pedals");
  test::FakeMainWindow window;
  test::FakeDriver driver;
  const std::string path = "\\\\.\\ZevraIOCTL1";
  driver.AddDevice(path);
  SourceJoystickTable table;
  SourceJoystickSet set{input, table, nullptr, {}};
  ASSERT_TRUE(CreateSourceInput(set));
  ASSERT_TRUE(EnumerateSourceJoysticks(set));

  MappingTable mapping;
  MixPlanExchange plans;
  // Virtual X from the stick's Y, virtual axis 5 from the pedals' first slider, button 1 from
  // the pedals' last button.
  test::SetSlotByHand(mapping, table, plans, SlotKind::Axis, 0, 0, 1);
  test::SetSlotByHand(mapping, table, plans, SlotKind::Axis, 4, 1, 6);
  test::SetSlotByHand(mapping, table, plans, SlotKind::Button, 0, 1, 31);
  stick.SetAxis(1, 32767);
  pedals.SetAxis(6, 1);
  pedals.SetButton(31, 0x80);

  VirtualJoystickOutputs outputs;  // the plan feeds virtual joystick 1
  VirtualJoystickLink& link = outputs.Link(1);
  std::atomic<int32_t> interval{5};
  test::ScriptedStopEvent stopEvent;
  // The tick is called directly on the test's thread, so its outcome and the driver's record can
  // be checked without waiting.
  UpdateWorkerContext context{plans, outputs, LinkPorts{driver, window}, interval, stopEvent};
  ASSERT_EQ(RunUpdateTick(context), TickOutcome::Sent);
  const auto records = driver.Received(path);
  ASSERT_EQ(records.size(), 1u);
  // 32767 is 0x7FFF and travels low byte first, so byte 5 holds 0xFF and byte 6 holds 0x7F. Axis 5
  // lies four axes of four bytes further on, at 5 + 16 = 21.
  EXPECT_EQ(records[0][5], 0xFF);
  EXPECT_EQ(records[0][6], 0x7F);
  EXPECT_EQ(records[0][5 + 16], 1);
  EXPECT_EQ(records[0][38], 1);
  window.DeliverStatusTexts(link.Number);
  CloseSourceInput(set);
  // The mapping and the plans are still in scope here, so neither may keep a device alive after
  // the set is closed.
  EXPECT_EQ(input.liveObjects, 0);
}

}  // namespace
}  // namespace zevra
