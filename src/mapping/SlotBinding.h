// Binding slots to source joysticks: a slot choosing a joystick of the table or an element, a
// whole set-up taken in or collected, and every slot bound again by its joystick's GUID after
// the source joysticks were listed anew. Window thread only; the worker sees a change once the
// mix plan is published again.
#pragma once

#include <cstdint>

#include "input/SourceJoystickTable.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "mapping/Setup.h"

namespace zevra {

// Binds the slot to the table's joystick at joyIndex and takes its GUID; an index outside the
// table unbinds the slot (JoyIndex none, zero GUID). True when bound.
bool BindSlotJoystick(SlotRecord& slot, const SourceJoystickTable& sources, int32_t joyIndex);

// Sets the slot's element; an element outside its kind's range feeds nothing.
void SetSlotElement(SlotRecord& slot, int32_t element);

// Every slot's JoyIndex (and its merge's) becomes the position of its GUID in the table, or none
// when the GUID is zero or absent. Element indexes and GUIDs stay.
void RebindSlotsByGuid(MappingTable& mapping, const SourceJoystickTable& sources);

// Takes every slot from a set-up but its JoyIndex, which the rebinding that follows derives.
void TakeSlotSetup(MappingTable& mapping, const Setup& setup);
// Puts every slot into a set-up.
void CollectSlotSetup(const MappingTable& mapping, Setup& setup);

// Learns the identities a set-up read from a file gives; after TakeSlotSetup.
void TakeSetupDevices(DeviceIdentities& identities, const Setup& setup,
                      const MappingTable& mapping);
// Puts the known identity of every distinct slot GUID of the set-up into it (after
// CollectSlotSetup); a GUID of which nothing is known, or no name, gets no entry.
void CollectSetupDevices(const DeviceIdentities& identities, Setup& setup);

}  // namespace zevra
