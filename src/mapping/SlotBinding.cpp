#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

int32_t PositionOf(const SourceJoystickTable& sources, const Guid& guid) {
  // The zero GUID means unbound; no source joystick is expected to carry it.
  if (guid.IsZero()) return kNone;
  for (int32_t i = 0; i < sources.Listed(); ++i) {
    if (sources.entries[i].instanceGuid == guid) return i;
  }
  return kNone;
}

}  // namespace

bool BindSlotJoystick(SlotRecord& slot, const SourceJoystickTable& sources, int32_t joyIndex) {
  const bool bound = sources.Holds(joyIndex);
  slot.joyIndex = bound ? joyIndex : kNone;
  slot.joyGuid = bound ? sources.entries[joyIndex].instanceGuid : Guid{};
  return bound;
}

void SetSlotElement(SlotRecord& slot, int32_t element) {
  slot.element = element;
}

void RebindSlotsByGuid(MappingTable& mapping, const SourceJoystickTable& sources) {
  for (SlotRecord& slot : mapping.slots) {
    slot.joyIndex = PositionOf(sources, slot.joyGuid);
    slot.merge.joyIndex = PositionOf(sources, slot.merge.joyGuid);
  }
}

void TakeSlotSetup(MappingTable& mapping, const Setup& setup) {
  for (SlotId id = 0; id < kSlotCount; ++id) {
    const int32_t joyIndex = mapping.slots[id].joyIndex;
    const int32_t mergeIndex = mapping.slots[id].merge.joyIndex;
    mapping.slots[id] = setup.mapping.slots[id];
    mapping.slots[id].joyIndex = joyIndex;
    mapping.slots[id].merge.joyIndex = mergeIndex;
  }
}

void CollectSlotSetup(const MappingTable& mapping, Setup& setup) {
  setup.mapping = mapping;
}

void TakeSetupDevices(DeviceIdentities& identities, const Setup& setup,
                      const MappingTable& mapping) {
  for (int i = 0; i < setup.deviceCount && i < kMaxSetupDevices; ++i) {
    identities.LearnFromFile(setup.devices[i].instance, setup.devices[i].identity, mapping);
  }
}

void CollectSetupDevices(const DeviceIdentities& identities, Setup& setup) {
  setup.deviceCount = 0;
  const SlotGuids slotGuids = DistinctSlotGuids(setup.mapping);
  for (int g = 0; g < slotGuids.count; ++g) {
    const KnownDevice* known = identities.Find(slotGuids.guids[g]);
    if (known == nullptr || known->identity.name[0] == '\0') continue;
    setup.devices[setup.deviceCount++] = {slotGuids.guids[g], known->identity};
  }
}

}  // namespace zevra
