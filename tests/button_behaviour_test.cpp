// Button behaviours on a timeline: the source held over some spans, the virtual button's presses
// that come of it; once stepped every millisecond, once only at the source's edges and at the
// times the behaviour asks to be stepped again, which must give the same presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "input/ButtonBehaviour.h"

namespace zevra {
namespace {

using Spans = std::vector<std::pair<int64_t, int64_t>>;  // [from, to) in ms

// One row of the table, run by both timeline tests. The end of each span is outside it, and so is
// endMs: a press still going on when the timeline stops is written as ending at endMs.
struct TimelineCase {
  std::string name;
  ButtonBehaviour behaviour;
  Spans held;     // when the source is held
  Spans presses;  // when the virtual button is pressed
  int64_t endMs = 1500;
};

// With the span {10, 50} the source is held at 10 and at 49 but no longer at 50, so a release
// falls on the span's second number.
bool HeldAt(const Spans& spans, int64_t ms) {
  return std::any_of(spans.begin(), spans.end(),
                     [&](const auto& span) { return ms >= span.first && ms < span.second; });
}

// The spans the button was pressed over, from steps at the given times (ms).
Spans PressesOf(const TimedBehaviour& behaviour, const Spans& held,
                const std::vector<int64_t>& times) {
  Spans presses;
  // One state is carried through the whole timeline. Steps depend on those before them, so times
  // must rise and a state must not be shared between runs.
  BehaviourState state;
  bool was = false;
  for (const int64_t ms : times) {
    // Not used here: with a step every millisecond no deadline is needed to hit the right moment.
    // The other test is the one that relies on it.
    int64_t due = kNoDeadline;
    const bool on = StepBehaviour(behaviour, HeldAt(held, ms), ms * 1000, state, due);
    // The end is not known yet; -1 stands in until the button is let go or the timeline runs out.
    if (on && !was) presses.push_back({ms, -1});
    if (!on && was) presses.back().second = ms;
    was = on;
  }
  // The last time is 1499 when endMs is 1500, so adding 1 gives the end of the span, as in the
  // {200, 1500} of the toggle case.
  if (was) presses.back().second = times.back() + 1;
  return presses;
}

class ButtonTimeline : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(ButtonTimeline, PressesTheButtonAsTheBehaviourSays) {
  const TimelineCase& c = GetParam();
  // A behaviour that is not valid is timed as normal, so a mistyped case would otherwise fail with
  // presses that say nothing of the cause.
  ASSERT_TRUE(ValidBehaviour(c.behaviour));
  const TimedBehaviour timed = TimeBehaviour(c.behaviour);
  std::vector<int64_t> everyMs;
  for (int64_t ms = 0; ms < c.endMs; ++ms) everyMs.push_back(ms);
  EXPECT_EQ(PressesOf(timed, c.held, everyMs), c.presses);
}

// Jumps from one moment of interest to the next. For turbo 4 a second held over {100, 230}, the
// steps include 0, the press at 100 and the deadline at 225, which comes before the release at
// 230. If the behaviour did not ask for that deadline, the press would seem to last until 230 and
// the case would fail.
TEST_P(ButtonTimeline, StepsAtTheSourcesEdgesAndItsOwnDeadlinesAlone) {
  const TimelineCase& c = GetParam();
  const TimedBehaviour timed = TimeBehaviour(c.behaviour);
  // Step at 0, at each edge of the source, and at every deadline the steps give.
  Spans presses;
  BehaviourState state;
  bool was = false;
  std::vector<int64_t> edges{0};
  for (const auto& span : c.held) edges.insert(edges.end(), {span.first, span.second});
  int64_t nowUs = 0;
  int64_t due = kNoDeadline;
  // The limit on steps ends the test if a behaviour keeps asking for a deadline that does not move
  // time forward; without it the loop would hang.
  for (int steps = 0; steps < 10000; ++steps) {
    int64_t nextEdgeUs = kNoDeadline;
    for (const int64_t ms : edges) {
      // Strictly later edges, or the loop would stay at the edge it has just handled. The result
      // is kNoDeadline once no edge is left.
      if (ms * 1000 > nowUs) nextEdgeUs = std::min(nextEdgeUs, ms * 1000);
    }
    // The first step is taken at 0 itself; after that time moves to whichever comes first, an edge
    // or the deadline from the last step.
    if (steps > 0) nowUs = std::min(nextEdgeUs, due);
    // Neither an edge nor a deadline left means that nothing can change any more, so a press still
    // open lasts until endMs.
    if (nowUs == kNoDeadline || nowUs >= c.endMs * 1000) break;
    // Cleared before every step, so a deadline that has already been used cannot be taken for a
    // new one.
    due = kNoDeadline;
    const int64_t ms = nowUs / 1000;
    const bool on = StepBehaviour(timed, HeldAt(c.held, ms), nowUs, state, due);
    if (on && !was) presses.push_back({ms, -1});
    if (!on && was) presses.back().second = ms;
    was = on;
  }
  if (was) presses.back().second = c.endMs;
  EXPECT_EQ(presses, c.presses);
}

// In the short and long cases 300 ms divides the two. A source held from 10 to 160 is short, and
// its press starts at the release and lasts 100 ms, {160, 260}. One held from 10 to 910 is long,
// and its press runs from 10 + 300 = 310 to the release. Turbo 10 gives periods of 100 ms, pressed
// for the first half of each.
INSTANTIATE_TEST_SUITE_P(
    Behaviours, ButtonTimeline,
    ::testing::Values(
        TimelineCase{"normal", {}, {{10, 50}}, {{10, 50}}},
        TimelineCase{"toggle_latches_and_unlatches",
                     {BehaviourKind::Toggle, 0},
                     {{10, 50}, {100, 150}, {200, 220}},
                     {{10, 100}, {200, 1500}}},
        TimelineCase{"pulse_held_long_gives_one_press",
                     {BehaviourKind::Pulse, 100},
                     {{10, 510}},
                     {{10, 110}}},
        TimelineCase{"pulse_from_each_short_press",
                     {BehaviourKind::Pulse, 100},
                     {{10, 20}, {300, 310}},
                     {{10, 110}, {300, 400}}},
        TimelineCase{"flip_at_a_press_and_a_release",
                     {BehaviourKind::Flip, 100},
                     {{10, 510}},
                     {{10, 110}, {510, 610}}},
        TimelineCase{
            "short_of_a_short_press", {BehaviourKind::Short, 300}, {{10, 160}}, {{160, 260}}},
        TimelineCase{"short_of_a_long_press", {BehaviourKind::Short, 300}, {{10, 910}}, {}},
        TimelineCase{"long_of_a_short_press", {BehaviourKind::Long, 300}, {{10, 160}}, {}},
        TimelineCase{"long_of_a_long_press", {BehaviourKind::Long, 300}, {{10, 910}}, {{310, 910}}},
        TimelineCase{"turbo_ten_a_second",
                     {BehaviourKind::Turbo, 10},
                     {{0, 1000}},
                     {{0, 50},
                      {100, 150},
                      {200, 250},
                      {300, 350},
                      {400, 450},
                      {500, 550},
                      {600, 650},
                      {700, 750},
                      {800, 850},
                      {900, 950}}},
        TimelineCase{
            "turbo_stops_at_the_release", {BehaviourKind::Turbo, 4}, {{100, 230}}, {{100, 225}}}),
    [](const auto& info) { return info.param.name; });

struct ValidityCase {
  ButtonBehaviour behaviour;
  bool valid;
};

class BehaviourValidity : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(BehaviourValidity, TakesAmountsWithinTheirRangesOnly) {
  EXPECT_EQ(ValidBehaviour(GetParam().behaviour), GetParam().valid);
  if (!GetParam().valid) {
    // A bad amount that reaches the feed does not silence the button: timed as normal, it follows
    // its source.
    EXPECT_EQ(TimeBehaviour(GetParam().behaviour).kind, BehaviourKind::Normal)
        << "what cannot be fed feeds as normal";
  }
}

// The limits are tried from both sides: 10 and 9 for pulse, 5000 and 5001 for long press, 30 and
// 31 for turbo. Toggle has no amount, so 5 is refused there. The last row is a number cast to a
// kind, which must be refused as well, even with an amount of 0.
INSTANTIATE_TEST_SUITE_P(Ranges, BehaviourValidity,
                         ::testing::Values(ValidityCase{{BehaviourKind::Toggle, 0}, true},
                                           ValidityCase{{BehaviourKind::Toggle, 5}, false},
                                           ValidityCase{{BehaviourKind::Pulse, 10}, true},
                                           ValidityCase{{BehaviourKind::Pulse, 9}, false},
                                           ValidityCase{{BehaviourKind::Long, 5000}, true},
                                           ValidityCase{{BehaviourKind::Long, 5001}, false},
                                           ValidityCase{{BehaviourKind::Turbo, 30}, true},
                                           ValidityCase{{BehaviourKind::Turbo, 31}, false},
                                           ValidityCase{{BehaviourKind::Turbo, 0}, false},
                                           ValidityCase{{static_cast<BehaviourKind>(7), 0},
                                                        false}));

}  // namespace
}  // namespace zevra
