// What the tick and the worker's schedule share: the clock the worker reads, and the records put
// to rest and sent so (a sleep, a wait that failed).
#pragma once

#include "input/MixPlan.h"
#include "input/UpdateWorker.h"
#include "platform/ClockPort.h"

namespace zevra {

// The context's clock, or the standard library's steady clock.
ClockPort& ClockOf(UpdateWorkerContext& context);
// Every fed record at rest, its behaviours let go, and sent so; every key and mouse button held
// let go too.
void RestFed(UpdateWorkerContext& context, const MixPlan& plan);
// Every key and mouse button held let go, and sent so (the worker's end).
void ReleaseKeys(UpdateWorkerContext& context);
// The worker's first plan, followed before its first wait: its devices and its joysticks.
void FollowFirstPlan(UpdateWorkerContext& context, const MixPlan& plan);

}  // namespace zevra
