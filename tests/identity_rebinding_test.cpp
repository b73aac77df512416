// Binding again by identity the slots whose joystick came back under a new instance GUID: the
// rules as a table of listings seen during the run, entries of a settings file, the slots and
// the joysticks attached now.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "mapping/IdentityRebinding.h"
#include "mapping/SetupRows.h"
#include "mapping/SlotBinding.h"
#include "support/FakeDirectInput.h"

namespace zevra {
namespace {

using test::TestGuid;

// A controller: its instance GUID's number, its product GUID's number and its name.
struct Controller {
  uint32_t id;
  uint32_t product;
  const char* name;
};

struct SlotAt {
  SlotKind kind;
  int at;
  uint32_t id;  // the GUID the slot holds
};

// One scenario, replayed by the test in the order of its fields. The cases have no name generator,
// so `what` is streamed into the failure messages to tell which one failed.
struct MatchCase {
  const char* what;
  std::vector<std::vector<Controller>> earlierListings;  // what this run listed before
  std::vector<Controller> fileEntries;                   // the settings file's device entries
  std::vector<SlotAt> slots;
  std::vector<Controller> attached;  // the listing now
  // Runs parallel to `slots`. As 0 means "stays empty", no controller in the table may use 0 as
  // its id.
  std::vector<uint32_t> expected;    // for each slot: the joystick it feeds from, 0 for none
};

// Replaces the listing, as a new enumeration would. A controller's place in `listing` becomes its
// index in the table, which is what the slots' joyIndex is checked against. Entries past the new
// count keep their old content, so only `count` says what is attached.
void FillTable(SourceJoystickTable& table, const std::vector<Controller>& listing) {
  table.count = 0;
  for (const Controller& c : listing) {
    SourceJoystick& entry = table.entries[table.count++];
    entry.instanceGuid = TestGuid(c.id);
    entry.productGuid = TestGuid(c.product);
    std::snprintf(entry.name, sizeof entry.name, "%s", c.name);
  }
}

// Must build the name just as FillTable does, cut to the field's size, or an identity from the
// file would not match the same controller in a listing.
DeviceIdentity IdentityOfController(const Controller& c) {
  DeviceIdentity identity;
  identity.product = TestGuid(c.product);
  std::snprintf(identity.name, sizeof identity.name, "%s", c.name);
  return identity;
}

// gtest builds a new fixture for each case, so no identity learned in one case can help another.
class IdentityMatching : public ::testing::TestWithParam<MatchCase> {
 protected:
  MappingTable mapping;
  SourceJoystickTable table;
  DeviceIdentities identities;
};

TEST_P(IdentityMatching, RebindsOnlyWhenUnambiguous) {
  const MatchCase& c = GetParam();
  // The slots get their GUIDs before anything is learned: the learning calls are handed the
  // mapping, and what a slot holds decides what has to be remembered.
  for (const SlotAt& slot : c.slots) mapping.Slot(slot.kind, slot.at).joyGuid = TestGuid(slot.id);
  for (const auto& listing : c.earlierListings) {
    FillTable(table, listing);
    identities.LearnListing(table, mapping);
  }
  // The file is learned after the earlier listings, so the case with "Old name" shows that a late
  // file entry does not overwrite an identity this run has seen itself.
  for (const Controller& entry : c.fileEntries) {
    identities.LearnFromFile(TestGuid(entry.id), IdentityOfController(entry), mapping);
  }
  FillTable(table, c.attached);
  // The current listing is learned before rebinding too: controllers listed side by side are
  // different devices, and that can rule out a candidate.
  identities.LearnListing(table, mapping);
  // Exact GUIDs go first and settle each slot whose joystick is attached. The identity pass then
  // deals with the slots left over, and a joystick already bound is no candidate for them.
  RebindSlotsByGuid(mapping, table);
  RebindAbsentSlotsByIdentity(mapping, table, identities);

  ASSERT_EQ(c.slots.size(), c.expected.size());
  for (size_t i = 0; i < c.slots.size(); ++i) {
    const SlotAt& slot = c.slots[i];
    const int32_t index = mapping.Slot(slot.kind, slot.at).joyIndex;
    if (c.expected[i] == 0) {
      EXPECT_EQ(index, kNone) << c.what << ": slot " << i << " stays empty";
      EXPECT_EQ(mapping.Slot(slot.kind, slot.at).joyGuid, TestGuid(slot.id))
          << "and keeps its GUID";
      continue;
    }
    // Fatal, because the index is used to read the table right below.
    ASSERT_GE(index, 0) << c.what << ": slot " << i;
    // Also holds for a slot bound by its own GUID, where the expected id is simply the one it
    // started with, like the twin with id 2.
    EXPECT_EQ(table.entries[index].instanceGuid, TestGuid(c.expected[i])) << c.what;
    EXPECT_EQ(mapping.Slot(slot.kind, slot.at).joyGuid, TestGuid(c.expected[i]))
        << c.what << ": the slot takes the attached joystick's GUID";
  }
}

constexpr uint32_t kStick = 0xBEAD;
constexpr uint32_t kPedals = 0xF00D;
// In the cases below, ids 1 to 3 are GUIDs known from before and 11 and 12 are those a controller
// comes back under. Axis(0, 1) is thus axis slot 0 still holding the old GUID 1.
const SlotAt Axis(int at, uint32_t id) {
  return {SlotKind::Axis, at, id};
}
const SlotAt Button(int at, uint32_t id) {
  return {SlotKind::Button, at, id};
}

// A slot is bound again only if one absent GUID and one free joystick of the same product and name
// are left. With twins 1 and 2 bound and 2 and 11 attached, 2 is taken, so 1 becomes 11; with 11
// and 12 attached, either could be either and both slots stay empty. A shared listing breaks such
// ties: 3 was once listed beside 1, so it cannot be 1, and 11 remains. Likewise 2 was listed
// beside 11, so 11 can only be 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentityMatching,
    ::testing::Values(MatchCase{"one absent, one candidate, known from this run",
                                {{{1, kStick, "Flight Stick"}}},
                                {},
                                {Axis(0, 1), Button(3, 1)},
                                {{11, kStick, "Flight Stick"}},
                                {11, 11}},
                      MatchCase{"known only from the file",
                                {},
                                {{1, kStick, "Flight Stick"}},
                                {Axis(0, 1)},
                                {{11, kStick, "Flight Stick"}},
                                {11}},
                      MatchCase{"nothing known of the absent GUID",
                                {},
                                {},
                                {Axis(0, 1)},
                                {{11, kStick, "Flight Stick"}},
                                {0}},
                      MatchCase{"another name of the same product",
                                {},
                                {{1, kStick, "Flight Stick"}},
                                {Axis(0, 1)},
                                {{11, kStick, "Flight Stick 2"}},
                                {0}},
                      MatchCase{"the same name of another product",
                                {},
                                {{1, kStick, "Flight Stick"}},
                                {Axis(0, 1)},
                                {{11, kPedals, "Flight Stick"}},
                                {0}},
                      MatchCase{"twins bound to two rows, one replugged",
                                {{{1, kStick, "Twin"}, {2, kStick, "Twin"}}},
                                {},
                                {Axis(0, 1), Axis(1, 2)},
                                {{2, kStick, "Twin"}, {11, kStick, "Twin"}},
                                {11, 2}},
                      MatchCase{"twins bound to two rows, both replugged",
                                {{{1, kStick, "Twin"}, {2, kStick, "Twin"}}},
                                {},
                                {Axis(0, 1), Axis(1, 2)},
                                {{11, kStick, "Twin"}, {12, kStick, "Twin"}},
                                {0, 0}},
                      MatchCase{"the only candidate is bound to another row",
                                {{{2, kStick, "Twin"}}},
                                {{1, kStick, "Twin"}},
                                {Axis(0, 1), Axis(1, 2)},
                                {{2, kStick, "Twin"}},
                                {0, 2}},
                      MatchCase{"two absent GUIDs of one identity, one candidate",
                                {},
                                {{1, kStick, "Twin"}, {2, kStick, "Twin"}},
                                {Axis(0, 1), Button(0, 2)},
                                {{11, kStick, "Twin"}},
                                {0, 0}},
                      MatchCase{"one absent GUID, two candidates",
                                {},
                                {{1, kStick, "Twin"}},
                                {Axis(0, 1)},
                                {{11, kStick, "Twin"}, {12, kStick, "Twin"}},
                                {0}},
                      MatchCase{"an unbound twin listed beside the absent one is not it",
                                {{{1, kStick, "Twin"}, {3, kStick, "Twin"}}},
                                {},
                                {Axis(0, 1)},
                                {{3, kStick, "Twin"}, {11, kStick, "Twin"}},
                                {11}},
                      MatchCase{"a second absent twin listed beside the candidate is not it",
                                {{{1, kStick, "Twin"}, {2, kStick, "Twin"}},
                                 {{2, kStick, "Twin"}, {11, kStick, "Twin"}}},
                                {},
                                {Axis(0, 1), Axis(1, 2)},
                                {{11, kStick, "Twin"}},
                                {11, 0}},
                      MatchCase{"what this run saw replaces the file's identity",
                                {{{1, kStick, "Flight Stick"}}},
                                {{1, kPedals, "Old name"}},
                                {Axis(0, 1)},
                                {{11, kStick, "Flight Stick"}},
                                {11}},
                      MatchCase{"two identities, each absent once, each back once",
                                {},
                                {{1, kStick, "Flight Stick"}, {2, kPedals, "Pedals"}},
                                {Axis(0, 1), Axis(1, 2)},
                                {{12, kPedals, "Pedals"}, {11, kStick, "Flight Stick"}},
                                {11, 12}}));

// The identity of GUID 1 is learned from a single listing, then pushed against the store's limit.
// Forgetting the oldest entry regardless of the slots would drop it, and the stick could no longer
// be recognised at the end.
TEST(DeviceIdentitiesTest, ASlotsIdentityOutlivesAnyNumberOfOtherControllers) {
  MappingTable mapping;
  SourceJoystickTable table;
  DeviceIdentities identities;
  mapping.Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
  FillTable(table, {{1, kStick, "Flight Stick"}});
  identities.LearnListing(table, mapping);
  // Under Wine every replug is a new GUID: far more controllers than the store keeps.
  for (uint32_t id = 100; id < 100 + 3 * kMaxKnownDevices; ++id) {
    // The stick is absent from each of these listings, and the pedals differ in product and name,
    // so none of them could stand in for it.
    FillTable(table, {{id, kPedals, "Pedals"}});
    identities.LearnListing(table, mapping);
  }
  FillTable(table, {{11, kStick, "Flight Stick"}});
  identities.LearnListing(table, mapping);
  RebindSlotsByGuid(mapping, table);
  EXPECT_EQ(RebindAbsentSlotsByIdentity(mapping, table, identities), 1);
  EXPECT_EQ(mapping.Slot(SlotKind::Axis, 0).joyGuid, TestGuid(11));
}

// A merge's second controller is a binding like a slot's: replugged under a new GUID it is
// bound again by identity, and the first pedal, bound, is never taken for it.
TEST(DeviceIdentitiesTest, AMergesSecondControllerIsBoundAgainByIdentity) {
  MappingTable mapping;
  SourceJoystickTable table;
  DeviceIdentities identities;
  // A reference into the mapping, so the checks below read what the rebinding wrote in place.
  SlotRecord& rudder = mapping.Slot(SlotKind::Axis, 5);
  rudder.joyGuid = TestGuid(1);
  rudder.element = 2;
  // The merge starts with no index; the GUID pass has to fill it in, just as it does for the slot
  // itself.
  rudder.merge = {MergeMode::Difference, TestGuid(2), kNone, 2};
  // Both pedals have the same product and name, so only their GUIDs tell them apart.
  FillTable(table, {{1, kPedals, "Toe Brake"}, {2, kPedals, "Toe Brake"}});
  identities.LearnListing(table, mapping);
  RebindSlotsByGuid(mapping, table);
  EXPECT_EQ(rudder.merge.joyIndex, 1);

  FillTable(table, {{1, kPedals, "Toe Brake"}});
  identities.LearnListing(table, mapping);
  RebindSlotsByGuid(mapping, table);
  // Pedal 1 fits the absent pedal's identity exactly, but the slot itself feeds from it. Taking it
  // would merge the pedal with itself, so nothing is bound.
  EXPECT_EQ(RebindAbsentSlotsByIdentity(mapping, table, identities), 0);
  EXPECT_EQ(rudder.merge.joyIndex, kNone);

  // The order is swapped on purpose: pedal 1 moves from index 0 to 1, so the slot's own index has
  // to be refreshed although its GUID never changed.
  FillTable(table, {{12, kPedals, "Toe Brake"}, {1, kPedals, "Toe Brake"}});
  identities.LearnListing(table, mapping);
  RebindSlotsByGuid(mapping, table);
  EXPECT_EQ(RebindAbsentSlotsByIdentity(mapping, table, identities), 1);
  EXPECT_EQ(rudder.joyIndex, 1);
  EXPECT_EQ(rudder.merge.joyGuid, TestGuid(12));
  EXPECT_EQ(rudder.merge.joyIndex, 0);
}

// Every virtual joystick's rows are one set-up: a controller that two joysticks read comes back
// to both, and one that a joystick binds is never taken for another joystick's absent one.
TEST(DeviceIdentitiesTest, EveryJoysticksRowsAreBoundAgainTogether) {
  // Both calls get all the rows at once. Handled one joystick at a time, the rows of joystick 1
  // would not show that joystick 3 holds the pedals.
  SetupRows rows;
  SourceJoystickTable table;
  DeviceIdentities identities;
  rows.Of(1).Slot(SlotKind::Axis, 0).joyGuid = TestGuid(1);
  rows.Of(3).Slot(SlotKind::Button, 2).joyGuid = TestGuid(1);
  rows.Of(3).Slot(SlotKind::Axis, 1).joyGuid = TestGuid(2);
  FillTable(table, {{1, kStick, "Flight Stick"}, {2, kPedals, "Pedals"}});
  identities.LearnListing(table, rows);
  FillTable(table, {{11, kStick, "Flight Stick"}, {2, kPedals, "Pedals"}});
  identities.LearnListing(table, rows);
  RebindSlotsByGuid(rows, table);
  // Counts bindings, not controllers: the one stick comes back to two slots. Two slots sharing one
  // absent GUID are no ambiguity, unlike two absent GUIDs of one identity. The pedals were found
  // by GUID and are not counted.
  EXPECT_EQ(RebindAbsentSlotsByIdentity(rows, table, identities), 2);
  EXPECT_EQ(rows.Of(1).Slot(SlotKind::Axis, 0).joyGuid, TestGuid(11));
  EXPECT_EQ(rows.Of(3).Slot(SlotKind::Button, 2).joyGuid, TestGuid(11));
  EXPECT_EQ(rows.Of(3).Slot(SlotKind::Button, 2).joyIndex, 0);
  EXPECT_EQ(rows.Of(3).Slot(SlotKind::Axis, 1).joyIndex, 1) << "bound by its GUID";
}

}  // namespace
}  // namespace zevra

