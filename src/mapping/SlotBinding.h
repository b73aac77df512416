// Binding slots to source joysticks: a slot choosing a joystick of the table or an element, a
// whole set-up taken in or collected, and every slot bound again by its joystick's GUID after
// the source joysticks were listed anew. Window thread only; the worker sees a change once the
// mix plan is published again.
#pragma once

#include <cstdint>

#include "input/SourceJoystickTable.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "mapping/RowTables.h"
#include "mapping/Setup.h"
#include "mapping/SetupRows.h"

namespace zevra {

// Binds the slot to the table's joystick at joyIndex and takes its GUID; an index outside the
// table unbinds the slot (JoyIndex none, zero GUID). True when bound.
bool BindSlotJoystick(SlotRecord& slot, const SourceJoystickTable& sources, int32_t joyIndex);

// Sets the slot's element; an element outside its kind's range feeds nothing.
void SetSlotElement(SlotRecord& slot, int32_t element);

// Every slot's JoyIndex (and its merge's), of every table, becomes the position of its GUID in the
// table, or none when the GUID is zero or absent. Element indexes and GUIDs stay.
void RebindSlotsByGuid(const RowTables& tables, const SourceJoystickTable& sources);

// Takes a whole set-up's rows: every table emptied, then the first joystick's rows into the table
// of `firstNumber` and each further one's into its own; the order is the set-up's.
void TakeSetupRows(SetupRows& rows, const Setup& setup, int32_t firstNumber);
// Puts every slot into a set-up.
void CollectSlotSetup(const MappingTable& mapping, Setup& setup);
// Puts a whole set-up's rows into it: the joysticks JoysticksToSave names, the first one as the
// set-up's own, the others as further ones (any not numbered 1 to 16 is left out).
void CollectSetupRows(const SetupRows& rows, int32_t shown, Setup& setup);

// Learns the identities a set-up read from a file gives; after its rows were taken.
void TakeSetupDevices(DeviceIdentities& identities, const Setup& setup,
                      const ConstRowTables& tables);
// Puts the known identity of every distinct slot GUID of the set-up, every joystick's, into it
// (after its rows were collected); a GUID of which nothing is known, or no name, gets no entry.
void CollectSetupDevices(const DeviceIdentities& identities, Setup& setup);

}  // namespace zevra
