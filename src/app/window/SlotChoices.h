// The slot rows: the user's choices in their boxes become changes of the slot records, and the
// boxes show the records. Every change publishes a new mix plan, so the worker feeds it from its
// next tick. Window thread only.
#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "app/window/ElementBoxes.h"
#include "driverlink/VirtualJoysticks.h"
#include "input/MixPlanExchange.h"
#include "input/SourceJoystickTable.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "mapping/RowTables.h"
#include "mapping/SetupRows.h"
#include "platform/MainWindowPort.h"

namespace zevra {

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct SlotChoices {
  SetupRows& rows;
  const VirtualJoysticks& joysticks;  // the one shown, whose rows are chosen and shown
  const SourceJoystickTable& sources;
  MainWindowPort& view;
  DeviceIdentities& identities;
  MixPlanExchange& plans;
  ElementBoxForms& elementBoxes;

  // The mode whose rows the window shows and edits (Default: 0), and which rows it shows as
  // inherited from the mode's parent.
  int32_t editedMode = kDefaultMode;
  std::bitset<kSlotCount> shownInherited;
  // The controllers this run found again by their identity, under a new instance GUID.
  std::vector<Guid> foundByIdentity;

  // The mode edited, or Default when the set-up no longer has it.
  int32_t EditedMode() const { return editedMode < rows.modes.Count() ? editedMode : kDefaultMode; }
  // The rows of the virtual joystick shown, in the mode edited.
  MappingTable& Shown() { return rows.Of(joysticks.number, EditedMode()); }
};

// Builds the plan of every joystick's rows, in every mode, and hands it to the worker: every mode's
// rows not its own follow their parents first. Each row shows whether it is inherited.
void PublishPlan(SlotChoices& choices);
// The same after the user changed a row of the joystick shown: in a mode, the row becomes the
// mode's own when it differs from its parent's, and inherited again when it is alike.
void PublishRowEdit(SlotChoices& choices, SlotId id);

// The user chose a controller (its table index, or "<clear>") in a row's controller box, or an
// element (its position) in its element box. Another row number does nothing.
void ChooseRowController(SlotChoices& choices, SlotId id, int32_t value);
void ChooseRowElement(SlotChoices& choices, SlotId id, int32_t position);

// The slot takes the table's joystick at joyIndex (none, or an index outside the table, clears
// it) and, unless it is none, the element; then its row shows it.
void BindSlot(SlotChoices& choices, SlotId id, int32_t joyIndex, int32_t element);
// What choosing "<clear>" does: the slot has no joystick; its element stays.
void ClearSlot(SlotChoices& choices, SlotId id);
// Shows the slot's record in its row: its joystick, and its element while it has a joystick.
void ShowSlotRow(SlotChoices& choices, SlotId id);

// Every controller box lists "<clear>" and every source joystick's name, with its table index.
void ShowControllerLists(const SourceJoystickTable& sources, MainWindowPort& view);
// Every controller box lists "<clear>" alone: the listing failed.
void ShowNoControllers(MainWindowPort& view);
// Binds every slot of every joystick again to its joystick by GUID, then by identity where its
// joystick came back under a new GUID, publishes the plan and shows every row of the joystick
// shown: a slot without a joystick shows nothing in either box.
void RestoreMapping(SlotChoices& choices);
// Shows every row of the joystick shown.
void ShowSlotRows(SlotChoices& choices);
// True when some slot (or merge), of any joystick, names a controller the table does not hold.
bool NamesAbsentController(const ConstRowTables& tables, const SourceJoystickTable& sources);

}  // namespace zevra
