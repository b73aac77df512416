/*
 * Moves slots whose joystick is gone to an attached one of the same identity. The absent GUIDs and
 * the joysticks already in use are gathered first, then a matrix records which absent GUID could
 * be which joystick, and last each pairing that is unique both ways is written into the tables.
 * The matrix is finished before the first slot changes, so no choice depends on a slot rebound
 * earlier in the same call.
 */
#include "mapping/IdentityRebinding.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zevra {
namespace {

// The distinct GUIDs of the slots whose joystick is absent.
SlotGuids CollectAbsent(const RowTables& tables) {
  // These copies carry only the GUIDs of places without a joystick, the bound ones being left
  // zero, so that DistinctSlotGuids can gather them as it would from ordinary tables.
  std::vector<MappingTable> absent;
  for (const MappingTable* table : tables) {
    MappingTable& kept = absent.emplace_back();
    for (SlotId id = 0; id < kSlotCount; ++id) {
      const SlotRecord& slot = table->slots[id];
      if (slot.joyIndex == kNone) kept.slots[id].joyGuid = slot.joyGuid;
      if (slot.merge.joyIndex == kNone) kept.slots[id].merge.joyGuid = slot.merge.joyGuid;
      // The tools' buttons whose controller is absent too.
      kept.slots[id].trim = slot.trim;
      kept.slots[id].buttons = slot.buttons;
      ForEachToolButton(kept.slots[id], [](ToolButton& button) {
        if (button.joyIndex != kNone) button.joyGuid = Guid{};
      });
    }
  }
  // Pointers are taken only now that absent has stopped growing, since emplace_back may move its
  // elements.
  std::vector<const MappingTable*> views;
  views.reserve(absent.size());
  for (const MappingTable& table : absent) views.push_back(&table);
  return DistinctSlotGuids(ConstRowTables(views));
}

std::array<bool, kMaxSourceJoysticks> BoundEntries(const RowTables& tables,
                                                   const SourceJoystickTable& sources) {
  std::array<bool, kMaxSourceJoysticks> bound{};
  for (const MappingTable* table : tables) {
    for (const SlotRecord& slot : table->slots) {
      if (sources.Holds(slot.joyIndex)) bound[slot.joyIndex] = true;
      if (sources.Holds(slot.merge.joyIndex)) bound[slot.merge.joyIndex] = true;
      ForEachToolButton(slot, [&](const ToolButton& button) {
        if (sources.Holds(button.joyIndex)) bound[button.joyIndex] = true;
      });
    }
  }
  return bound;
}

}  // namespace

int RebindAbsentSlotsByIdentity(const RowTables& tables, const SourceJoystickTable& sources,
                                const DeviceIdentities& identities, std::vector<Guid>* found) {
  const int32_t count = sources.Listed();
  const SlotGuids absent = CollectAbsent(tables);
  const std::array<bool, kMaxSourceJoysticks> bound = BoundEntries(tables, sources);

  // could[a][j]: absent GUID a may be the attached joystick j.
  std::array<std::array<bool, kMaxSourceJoysticks>, kMaxSlotGuids> could{};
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
    // With two identical sticks absent and one attached, each absent GUID has one choice but
    // claimants is 2, so neither takes it. Passing both tests also means that no two GUIDs can
    // take the same joystick, which is why bound needs no update between rounds.
    if (claimants != 1) continue;
    const Guid& now = sources.entries[choice].instanceGuid;
    if (found != nullptr && std::find(found->begin(), found->end(), now) == found->end()) {
      found->push_back(now);
    }
    for (MappingTable* table : tables) {
      for (SlotRecord& slot : table->slots) {
        if (slot.joyGuid == absent.guids[a]) {
          slot.joyGuid = now;
          slot.joyIndex = choice;
          ++rebound;
        }
        if (slot.merge.joyGuid == absent.guids[a]) {
          slot.merge.joyGuid = now;
          slot.merge.joyIndex = choice;
          ++rebound;
        }
        // Tool buttons are matched by GUID like slots and merges, and each one rebound adds to the
        // returned count.
        ForEachToolButton(slot, [&](ToolButton& button) {
          if (!(button.joyGuid == absent.guids[a])) return;
          button.joyGuid = now;
          button.joyIndex = choice;
          ++rebound;
        });
      }
    }
  }
  return rebound;
}

}  // namespace zevra
