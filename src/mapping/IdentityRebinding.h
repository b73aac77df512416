// Binding again, by identity, the slots whose joystick came back under a new instance GUID (another
// USB port, a driver update): only where exactly one attached joystick can be the absent one and
// that joystick can be no other absent one, so a slot never feeds from the wrong controller.
#pragma once

#include <vector>

#include "input/SourceJoystickTable.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/RowTables.h"

namespace zevra {

// Runs after RebindSlotsByGuid. An absent GUID (held by a slot, not in the table) whose identity
// is known takes an attached joystick when
//  - the joystick has the same identity (product GUID and name),
//  - no slot is bound to the joystick,
//  - this run never listed the joystick together with the absent GUID's controller,
//  - it is the only such joystick for that GUID, and that GUID the only absent one it could be.
// Every slot (and merge) holding the GUID, of every table, is then bound to the joystick and takes
// its GUID, which goes into *found (when given, once). Returns the number of slots and merges
// bound.
int RebindAbsentSlotsByIdentity(const RowTables& tables, const SourceJoystickTable& sources,
                                const DeviceIdentities& identities,
                                std::vector<Guid>* found = nullptr);

}  // namespace zevra
