/*
 * Remembers controllers by instance GUID, with their product and name and which others were listed
 * at the same time. Listings and the settings file both feed one fixed table, where a device seen
 * in this run takes precedence over what the file says. An entry's index is also its bit in every
 * seenWith mask, so entries cannot be moved without rewriting the masks.
 */
#include "mapping/DeviceIdentities.h"

#include <cstring>

namespace zevra {
namespace {

bool Attached(const SourceJoystickTable* table, const Guid& instance) {
  if (table == nullptr) return false;
  for (int32_t i = 0; i < table->Listed(); ++i) {
    if (table->entries[i].instanceGuid == instance) return true;
  }
  return false;
}

}  // namespace

DeviceIdentity IdentityOf(const SourceJoystick& joystick) {
  DeviceIdentity identity;
  identity.product = joystick.productGuid;
  std::memcpy(identity.name, joystick.name, sizeof identity.name);
  identity.name[sizeof identity.name - 1] = '\0';
  return identity;
}

// Product and name must both match exactly, case included; the instance GUID is not compared.
bool IsIdentityOf(const DeviceIdentity& identity, const SourceJoystick& joystick) {
  // The table's names are always zero-terminated, as are identities'.
  return identity.product == joystick.productGuid && std::strcmp(identity.name, joystick.name) == 0;
}

int DeviceIdentities::IndexOf(const Guid& instance) const {
  for (int i = 0; i < count_; ++i) {
    if (known_[i].instance == instance) return i;
  }
  return -1;
}

// Appends while there is room, then takes over the first entry that no slot holds and the given
// table does not list. Gives -1 when every entry is still needed, and the callers then skip the
// device.
int DeviceIdentities::NewIndex(const Guid& instance, const SourceJoystickTable* table,
                               const ConstRowTables& tables) {
  if (count_ < kMaxKnownDevices) {
    known_[count_] = KnownDevice{};
    known_[count_].instance = instance;
    return count_++;
  }
  for (int i = 0; i < count_; ++i) {
    const Guid& held = known_[i].instance;
    if (HeldBySlot(tables, held) || Attached(table, held)) continue;
    const uint64_t bit = uint64_t{1} << i;
    // The index gets a new owner, so its bit is cleared everywhere first: with entry 3 reused, bit
    // 8 left in another mask would claim that the newcomer had been seen with that device.
    for (KnownDevice& other : known_) other.seenWith &= ~bit;
    known_[i] = KnownDevice{};
    known_[i].instance = instance;
    return i;
  }
  return -1;
}

void DeviceIdentities::LearnListing(const SourceJoystickTable& table,
                                    const ConstRowTables& tables) {
  uint64_t listed = 0;
  for (int32_t i = 0; i < table.Listed(); ++i) {
    const SourceJoystick& joystick = table.entries[i];
    if (joystick.instanceGuid.IsZero()) continue;
    int at = IndexOf(joystick.instanceGuid);
    // Passing the listing keeps entries of devices in it from being reused, so the bits already
    // gathered in listed stay true.
    if (at < 0) at = NewIndex(joystick.instanceGuid, &table, tables);
    if (at < 0) continue;
    known_[at].identity = IdentityOf(joystick);
    known_[at].seenThisRun = true;
    listed |= uint64_t{1} << at;
  }
  for (int i = 0; i < count_; ++i) {
    // Each listed device gains all the others but not itself, on top of earlier listings: entries
    // 0 and 2 make listed 5, so entry 0 gains 4 and entry 2 gains 1.
    if ((listed >> i) & 1u) known_[i].seenWith |= listed & ~(uint64_t{1} << i);
  }
}

void DeviceIdentities::LearnFromFile(const Guid& instance, const DeviceIdentity& identity,
                                     const ConstRowTables& tables) {
  if (instance.IsZero()) return;
  int at = IndexOf(instance);
  // A listing of this run is newer than the file, so its identity stays.
  if (at >= 0 && known_[at].seenThisRun) return;
  if (at < 0) at = NewIndex(instance, nullptr, tables);
  if (at < 0) return;
  known_[at].identity = identity;
  known_[at].identity.name[sizeof identity.name - 1] = '\0';
}

const KnownDevice* DeviceIdentities::Find(const Guid& instance) const {
  const int at = IndexOf(instance);
  return at < 0 ? nullptr : &known_[at];
}

// False when either device is unknown, and for a device paired with itself, as its own bit is
// never set.
bool DeviceIdentities::SeenTogether(const Guid& a, const Guid& b) const {
  const int first = IndexOf(a);
  const int second = IndexOf(b);
  if (first < 0 || second < 0) return false;
  return ((known_[first].seenWith >> second) & 1u) != 0;
}

}  // namespace zevra
