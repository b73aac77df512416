// The worker's readings of the source joysticks: the devices of the plan it follows, what it last
// read from each (kept when the plan's devices change for a device that stays), and which are
// lost or at rest; and the one test of whether a button source presses.
#pragma once

#include <array>
#include <cstdint>

#include "input/CombinedSources.h"
#include "input/MixPlan.h"
#include "platform/JoystickState.h"

namespace zevra {

inline constexpr uint32_t kNoListing = UINT32_MAX;

// How long a controller lost while still listed feeds its last values: long enough for a rescan
// that prepares it anew, short enough that a game does not act on a stale press.
inline constexpr int64_t kLostKeptUs = int64_t{500} * 1000;

// True for an index from 0 to below the limit; one unsigned comparison covers both ends.
constexpr bool Below(int32_t index, int32_t limit) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(limit);
}

inline constexpr int32_t kAxisMask = kSourceAxisCount - 1;
static_assert((kSourceAxisCount & kAxisMask) == 0, "the mask needs a power of two");

struct SourceReadings {
  uint32_t listing = kNoListing;  // the plan's listing followed, none at first
  int32_t count = 0;
  std::array<SourceDevice*, kMaxSourceJoysticks> devices{};
  std::array<InputEvent, kMaxSourceJoysticks> events{};
  std::array<JoystickState, kMaxSourceJoysticks> states{};
  // Lost (unplugged, taken from this program, or a read that failed): no longer polled or read
  // until the devices change. Its state is kept as last read while it is prepared anew, at most
  // kLostKeptUs from lostAt; then it rests: every row it feeds goes to rest, as for a controller
  // gone from the listing. restDue: the earliest time a lost one comes to rest.
  std::array<bool, kMaxSourceJoysticks> lost{};
  std::array<bool, kMaxSourceJoysticks> resting{};
  std::array<int64_t, kMaxSourceJoysticks> lostAt{};
  int64_t restDue = kNoDeadline;
  uint32_t resumesSeen = 0;  // the resumes followed: each reads every controller anew
};

// The plan's devices become the ones read; a device read before keeps its state.
void FollowSources(SourceReadings& readings, const PlanSources& plan);
// A read failed: the controller keeps its last values for kLostKeptUs from now, then rests.
void MarkLost(SourceReadings& readings, int32_t at, int64_t now);
// A lost source kept long enough rests from now on; restDue becomes the next one's time.
void RestLostSources(SourceReadings& readings, int64_t now);

// The tick's tests of a row's source, inline: every row of every joystick asks them.

// The source state a feed reads, or null when it reads none (a controller at rest reads none).
// The joystick's index is checked against the sources read (`listed`, their count, taken once by
// the caller: the records written between two calls could otherwise be taken to change it), and
// every element index is masked to its array when it is read, so a plan can never read outside
// them.
inline const JoystickState* FeedSource(const SourceReadings& readings, int32_t listed,
                                       const SourceElement& source) {
  if (!Below(source.joyIndex, listed) || readings.resting[source.joyIndex]) return nullptr;
  return &readings.states[source.joyIndex];
}

// A source of a row that names a controller read nowhere now: gone from the plan's table (no
// index), or at rest. An index beyond the table is no controller at all and feeds nothing.
inline bool Away(const SourceReadings& readings, int32_t listed, const SourceElement& source,
                 bool named) {
  const int32_t at = source.joyIndex;
  if (!named) return false;
  if (at < 0) return true;
  return Below(at, listed) && readings.resting[at];
}

// Whether a button source presses in this state: a button or hat direction, or a zone, which lets
// go with hysteresis (`was`).
inline bool SourcePressed(const JoystickState& state, const ButtonFeed& feed, bool was) {
  const int32_t element = feed.source.element;
  return feed.zone
             ? ZonePressed(state.axes[element & kAxisMask], feed.zoneThreshold, feed.zoneAbove, was)
             : ChoicePressed(state, element);
}

// The same of a feed's controller as read now; a lost controller or one no longer read lets go.
inline bool FeedPressed(const SourceReadings& readings, const ButtonFeed& feed, bool was) {
  const int32_t at = feed.source.joyIndex;
  if (!Below(at, readings.count) || readings.lost[at]) return false;
  return SourcePressed(readings.states[at], feed, was);
}

}  // namespace zevra
