// Hat directions, axis zones and merged axes on their own: the values a tick turns into buttons
// and axes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "input/CombinedSources.h"

namespace zevra {
namespace {

struct HatCase {
  uint32_t pov;
  const char* pressed;  // the directions pressed, in the order U R D L
};

std::string Pressed(uint32_t pov) {
  std::string pressed;
  const char names[] = {'U', 'R', 'D', 'L'};
  for (int d = 0; d < kHatDirectionCount; ++d) {
    if (HatPresses(pov, static_cast<HatDirection>(d))) pressed += names[d];
  }
  return pressed;
}

class HatDirections : public ::testing::TestWithParam<HatCase> {};

TEST_P(HatDirections, PressTheNearestOfEightPositions) {
  EXPECT_EQ(Pressed(GetParam().pov), GetParam().pressed) << GetParam().pov;
}

INSTANTIATE_TEST_SUITE_P(Values, HatDirections,
                         ::testing::Values(
                             // Every 45 degrees: a diagonal presses both neighbours.
                             HatCase{0, "U"}, HatCase{4500, "UR"}, HatCase{9000, "R"},
                             HatCase{13500, "RD"}, HatCase{18000, "D"}, HatCase{22500, "DL"},
                             HatCase{27000, "L"}, HatCase{31500, "UL"},
                             // Centred: the low word 0xFFFF, whatever the high word.
                             HatCase{0xFFFFFFFF, ""}, HatCase{0xFFFF, ""}, HatCase{0x1FFFF, ""},
                             // Between positions: the nearest one.
                             HatCase{2249, "U"}, HatCase{2250, "UR"}, HatCase{6749, "UR"},
                             HatCase{6750, "R"}, HatCase{35999, "U"}, HatCase{33750, "U"},
                             HatCase{33749, "UL"},
                             // Beyond a whole turn: not an angle, no direction.
                             HatCase{36000, ""}, HatCase{40000, ""}, HatCase{0x7FFF0000, ""}));

TEST(ZoneThreshold, SpansTheRangeAndIsLimited) {
  EXPECT_EQ(ZoneThreshold(0), 1);
  EXPECT_EQ(ZoneThreshold(50), 16384);
  EXPECT_EQ(ZoneThreshold(90), 29490);
  EXPECT_EQ(ZoneThreshold(100), 32767);
  EXPECT_EQ(ZoneThreshold(-5), 1);
  EXPECT_EQ(ZoneThreshold(250), 32767);
}

struct ZoneStep {
  int32_t value;
  bool pressed;
};

struct ZoneCase {
  const char* name;
  bool above;
  std::vector<ZoneStep> steps;  // from released, each value in turn
};

class ZoneHysteresis : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneHysteresis, PressesAtTheLevelAndLetsGoOnlyPastTheBand) {
  const int32_t threshold = ZoneThreshold(90);  // 29490; the band is 655 wide
  bool pressed = false;
  for (const ZoneStep& step : GetParam().steps) {
    pressed = ZonePressed(step.value, threshold, GetParam().above, pressed);
    EXPECT_EQ(pressed, step.pressed) << GetParam().name << " at " << step.value;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, ZoneHysteresis,
    ::testing::Values(
        ZoneCase{"above",
                 true,
                 {{29489, false},
                  {29490, true},
                  {29000, true},
                  {28835, true},
                  {28834, false},
                  {29489, false},
                  {32767, true}}},
        ZoneCase{"below",
                 false,
                 {{29491, false},
                  {29490, true},
                  {30145, true},
                  {30146, false},
                  {29491, false},
                  {1, true}}},
        ZoneCase{"jitter at the level does not chatter",
                 true,
                 {{29490, true}, {29480, true}, {29495, true}, {29470, true}, {29490, true}}}),
    [](const auto& info) { return std::to_string(info.index); });

struct MergeCase {
  MergeMode mode;
  int32_t a;
  int32_t b;
  int32_t merged;
};

class MergedAxes : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergedAxes, FollowTheirModeWithinTheRange) {
  EXPECT_EQ(MergeAxes(GetParam().a, GetParam().b, GetParam().mode), GetParam().merged)
      << static_cast<int>(GetParam().mode) << ": " << GetParam().a << ", " << GetParam().b;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MergedAxes,
    ::testing::Values(
        // A rudder from two pedals: both up or both down is the centre.
        MergeCase{MergeMode::Difference, 1, 1, 16384},
        MergeCase{MergeMode::Difference, 32767, 32767, 16384},
        MergeCase{MergeMode::Difference, 32767, 1, 32767},
        MergeCase{MergeMode::Difference, 1, 32767, 1},
        MergeCase{MergeMode::Difference, 20000, 10000, 21384},
        MergeCase{MergeMode::Average, 1, 32767, 16384},
        MergeCase{MergeMode::Average, 32767, 32767, 32767}, MergeCase{MergeMode::Average, 1, 2, 1},
        MergeCase{MergeMode::Larger, 1, 32767, 32767}, MergeCase{MergeMode::Larger, 500, 499, 500},
        MergeCase{MergeMode::Sum, 16384, 16384, 16384},
        MergeCase{MergeMode::Sum, 32767, 32767, 32767}, MergeCase{MergeMode::Sum, 1, 1, 1},
        MergeCase{MergeMode::Sum, 20000, 20000, 23616},
        // Values beyond the range (a driver's) still give one inside it, with no overflow.
        MergeCase{MergeMode::Difference, INT32_MAX, INT32_MIN, 32767},
        MergeCase{MergeMode::Average, INT32_MAX, INT32_MAX, 32767},
        MergeCase{MergeMode::Sum, INT32_MIN, INT32_MIN, 1}));

}  // namespace
}  // namespace zevra
