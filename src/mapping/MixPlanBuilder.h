// The mix plan the update worker reads, built from the slot records on the window thread.
#pragma once

#include "input/MixPlan.h"
#include "input/MixPlanExchange.h"
#include "mapping/MappingTable.h"
#include "mapping/SetupRows.h"

namespace zevra {

// A slot feeds only when it has a joystick and an element within its kind's range. The plan names
// the table's devices as they are now and feeds the joysticks JoysticksToFeed names, each from
// its own rows.
void BuildMixPlan(const SetupRows& rows, int32_t shown, const SourceJoystickTable& sources,
                  MixPlan& plan);
// One joystick's feeds and responses from its rows, and its axis rows' tools (none without them).
void BuildJoystickFeed(const MappingTable& mapping, JoystickFeed& feed,
                       std::array<PreparedResponse, kAxisSlotCount>& responses,
                       JoystickTools* tools = nullptr);

// Builds the plan and hands it to the worker, which takes it at the start of its next tick.
void PublishMixPlan(const SetupRows& rows, int32_t shown, const SourceJoystickTable& sources,
                    MixPlanExchange& plans);
// The same for one virtual joystick fed from these rows alone.
void BuildMixPlan(const MappingTable& mapping, int32_t number, const SourceJoystickTable& sources,
                  MixPlan& plan);
void PublishMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources,
                    MixPlanExchange& plans, int32_t number = 1);

}  // namespace zevra
