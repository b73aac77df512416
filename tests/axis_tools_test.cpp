// The axis tools' steps against time: a trim's press, hold, clamp and centre; a button axis from
// its low end and its centre, springing back; the split at its ends and centre; the filter's
// step response at two intervals.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "input/AxisTools.h"

namespace zevra {
namespace {

// Steps the trim, the button axis, the split and the smoothing filter by hand and compares them
// with values worked out from time. Lists of ticks stand in for the buttons; TrimAfter and
// AxisAfter run such a list through one state and return the last value in percent. The state
// carries the previous tick's time and readings, so ticks must come in rising time and each state
// serves one run only. The tools count in microseconds and the tests in milliseconds, which this
// factor joins. Running the same hold at 5 ms and 25 ms shows that the result depends on time, not
// on the number of ticks.
constexpr int64_t kMs = 1000;

// The buttons as read on one tick, at its time.
struct Tick {
  int64_t ms;
  bool up;
  bool down;
  bool centre;
};

// Each tick stepped in turn; the value after the last, in percent of the full range.
double TrimAfter(const TrimStep& trim, const std::vector<Tick>& ticks) {
  AxisToolState state;
  double value = 0;
  for (const Tick& tick : ticks) {
    // TakeElapsed is given only the present time and finds the previous one in the state, so it
    // may be called just once a tick; a second call would find no time passed.
    value =
        StepTrim(trim, tick.up, tick.down, tick.centre, TakeElapsed(tick.ms * kMs, state), state);
  }
  return value * 100;
}

// Ticks every `interval` ms from `from` to `to`, each reading the same.
std::vector<Tick> Hold(int64_t from, int64_t to, int64_t interval, bool up, bool down) {
  std::vector<Tick> ticks;
  // The end is included: 0 to 1000 at 25 ms makes 41 ticks but 40 intervals, which is exactly 1 s
  // of movement. The interval must be above 0 or the loop would not end.
  for (int64_t ms = from; ms <= to; ms += interval) ticks.push_back({ms, up, down, false});
  return ticks;
}

// Joins the lists without shifting their times, so the second has to begin later than the first
// ends.
std::vector<Tick> Then(std::vector<Tick> first, const std::vector<Tick>& next) {
  first.insert(first.end(), next.begin(), next.end());
  return first;
}

TEST(AxisToolsTest, TrimStepsAtAPressAndMovesAtTheRateWhileHeld) {
  // The rate is a fraction of the full range per microsecond. Held for 1 s, the trim is the 2 %
  // step at the press plus 20 % of movement, 22 % in all.
  const TrimStep trim{0.02, 0.20 / 1e6};  // 2 % a press, 20 % a second
  struct Case {
    const char* what;
    std::vector<Tick> ticks;
    double percent;
  };
  // Time spent against the clamp is not stored up: after 10 s up, one press down gives 100 - 2 =
  // 98 at once. The centre acts at its press only. In the last case it clears the trim at 525 ms,
  // and although it is still held, the next 1000 ms at 20 % a second bring 20; Up was held all
  // along, so it adds no new step.
  const std::vector<Case> cases{
      {"nothing pressed", Hold(0, 100, 5, false, false), 0},
      {"one press and release",
       {{0, false, false, false}, {5, true, false, false}, {10, false, false, false}},
       2},
      {"two presses",
       {{0, true, false, false},
        {5, false, false, false},
        {10, true, false, false},
        {15, false, false, false}},
       4},
      {"down once", {{0, false, true, false}, {5, false, false, false}}, -2},
      {"held 1 s at 5 ms", Hold(0, 1000, 5, true, false), 22},
      {"held 1 s at 25 ms", Hold(0, 1000, 25, true, false), 22},
      {"held 1 s down", Hold(0, 1000, 25, false, true), -22},
      {"both held: the steps cancel, it stays", Hold(0, 1000, 5, true, true), 0},
      {"held 10 s: the clamp", Hold(0, 10000, 25, true, false), 100},
      {"held 10 s down: the clamp", Hold(0, 10000, 25, false, true), -100},
      {"clamped, then one press down",
       Then(Then(Hold(0, 10000, 25, true, false), {{10025, false, false, false}}),
            {{10030, false, true, false}}),
       98},
      {"the centre puts it back", Then(Hold(0, 500, 25, true, false), {{525, false, false, true}}),
       0},
      {"held with the centre held: back at its press, then moving",
       Then(Hold(0, 500, 25, true, false), {{525, true, false, true}, {1525, true, false, true}}),
       20},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(TrimAfter(trim, c.ticks), c.percent, 1e-9) << c.what;
  }
}

TEST(AxisToolsTest, ATrimWithoutARateOnlySteps) {
  // Either part works alone: with no rate, 2 s of holding leaves just the 5 % step; with no step,
  // 1 s at 50 % a second gives 50.
  EXPECT_NEAR(TrimAfter({0.05, 0}, Hold(0, 2000, 5, true, false)), 5, 1e-9);
  EXPECT_NEAR(TrimAfter({0, 0.5 / 1e6}, Hold(0, 1000, 5, true, false)), 50, 1e-9);
}

TEST(AxisToolsTest, TrimmedValueAddsAndStaysInTheRange) {
  struct Case {
    int32_t value;
    double trim;
    int32_t expected;
  };
  // A trim is a fraction of the span of 32766, not of the half above the centre: 0.02 adds 655.32,
  // rounded to 655. A trim of 1.0 therefore takes the lowest value exactly to the highest, and
  // whatever goes past an end stops at 1 or 32767.
  for (const Case& c : std::vector<Case>{{16384, 0, 16384},
                                         {16384, 0.02, 16384 + 655},
                                         {16384, -0.02, 16384 - 655},
                                         {32000, 0.1, 32767},
                                         {100, -0.1, 1},
                                         {1, 1.0, 32767},
                                         {32767, -1.0, 1}}) {
    EXPECT_EQ(TrimmedValue(c.value, c.trim), c.expected) << c.value << " + " << c.trim;
  }
}

double AxisAfter(const ButtonAxisStep& axis, const std::vector<Tick>& ticks) {
  AxisToolState state;
  // Lies outside the 0 to 1 of a real position, so a list without ticks could not pass for an axis
  // at its low end.
  double position = -1;
  for (const Tick& tick : ticks) {
    position = StepButtonAxis(axis, tick.up, tick.down, TakeElapsed(tick.ms * kMs, state), state);
  }
  return position * 100;
}

TEST(AxisToolsTest, AButtonAxisMovesAtItsRateFromWhereItStarts) {
  const double rate = 0.20 / 1e6;
  struct Case {
    const char* what;
    ButtonAxisStart start;
    std::vector<Tick> ticks;
    double percent;
  };
  // A position runs from 0 to 100 % of the range, so Centre and Spring start at 50 and 1 s at 20 %
  // a second takes them to 70 or 30. They differ on release: Spring is back at 50 on the very next
  // tick, not at its rate, while Centre stays at 70.
  const std::vector<Case> cases{
      {"low, untouched", ButtonAxisStart::Low, Hold(0, 100, 5, false, false), 0},
      {"centre, untouched", ButtonAxisStart::Centre, Hold(0, 100, 5, false, false), 50},
      {"low, up held 1 s at 5 ms", ButtonAxisStart::Low, Hold(0, 1000, 5, true, false), 20},
      {"low, up held 1 s at 25 ms", ButtonAxisStart::Low, Hold(0, 1000, 25, true, false), 20},
      {"low, up held 1 s then let go", ButtonAxisStart::Low,
       Then(Hold(0, 1000, 25, true, false), Hold(1025, 2000, 25, false, false)), 20},
      {"low, down held: stays at the end", ButtonAxisStart::Low, Hold(0, 1000, 5, false, true), 0},
      {"low, up held 10 s: the clamp", ButtonAxisStart::Low, Hold(0, 10000, 25, true, false), 100},
      {"centre, down held 1 s", ButtonAxisStart::Centre, Hold(0, 1000, 25, false, true), 30},
      {"centre, both held", ButtonAxisStart::Centre, Hold(0, 1000, 25, true, true), 50},
      {"spring, up held 1 s", ButtonAxisStart::Spring, Hold(0, 1000, 25, true, false), 70},
      {"spring, up held 1 s then let go: back to the centre", ButtonAxisStart::Spring,
       Then(Hold(0, 1000, 25, true, false), {{1025, false, false, false}}), 50},
      {"centre, up held 1 s then let go: stays", ButtonAxisStart::Centre,
       Then(Hold(0, 1000, 25, true, false), {{1025, false, false, false}}), 70},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(AxisAfter({rate, c.start}, c.ticks), c.percent, 1e-9) << c.what;
  }
}

TEST(AxisToolsTest, SplitSpreadsOneHalfOverTheWholeRange) {
  struct Case {
    AxisSplit split;
    int32_t value;
    int32_t expected;
  };
  // The middle of a half falls between two of its values: either gives the centre, within one.
  for (const Case& c : std::vector<Case>{{AxisSplit::Upper, 16384, 1},
                                         {AxisSplit::Upper, 32767, 32767},
                                         {AxisSplit::Upper, 24575, 16384},
                                         {AxisSplit::Upper, 24576, 16384},
                                         {AxisSplit::Upper, 1, 1},
                                         {AxisSplit::Upper, 8000, 1},
                                         {AxisSplit::Lower, 16384, 1},
                                         {AxisSplit::Lower, 1, 32767},
                                         {AxisSplit::Lower, 8192, 16384},
                                         {AxisSplit::Lower, 8193, 16384},
                                         {AxisSplit::Lower, 32767, 1},
                                         {AxisSplit::None, 1234, 1234}}) {
    // A half has 16383 steps and the range 32766, so each step counts double: 24575 gives 1 + 2 *
    // 8191 = 16383 and 24576 gives 16385. No value lands on 16384 itself, hence the tolerance of
    // one. Values in the other half give the low end, 1.
    EXPECT_NEAR(SplitAxisValue(c.split, c.value), c.expected, 1)
        << static_cast<int>(c.split) << " of " << c.value;
  }
  // Its ends exactly, and every value of the half gives a value, rising with it.
  int32_t last = 0;
  // Walks the whole upper half, since a fall between two neighbouring values would make the axis
  // jump back while the stick moves on.
  for (int32_t value = 16384; value <= 32767; ++value) {
    const int32_t split = SplitAxisValue(AxisSplit::Upper, value);
    ASSERT_GE(split, last) << value;
    last = split;
  }
}

TEST(AxisToolsTest, TheFilterReaches63PercentAtOneTimeConstantAtAnyInterval) {
  for (const int64_t interval : {5, 25}) {
    for (const double timeMs : {25.0, 100.0, 500.0}) {
      AxisToolState state;
      // Sets the filter to 1 at time 0, so that the loop measures a clean step from 1 to 32767.
      SmoothAxisValue(timeMs * kMs, 1, TakeElapsed(0, state), state);
      int32_t value = 1;
      int64_t at = 0;
      // The three time constants are multiples of both intervals, so the loop stops exactly on
      // them, after 100 ticks for 500 ms at 5 ms and after a single tick for 25 ms at 25 ms. That
      // one tick must cover the same 63 % as many small ones, so the share taken per tick has to
      // follow 1 - e^-(elapsed / time).
      while (at < static_cast<int64_t>(timeMs)) {
        at += interval;
        value = SmoothAxisValue(timeMs * kMs, 32767, TakeElapsed(at * kMs, state), state);
      }
      // At the first tick at or past the time constant: 1 - e^-(at / time) of the step.
      const double expected = 1 + 32766 * (1 - std::exp(-static_cast<double>(at) / timeMs));
      EXPECT_NEAR(value, expected, 1) << interval << " ms ticks, " << timeMs << " ms";
      if (at == static_cast<int64_t>(timeMs)) {
        EXPECT_NEAR((value - 1) / 32766.0, 0.632, 0.001) << interval << " ms, " << timeMs;
      }
    }
  }
}

TEST(AxisToolsTest, TheFilterStartsAtItsFirstValueAndFollowsASteadyOne) {
  AxisToolState state;
  // The first value passes unchanged; a filter that rose from zero would make the axis sweep when
  // it starts. This check is the one that proves it, since the loop below lasts 1000 ms, over 33
  // time constants, and would end near 20000 from any start.
  EXPECT_EQ(SmoothAxisValue(30 * kMs, 20000, TakeElapsed(0, state), state), 20000);
  int32_t value = 0;
  for (int64_t ms = 5; ms <= 1000; ms += 5) {
    value = SmoothAxisValue(30 * kMs, 20000, TakeElapsed(ms * kMs, state), state);
  }
  // 200 ticks of the same input must not let rounding pull the value away, so it is compared
  // exactly.
  EXPECT_EQ(value, 20000);
}

}  // namespace
}  // namespace zevra
