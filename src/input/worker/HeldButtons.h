// What a fed joystick's button rows carry from one plan to the next: each timed row's behaviour
// state, with the feed it followed, and the buttons held on the feed they were pressed with
// across a plan that feeds them otherwise, until that feed lets go.
#pragma once

#include <array>
#include <cstdint>

#include "driverlink/VirtualJoystickState.h"
#include "input/MixPlan.h"
#include "input/worker/SourceReadings.h"

namespace zevra {

struct JoystickBehaviours {
  JoystickFeed feed;  // the plan's, as the states followed it
  std::array<const SourceDevice*, kButtonSlotCount> devices{};  // each row's controller, or null
  std::array<BehaviourState, kButtonSlotCount> states{};
  uint32_t heldMask = 0;  // bit n: button n is held on held[n]
  std::array<ButtonFeed, kButtonSlotCount> held{};
  std::array<const SourceDevice*, kButtonSlotCount> heldDevices{};
};

// A joystick's behaviours on its next feed: each row fed alike keeps its state, and with
// keepHeld (a switch of set-ups or of modes) each pressed button fed otherwise is held on the feed
// it was pressed with, and what the new feed feeds nothing goes to rest.
void FollowFeed(const JoystickBehaviours& before, const JoystickFeed& joystick,
                const PlanSources& planSources, bool keepHeld, VirtualJoystickState& state,
                JoystickBehaviours& next);

// Buttons held across a switch, after the rows were mixed: each stays pressed while the feed it
// was pressed with presses it; let go, it takes what its own row gives in the same record (a zone
// as one not pressed before, a row that reads nothing released).
void ApplyHeldButtons(const SourceReadings& readings, const JoystickFeed& joystick,
                      JoystickBehaviours& behaviours, VirtualJoystickState& state);

}  // namespace zevra
