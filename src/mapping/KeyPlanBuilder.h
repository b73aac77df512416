// The key and mouse rows' part of the mix plan, built from the rows of Default and every mode.
#pragma once

#include "input/MixPlan.h"
#include "mapping/KeyRows.h"
#include "mapping/SetupRows.h"

namespace zevra {

// A chord's or a macro's key actions: a chord's downs in order (the worker lets them go in
// reverse); a macro's taps as downs, a wait of kTapHoldMs and the ups in reverse, its holds and
// releases, its waits, and at its end an up for every key it still holds. False when the pool has
// no room for them (the row then sends nothing).
bool AddKeyActions(const KeySends& sends, MixPlan& plan, KeyFeed& feed);

// Every mode's key and mouse feeds (the plan's modeCount is set) and their actions.
void BuildKeyFeeds(const SetupRows& rows, MixPlan& plan);

}  // namespace zevra
