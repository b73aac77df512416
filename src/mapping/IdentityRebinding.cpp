#include "mapping/IdentityRebinding.h"

#include <array>

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr int kSlotTotal = kAxisSlotCount + kButtonSlotCount;

// The distinct GUIDs of the slots whose joystick is absent.
struct AbsentGuids {
  std::array<Guid, kSlotTotal> guids{};
  int count = 0;
};

AbsentGuids CollectAbsent(MappingTable& mapping) {
  AbsentGuids absent;
  ForEachSlot([&](SlotKind kind, int at) {
    const Guid& guid = mapping.JoyGuid(kind, at);
    if (guid.IsZero() || mapping.JoyIndex(kind, at).load(kRelaxed) != kNone) return;
    bool listed = false;
    for (int i = 0; i < absent.count; ++i) listed = listed || absent.guids[i] == guid;
    if (!listed) absent.guids[absent.count++] = guid;
  });
  return absent;
}

std::array<bool, kMaxSourceJoysticks> BoundEntries(MappingTable& mapping, int32_t count) {
  std::array<bool, kMaxSourceJoysticks> bound{};
  ForEachSlot([&](SlotKind kind, int at) {
    const int32_t index = mapping.JoyIndex(kind, at).load(kRelaxed);
    if (index >= 0 && index < count) bound[index] = true;
  });
  return bound;
}

}  // namespace

int RebindAbsentSlotsByIdentity(MappingTable& mapping, const SourceJoystickTable& sources,
                                const DeviceIdentities& identities) {
  const int32_t count = sources.count < kMaxSourceJoysticks ? sources.count : kMaxSourceJoysticks;
  const AbsentGuids absent = CollectAbsent(mapping);
  const std::array<bool, kMaxSourceJoysticks> bound = BoundEntries(mapping, count);

  // could[a][j]: absent GUID a may be the attached joystick j.
  std::array<std::array<bool, kMaxSourceJoysticks>, kSlotTotal> could{};
  for (int a = 0; a < absent.count; ++a) {
    const KnownDevice* known = identities.Find(absent.guids[a]);
    if (known == nullptr) continue;
    for (int32_t j = 0; j < count; ++j) {
      const SourceJoystick& joystick = sources.entries[j];
      could[a][j] = !bound[j] && IsIdentityOf(known->identity, joystick) &&
                    !identities.SeenTogether(absent.guids[a], joystick.instanceGuid);
    }
  }

  int rebound = 0;
  for (int a = 0; a < absent.count; ++a) {
    int choice = -1;
    int choices = 0;
    for (int32_t j = 0; j < count; ++j) {
      if (could[a][j]) {
        choice = j;
        ++choices;
      }
    }
    if (choices != 1) continue;
    int claimants = 0;
    for (int other = 0; other < absent.count; ++other) claimants += could[other][choice] ? 1 : 0;
    if (claimants != 1) continue;
    ForEachSlot([&](SlotKind kind, int at) {
      if (mapping.JoyGuid(kind, at) != absent.guids[a]) return;
      mapping.JoyGuid(kind, at) = sources.entries[choice].instanceGuid;
      mapping.JoyIndex(kind, at).store(choice, kRelaxed);
      ++rebound;
    });
  }
  return rebound;
}

}  // namespace zevra
