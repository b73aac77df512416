// The mix plan the update worker reads, built from the slot records on the window thread.
#pragma once

#include "input/MixPlan.h"
#include "input/MixPlanExchange.h"
#include "mapping/MappingTable.h"

namespace zevra {

// A slot feeds only when it has a joystick and an element within its kind's range.
MixPlan BuildMixPlan(const MappingTable& mapping);

// Builds the plan and hands it to the worker, which takes it at the start of its next tick.
void PublishMixPlan(const MappingTable& mapping, MixPlanExchange& plans);

}  // namespace zevra
