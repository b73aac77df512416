/*
 * Turns what the user or a set-up file says about sources into slot records, and back again. A
 * joystick's GUID is the lasting key, while joyIndex is only its position in the current source
 * table. So taking a set-up in resets the indexes, and RebindSlotsByGuid works them out from the
 * GUIDs. Collecting runs the other way: the rows go into the set-up first, then the devices their
 * GUIDs name.
 */
#include "mapping/SlotBinding.h"

#include <vector>

namespace zevra {
namespace {

// Searches from the front, so if two entries carry the same GUID the lower position is returned.
int32_t PositionOf(const SourceJoystickTable& sources, const Guid& guid) {
  // The zero GUID means unbound; no source joystick is expected to carry it.
  if (guid.IsZero()) return kNone;
  for (int32_t i = 0; i < sources.Listed(); ++i) {
    if (sources.entries[i].instanceGuid == guid) return i;
  }
  return kNone;
}

}  // namespace

// Index and GUID are set together so that a later rebinding by GUID finds the same joystick. The
// slot's merge and tool buttons are left as they were.
bool BindSlotJoystick(SlotRecord& slot, const SourceJoystickTable& sources, int32_t joyIndex) {
  const bool bound = sources.Holds(joyIndex);
  slot.joyIndex = bound ? joyIndex : kNone;
  slot.joyGuid = bound ? sources.entries[joyIndex].instanceGuid : Guid{};
  return bound;
}

void SetSlotElement(SlotRecord& slot, int32_t element) {
  slot.element = element;
}

// Because the GUID is kept when its joystick is absent, the slot finds it again on a later call:
// absent gives none, and listed third gives 2.
void RebindSlotsByGuid(const RowTables& tables, const SourceJoystickTable& sources) {
  for (MappingTable* table : tables) {
    for (SlotRecord& slot : table->slots) {
      slot.joyIndex = PositionOf(sources, slot.joyGuid);
      slot.merge.joyIndex = PositionOf(sources, slot.merge.joyGuid);
      ForEachToolButton(
          slot, [&](ToolButton& button) { button.joyIndex = PositionOf(sources, button.joyGuid); });
    }
  }
}

void TakeSetupRows(SetupRows& rows, const Setup& setup, int32_t firstNumber) {
  rows.Clear();
  rows.modes = setup.modes;
  rows.keys = setup.keys;
  if (setup.modes.Any()) rows.keyModeRows = setup.keyModeRows;
  rows.Of(firstNumber) = setup.mapping;
  if (setup.modes.Any()) rows.ModeRowsOf(firstNumber) = setup.modeRows;
  rows.order.push_back(firstNumber);
  for (const FurtherJoystick& joystick : setup.further) {
    if (joystick.virtualJoyNumber == firstNumber) continue;  // the file's first joystick wins
    rows.Of(joystick.virtualJoyNumber) = joystick.mapping;
    if (setup.modes.Any()) rows.ModeRowsOf(joystick.virtualJoyNumber) = joystick.modeRows;
    rows.order.push_back(joystick.virtualJoyNumber);
  }
  // Positions that came with the set-up belong to another listing of the joysticks. They are
  // dropped in every table, and the GUIDs stay for the rebinding.
  for (MappingTable* table : RowTables(rows)) {
    for (SlotRecord& slot : table->slots) {
      slot.joyIndex = kNone;
      slot.merge.joyIndex = kNone;
      ForEachToolButton(slot, [](ToolButton& button) { button.joyIndex = kNone; });
    }
  }
  rows.ResolveModes(kNoEditedMode);
}

void CollectSlotSetup(const MappingTable& mapping, Setup& setup) {
  setup.mapping = mapping;
}

void CollectSetupRows(const SetupRows& rows, int32_t shown, Setup& setup) {
  // The list must hold at least one number, since front() is read without a check.
  const std::vector<int32_t> numbers = JoysticksToSave(rows, shown);
  setup.virtualJoyNumber = numbers.front();
  CollectSlotSetup(rows.Of(numbers.front()), setup);
  setup.further.clear();
  setup.modes = rows.modes;
  setup.keys = rows.keys;
  setup.keyModeRows = rows.modes.Any() ? rows.keyModeRows : KeyModeRowsByMode{};
  // Looks the number up with find because a joystick may have no mode rows; it then gets empty
  // ones, as it does when no modes are in use.
  const auto modeRowsOf = [&rows](int32_t number) {
    const auto at = rows.ModeRowsByNumber().find(NumberIndex(number));
    return rows.modes.Any() && at != rows.ModeRowsByNumber().end() ? at->second
                                                                   : JoystickModeRows{};
  };
  setup.modeRows = modeRowsOf(numbers.front());
  for (size_t i = 1; i < numbers.size(); ++i) {
    if (!ValidJoystickNumber(numbers[i])) continue;
    setup.further.push_back({numbers[i], rows.Of(numbers[i]), modeRowsOf(numbers[i])});
  }
}

void TakeSetupDevices(DeviceIdentities& identities, const Setup& setup,
                      const ConstRowTables& tables) {
  for (int i = 0; i < setup.deviceCount && i < kMaxSetupDevices; ++i) {
    identities.LearnFromFile(setup.devices[i].instance, setup.devices[i].identity, tables);
  }
}

void CollectSetupDevices(const DeviceIdentities& identities, Setup& setup) {
  // Entries are counted from zero again; those past the new count keep old contents and mean
  // nothing.
  setup.deviceCount = 0;
  const SlotGuids slotGuids = DistinctSlotGuids(TablesOf(setup));
  for (int g = 0; g < slotGuids.count; ++g) {
    const KnownDevice* known = identities.Find(slotGuids.guids[g]);
    if (known == nullptr || known->identity.name[0] == '\0') continue;
    setup.devices[setup.deviceCount++] = {slotGuids.guids[g], known->identity};
  }
}

}  // namespace zevra
