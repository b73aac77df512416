/*
 * Plays button steps on a controller and scores how far the recorded edges of a virtual button lie
 * from computed ones. MeasureBehaviours clears the unit, plays a row, reads the unit's report and
 * rebuilds the source's held spans from the time each step was really played. IdealPresses then
 * steps the behaviour over those spans in simulated microseconds. Both press lists count
 * milliseconds from the play's start, so they can be compared pair by pair.
 */
#include "BehaviourProbe.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace zevra::simulator {
namespace {

constexpr double kUsPerMs = 1000.0;

// A span includes its start but not its end: one ending at 50 ms already reads as released at
// 50000 us.
bool HeldAt(const std::vector<PressSpan>& held, int64_t us) {
  const double ms = static_cast<double>(us) / kUsPerMs;
  return std::any_of(held.begin(), held.end(),
                     [&](const PressSpan& span) { return ms >= span.fromMs && ms < span.toMs; });
}

std::string Span(const PressSpan& span) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.1f, %.1f)", span.fromMs, span.toMs);
  return text;
}

}  // namespace

std::vector<PressSpan> IdealPresses(const ButtonBehaviour& behaviour,
                                    const std::vector<PressSpan>& held, double endMs) {
  const TimedBehaviour timed = TimeBehaviour(behaviour);
  std::vector<int64_t> edges{0};
  // Each edge stepped at its microsecond or just after, where the source already reads anew.
  for (const PressSpan& span : held) {
    // Rounding up matters: an edge at 10.0004 ms is stepped at 10001 us. At 10000 us the source
    // would still read as before, and the edge would then be passed without being seen.
    edges.push_back(static_cast<int64_t>(std::ceil(span.fromMs * kUsPerMs)));
    edges.push_back(static_cast<int64_t>(std::ceil(span.toMs * kUsPerMs)));
  }
  const auto end = static_cast<int64_t>(endMs * kUsPerMs);
  std::vector<PressSpan> presses;
  BehaviourState state;
  bool was = false;
  int64_t now = 0;
  int64_t due = kNoDeadline;
  for (int step = 0; step < 100000; ++step) {
    int64_t next = due;
    for (const int64_t edge : edges) {
      if (edge > now) next = std::min(next, edge);
    }
    // The first step stays at time 0, so a source held from the start is seen there; later steps
    // jump to the nearest edge or deadline.
    if (step > 0) now = next;
    if (now >= end) break;
    due = kNoDeadline;
    const bool on = StepBehaviour(timed, HeldAt(held, now), now, state, due);
    const double ms = static_cast<double>(now) / kUsPerMs;
    if (on && !was) presses.push_back({ms, -1});
    if (!on && was) presses.back().toMs = ms;
    was = on;
  }
  return presses;
}

std::vector<EdgeErrors> MeasureBehaviours(SimulatorClient& simulator, uint32_t controller,
                                          uint32_t unit, const std::vector<BehaviourRow>& rows,
                                          int rounds) {
  std::vector<EdgeErrors> errors(rows.size());
  auto report = std::make_unique<ZevraSimUnitReport>();
  for (int round = 0; round < rounds; ++round) {
    for (size_t r = 0; r < rows.size(); ++r) {
      const BehaviourRow& row = rows[r];
      if (!simulator.ClearUnit(unit)) return errors;
      const PlayedSteps played = PlayButtons(simulator, controller, row.play);
      if (played.ticks.empty() || !simulator.ReadUnit(unit, *report)) return errors;
      // The source's spans as played, and the play's end.
      std::vector<PressSpan> held;
      double at = 0;
      for (size_t s = 0; s < row.play.size(); ++s) {
        const double from = played.MsFromStart(played.ticks[s]);
        const bool on = (row.play[s].buttons >> row.sourceButton & 1u) != 0;
        // Steps that keep the button down extend the open span: two of 30 and 20 ms give one press
        // of about 50 ms.
        if (on && (held.empty() || held.back().toMs >= 0)) held.push_back({from, -1});
        if (!on && !held.empty() && held.back().toMs < 0) held.back().toMs = from;
        at = from + row.play[s].holdMs;
      }
      // A button still down after the last step is taken as released when that step's hold runs
      // out.
      if (!held.empty() && held.back().toMs < 0) held.back().toMs = at;
      const std::vector<PressSpan> ideal = IdealPresses(row.behaviour, held, at);
      const std::vector<PressSpan> seen = ButtonPresses(*report, row.virtualButton, played);
      EdgeErrors& e = errors[r];
      ++e.rounds;
      if (seen.size() != ideal.size()) {
        ++e.countMismatches;
        e.lastMismatch = "seen";
        for (const PressSpan& p : seen) e.lastMismatch += " " + Span(p);
        e.lastMismatch += ", ideal";
        for (const PressSpan& p : ideal) e.lastMismatch += " " + Span(p);
        // With differing counts, pairing by index would compare unrelated presses, so no errors
        // are recorded for this round.
        continue;
      }
      for (size_t p = 0; p < seen.size(); ++p) {
        e.errorsMs.push_back(std::fabs(seen[p].fromMs - ideal[p].fromMs));
        if (seen[p].toMs >= 0 && ideal[p].toMs >= 0) {
          e.errorsMs.push_back(std::fabs(seen[p].toMs - ideal[p].toMs));
        }
      }
    }
  }
  return errors;
}

}  // namespace zevra::simulator
