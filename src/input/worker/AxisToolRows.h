// What a virtual joystick's axis rows with tools carry between ticks: each row's trim, button axis
// and filter, with the tools it followed. Kept by the joystick's number, not by the plan, so that
// a row fed alike keeps its trim across a change of mode or of set-ups and back; a row a plan
// gives other tools starts anew, and one it gives none leaves its state for a plan that does.
#pragma once

#include <array>
#include <cstdint>

#include "input/AxisTools.h"
#include "input/MixPlan.h"
#include "input/worker/SourceReadings.h"

namespace zevra {

struct JoystickAxisTools {
  std::array<AxisToolFeed, kAxisSlotCount> followed{};
  std::array<AxisToolState, kAxisSlotCount> states{};
};

// The joystick's rows on its next feed: a row with other tools starts anew; every row kept starts
// its time again, so that the time it was not fed moves nothing.
void FollowAxisTools(const JoystickFeed& joystick, const JoystickTools& feeds,
                     JoystickAxisTools& tools);

// Whether a tool's button reads pressed: released while its controller reads nothing.
inline bool ToolPressed(const SourceReadings& readings, int32_t listed, const ButtonFeed& feed,
                        bool was) {
  const JoystickState* source = FeedSource(readings, listed, feed.source);
  return source != nullptr && SourcePressed(*source, feed, was);
}

}  // namespace zevra
