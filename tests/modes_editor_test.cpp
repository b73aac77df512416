// The Modes dialog's rules on the request it edits: a new mode's name, and what a removal does to
// the other modes and to the changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modes/ModesEditor.h"

namespace zevra {
namespace {

ModesRequest Named(const std::vector<std::string>& names) {
  ModesRequest request;
  for (const std::string& name : names) request.modes.push_back({name, 0, 0});
  return request;
}

TEST(ModesEditor, ANewModeTakesTheFirstNumberNoNameHasUntilThereIsNoRoom) {
  ModesRequest request = Named({"Combat", "Mode 3"});
  EXPECT_EQ(AddMode(request), 3);
  EXPECT_EQ(request.modes.back().name, "Mode 4") << "Mode 3 is taken";
  EXPECT_EQ(request.modes.back().parent, kDefaultMode);
  while (static_cast<int>(request.modes.size()) + 1 < kMaxModeCount) AddMode(request);
  EXPECT_EQ(request.modes.size(), 7u);
  EXPECT_EQ(AddMode(request), 0) << "Default and seven modes";
  EXPECT_EQ(request.modes.size(), 7u);
}

ModeChangeEntry Change(ModeChangeKind kind, int32_t mode, std::vector<int32_t> cycle = {}) {
  ModeChangeEntry change;
  change.kind = kind;
  change.mode = mode;
  change.cycle = std::move(cycle);
  return change;
}

struct RemovalCase {
  const char* what;
  int32_t removed;
  std::vector<int32_t> parents;  // of the modes left, in order
  std::vector<int32_t> changeModes;
  std::vector<int32_t> cycle;
  int32_t selected;
};

class ModeRemoval : public ::testing::TestWithParam<RemovalCase> {};

// Four modes: 1 Combat (Default's), 2 Landing (Combat's), 3 Taxi (Landing's), 4 Night (Taxi's);
// a hold of 2, a switch to 4, a cycle of 0 2 4.
TEST_P(ModeRemoval, HandsChildrenToTheParentChangesToDefaultAndRenumbers) {
  ModesRequest request = Named({"Combat", "Landing", "Taxi", "Night"});
  request.modes[1].parent = 1;
  request.modes[2].parent = 2;
  request.modes[3].parent = 3;
  request.changes = {Change(ModeChangeKind::Hold, 2), Change(ModeChangeKind::Switch, 4),
                     Change(ModeChangeKind::Cycle, 1, {0, 2, 4})};
  EXPECT_EQ(RemoveMode(request, GetParam().removed), GetParam().selected);
  std::vector<int32_t> parents;
  for (const ModeEntry& mode : request.modes) parents.push_back(mode.parent);
  EXPECT_EQ(parents, GetParam().parents) << GetParam().what;
  EXPECT_EQ(request.changes[0].mode, GetParam().changeModes[0]) << GetParam().what;
  EXPECT_EQ(request.changes[1].mode, GetParam().changeModes[1]) << GetParam().what;
  EXPECT_EQ(request.changes[2].cycle, GetParam().cycle) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Removals, ModeRemoval,
    ::testing::Values(
        RemovalCase{"the middle: Taxi falls back to Combat", 2, {0, 1, 2}, {0, 3}, {0, 3}, 2},
        RemovalCase{"the first: Landing falls back to Default", 1, {0, 1, 2}, {1, 3}, {0, 1, 3}, 1},
        RemovalCase{"the last: the one before is selected", 4, {0, 1, 2}, {2, 0}, {0, 2}, 4 - 1},
        RemovalCase{"Default cannot go", 0, {0, 1, 2, 3}, {2, 4}, {0, 2, 4}, 0}));

}  // namespace
}  // namespace zevra
