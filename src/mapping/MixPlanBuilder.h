// The mix plan the update worker reads, built from the slot records on the window thread.
#pragma once

#include "input/MixPlan.h"
#include "input/MixPlanExchange.h"
#include "mapping/MappingTable.h"

namespace zevra {

// A slot feeds only when it has a joystick and an element within its kind's range. The plan names
// the table's devices as they are now.
MixPlan BuildMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources);

// Builds the plan and hands it to the worker, which takes it at the start of its next tick.
void PublishMixPlan(const MappingTable& mapping, const SourceJoystickTable& sources,
                    MixPlanExchange& plans);

}  // namespace zevra
