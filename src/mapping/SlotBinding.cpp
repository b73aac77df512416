#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

int32_t PositionOf(const SourceJoystickTable& sources, const Guid& guid) {
  // The zero GUID means unbound; no source joystick is expected to carry it.
  if (guid.IsZero()) return kNone;
  for (int32_t i = 0; i < sources.count && i < kMaxSourceJoysticks; ++i) {
    if (sources.entries[i].instanceGuid == guid) return i;
  }
  return kNone;
}

}  // namespace

bool BindSlotJoystick(MappingTable& mapping, const SourceJoystickTable& sources, SlotKind kind,
                      int at, int32_t joyIndex) {
  const bool bound = joyIndex >= 0 && joyIndex < sources.count && joyIndex < kMaxSourceJoysticks;
  mapping.JoyIndex(kind, at).store(bound ? joyIndex : kNone, kRelaxed);
  mapping.JoyGuid(kind, at) = bound ? sources.entries[joyIndex].instanceGuid : Guid{};
  return bound;
}

void SetSlotElement(MappingTable& mapping, SlotKind kind, int at, int32_t element) {
  mapping.ElementIndex(kind, at).store(element, kRelaxed);
}

void RebindSlotsByGuid(MappingTable& mapping, const SourceJoystickTable& sources) {
  ForEachSlot([&](SlotKind kind, int at) {
    mapping.JoyIndex(kind, at).store(PositionOf(sources, mapping.JoyGuid(kind, at)), kRelaxed);
  });
}

void TakeSlotSetup(MappingTable& mapping, const Setup& setup) {
  ForEachSlot([&](SlotKind kind, int at) {
    mapping.ElementIndex(kind, at).store(setup.Slot(kind, at).elementIndex, kRelaxed);
    mapping.JoyGuid(kind, at) = setup.Slot(kind, at).joyGuid;
  });
}

void CollectSlotSetup(const MappingTable& mapping, Setup& setup) {
  ForEachSlot([&](SlotKind kind, int at) {
    setup.Slot(kind, at) = {mapping.ElementIndex(kind, at).load(kRelaxed),
                            mapping.JoyGuid(kind, at)};
  });
}

void TakeSetupDevices(DeviceIdentities& identities, const Setup& setup,
                      const MappingTable& mapping) {
  for (int i = 0; i < setup.deviceCount && i < kMaxSetupDevices; ++i) {
    identities.LearnFromFile(setup.devices[i].instance, setup.devices[i].identity, mapping);
  }
}

void CollectSetupDevices(const DeviceIdentities& identities, Setup& setup) {
  setup.deviceCount = 0;
  const SlotGuids slotGuids = DistinctSlotGuids(setup);
  for (int g = 0; g < slotGuids.count; ++g) {
    const KnownDevice* known = identities.Find(slotGuids.guids[g]);
    if (known == nullptr || known->identity.name[0] == '\0') continue;
    setup.devices[setup.deviceCount++] = {slotGuids.guids[g], known->identity};
  }
}

}  // namespace zevra