namespace zevra {
namespace {

// An axis row's tools name controllers too: the throttle that trims the stick's X, back under a
// new GUID, is found by its identity for every button of the trim, and the stick stays bound.
TEST(IdentityRebindingOfTools, ATrimsControllerBackUnderANewGuidIsBoundAgain) {
  MappingTable mapping;
  SlotRecord& x = mapping.Slot(SlotKind::Axis, 0);
  x.joyGuid = TestGuid(1);
  x.element = 0;
  ToolButton button;
  button.joyGuid = TestGuid(2);
  button.element = 4;
  x.trim.up = button;
  // `up` already has its own copy with element 4, so changing the variable affects only `down`.
  // Both buttons name the same controller.
  button.element = 5;
  x.trim.down = button;
  x.trim.stepPercent = 2;
  SourceJoystickTable table;
  DeviceIdentities identities;
  // The throttle's old GUID 2 is in no listing of this test, so the file's entry is the only
  // source for its identity.
  identities.LearnFromFile(TestGuid(2), IdentityOfController({2, 0xBB, "Throttle"}), mapping);
  FillTable(table, {{1, 0xAA, "Stick"}, {7, 0xBB, "Throttle"}});
  identities.LearnListing(table, mapping);
  RebindSlotsByGuid(mapping, table);
  std::vector<Guid> found;
  // Two trim buttons are bound again, hence 2, but the list of found joysticks names GUID 7 once,
  // as both belong to the same throttle.
  EXPECT_EQ(RebindAbsentSlotsByIdentity(mapping, table, identities, &found), 2);
  EXPECT_EQ(x.joyIndex, 0);
  EXPECT_EQ(x.trim.up.joyGuid, TestGuid(7));
  EXPECT_EQ(x.trim.up.joyIndex, 1);
  EXPECT_EQ(x.trim.down.joyIndex, 1);
  EXPECT_EQ(found, std::vector<Guid>{TestGuid(7)});
  // A controller counts as held even when only a tool of the row names it. The old GUID is no
  // longer held, which shows that both buttons were moved and not just the first.
  EXPECT_TRUE(HeldBySlot(mapping, TestGuid(7)));
  EXPECT_FALSE(HeldBySlot(mapping, TestGuid(2)));
}

}  // namespace
}  // namespace zevra
