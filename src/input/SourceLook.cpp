#include "input/SourceLook.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "input/SourceJoystickSet.h"

namespace zevra {
namespace {

bool Known(const SourceLook& look, const Guid& guid) {
  return std::find(look.known.begin(), look.known.end(), guid) != look.known.end();
}

int Listed(const JoystickInstance& instance, void* context) {
  auto& look = *static_cast<SourceLook*>(context);
  // A listing made while the devices change may hand a joystick over twice: it is one.
  const auto& listed = look.listedGuids;
  if (std::find(listed.begin(), listed.end(), instance.instanceGuid) != listed.end()) {
    return kDiEnumContinue;
  }
  look.listedGuids.push_back(instance.instanceGuid);
  if (Known(look, instance.instanceGuid)) return kDiEnumContinue;
  if (look.fresh.size() < static_cast<size_t>(kMaxSourceJoysticks)) {
    LookedJoystick& fresh = look.fresh.emplace_back();
    fresh.instanceGuid = instance.instanceGuid;
    fresh.productGuid = instance.productGuid;
    CopyListedName(fresh.name, instance);
  }
  return kDiEnumContinue;
}

// Moves an entry, its device with it.
void MoveEntry(SourceJoystick& to, SourceJoystick& from) {
  to.device = std::move(from.device);
  to.inputEvent = from.inputEvent;
  from.inputEvent = kNoInputEvent;
  to.instanceGuid = from.instanceGuid;
  to.productGuid = from.productGuid;
  std::memcpy(to.name, from.name, sizeof to.name);
  to.interfacePath = std::move(from.interfacePath);
}

void ClearEntry(SourceJoystick& entry) {
  entry.inputEvent = kNoInputEvent;
  std::memset(entry.name, 0, sizeof entry.name);
  entry.instanceGuid = Guid{};
  entry.productGuid = Guid{};
  entry.interfacePath.clear();
}

int Collect(const JoystickInstance& instance, void* context) {
  static_cast<std::vector<Guid>*>(context)->push_back(instance.instanceGuid);
  return kDiEnumContinue;
}

// A controller unplugged while it was being prepared fails a step; that is no failure to show.
// It is left out of the look as if it had never been listed.
void ForgetFailuresOfGoneJoysticks(InputInterface& input, SourceLook& look) {
  std::vector<Guid> listed;
  if (input.EnumJoysticks(&Collect, &listed) != kDiOk) return;
  const auto gone = [&](const LookedJoystick& fresh) {
    return fresh.failure != PrepareFailure::None &&
           std::find(listed.begin(), listed.end(), fresh.instanceGuid) == listed.end();
  };
  look.fresh.erase(std::remove_if(look.fresh.begin(), look.fresh.end(), gone), look.fresh.end());
  look.listedGuids = listed;
}

}  // namespace

SourceLook LookFrom(const SourceJoystickTable& table) {
  SourceLook look;
  look.tableListing = table.listing;
  for (int32_t i = 0; i < table.Listed(); ++i) look.known.push_back(table.entries[i].instanceGuid);
  return look;
}

void LookAtJoysticks(InputInterface& input, SourceLook& look) {
  look.listedGuids.clear();
  look.fresh.clear();
  // The listing hands over each joystick in a callback; they are prepared after it, never inside.
  look.listed = input.EnumJoysticks(&Listed, &look) == kDiOk;
  if (!look.listed) {
    look.fresh.clear();
    return;
  }
  bool failed = false;
  for (LookedJoystick& fresh : look.fresh) {
    Released<InputDevice> firstDevice;
    fresh.failure = PrepareJoystickDevice(input, fresh.instanceGuid, firstDevice, fresh.device,
                                          fresh.inputEvent, fresh.interfacePath);
    if (fresh.failure != PrepareFailure::None) {
      fresh.device.reset();
      fresh.inputEvent = kNoInputEvent;
      failed = true;
    } else {
      // Acquired here only to learn that it can be: this thread ends with the look, and the reads
      // it started would end with it. The window thread acquires it for good.
      fresh.device->Unacquire();
    }
  }
  if (failed) ForgetFailuresOfGoneJoysticks(input, look);
}

SourceUpdate ApplySourceLook(SourceJoystickTable& table, SourceLook& look,
                             std::vector<Released<SourceDevice>>& retired) {
  if (!look.listed) return SourceUpdate::ListingFailed;
  if (look.tableListing != table.listing) return SourceUpdate::Stale;
  const int32_t listed = table.Listed();
  int32_t count = 0;
  for (int32_t i = 0; i < listed; ++i) {
    SourceJoystick& entry = table.entries[i];
    const bool stays = std::find(look.listedGuids.begin(), look.listedGuids.end(),
                                 entry.instanceGuid) != look.listedGuids.end();
    if (!stays) {
      retired.push_back(std::move(entry.device));
      entry.inputEvent = kNoInputEvent;
      continue;
    }
    if (count != i) MoveEntry(table.entries[count], entry);
    ++count;
  }
  for (int32_t i = count; i < kMaxSourceJoysticks; ++i) ClearEntry(table.entries[i]);
  const int32_t kept = count;
  // New ones as far as the table has room, as a whole listing would take them; the rest go.
  for (LookedJoystick& fresh : look.fresh) {
    if (fresh.device == nullptr || count >= kMaxSourceJoysticks) continue;
    // The look acquired it once; one that cannot be acquired again a moment later went away
    // meanwhile, and its notification brings another look.
    if (Failed(fresh.device->Acquire())) continue;
    SourceJoystick& entry = table.entries[count++];
    entry.device = std::move(fresh.device);
    entry.inputEvent = fresh.inputEvent;
    entry.instanceGuid = fresh.instanceGuid;
    entry.productGuid = fresh.productGuid;
    std::memcpy(entry.name, fresh.name, sizeof entry.name);
    entry.interfacePath = std::move(fresh.interfacePath);
  }
  table.count = count;
  for (LookedJoystick& fresh : look.fresh) fresh.device.reset();
  if (kept == listed && count == listed) return SourceUpdate::Unchanged;
  ++table.listing;
  return SourceUpdate::Changed;
}

}  // namespace zevra
