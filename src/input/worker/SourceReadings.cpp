/*
 * Carries each source's last state across a change of devices and times how long a lost one keeps
 * feeding it. MarkLost starts that time, RestLostSources ends it, and FollowSources clears both
 * marks for the new list.
 */
#include "input/worker/SourceReadings.h"

#include "driverlink/VirtualJoystickState.h"
#include "input/CombinedSources.h"

namespace zevra {
namespace {

// A state that reads as nothing moved: axes and hats centred, no button pressed.
JoystickState CentredState() {
  JoystickState state{};
  for (int32_t& axis : state.axes) axis = kAxisCentre;
  for (uint32_t& pov : state.pov) pov = 0xFFFFFFFF;
  return state;
}

}  // namespace

void FollowSources(SourceReadings& readings, const PlanSources& plan) {
  // Gathered apart from readings.states, since a device may change index and writing in place
  // could overwrite a state still to be copied.
  std::array<JoystickState, kMaxSourceJoysticks> states{};
  const int32_t count = plan.count < 0                     ? 0
                        : plan.count > kMaxSourceJoysticks ? kMaxSourceJoysticks
                                                           : plan.count;
  for (int32_t i = 0; i < count; ++i) {
    states[i] = CentredState();
    for (int32_t j = 0; j < readings.count; ++j) {
      if (readings.devices[j] == plan.devices[i]) states[i] = readings.states[j];
    }
  }
  for (int32_t i = 0; i < count; ++i) {
    readings.devices[i] = plan.devices[i];
    readings.events[i] = plan.events[i];
    readings.states[i] = states[i];
    readings.lost[i] = false;
    readings.resting[i] = false;
  }
  readings.restDue = kNoDeadline;
  readings.count = count;
  readings.listing = plan.listing;
}

void MarkLost(SourceReadings& readings, int32_t at, int64_t now) {
  readings.lost[at] = true;
  readings.lostAt[at] = now;
  // Only ever lowered, so an earlier loss keeps its deadline.
  if (now + kLostKeptUs < readings.restDue) readings.restDue = now + kLostKeptUs;
}

void RestLostSources(SourceReadings& readings, int64_t now) {
  readings.restDue = kNoDeadline;
  for (int32_t i = 0; i < readings.count; ++i) {
    if (!readings.lost[i] || readings.resting[i]) continue;
    const int64_t restAt = readings.lostAt[i] + kLostKeptUs;
    // Lost at 1,000,000, a source rests from 1,500,000 inclusive; a restDue left here is therefore
    // later than now, or kNoDeadline.
    if (restAt <= now) {
      readings.resting[i] = true;
    } else if (restAt < readings.restDue) {
      readings.restDue = restAt;
    }
  }
}

}  // namespace zevra
