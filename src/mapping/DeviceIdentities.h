// What the program knows of the controllers beyond their instance GUIDs: each one's identity (the
// product GUID, which carries the USB vendor and product IDs, and the listed name), learnt from
// every listing of this run and from the settings file, and which controllers this run saw listed
// at the same time (so they are certainly different controllers). Window thread only.
#pragma once

#include <array>
#include <cstdint>

#include "input/SourceJoystickTable.h"
#include "mapping/RowTables.h"
#include "platform/Guid.h"

namespace zevra {

inline constexpr int kMaxKnownDevices = 64;

struct DeviceIdentity {
  Guid product;
  char name[kSourceNameSize] = {};  // always zero-terminated
};

// The identity of a listed joystick, and whether it has this one.
DeviceIdentity IdentityOf(const SourceJoystick& joystick);
bool IsIdentityOf(const DeviceIdentity& identity, const SourceJoystick& joystick);

struct KnownDevice {
  Guid instance;
  DeviceIdentity identity;
  bool seenThisRun = false;
  uint64_t seenWith = 0;  // bit i: listed together with known device i during this run
};

// At most kMaxKnownDevices; when full, a device that no slot holds and that is not attached makes
// room, and when there is none the new one is not kept.
class DeviceIdentities {
 public:
  // Every joystick of a listing, and that they were listed together. What this run sees replaces
  // what the file said.
  void LearnListing(const SourceJoystickTable& table, const ConstRowTables& tables);
  // An identity a settings file gives an instance GUID; kept only where this run saw nothing.
  void LearnFromFile(const Guid& instance, const DeviceIdentity& identity,
                     const ConstRowTables& tables);
  // Null when nothing is known of this GUID.
  const KnownDevice* Find(const Guid& instance) const;
  // True when both were listed at the same time during this run: they are different controllers.
  bool SeenTogether(const Guid& a, const Guid& b) const;

 private:
  int IndexOf(const Guid& instance) const;
  // The index for a new device, making room when full (never at the cost of one a slot holds or
  // one of the table, when given); -1 when no room can be made.
  int NewIndex(const Guid& instance, const SourceJoystickTable* table,
               const ConstRowTables& tables);

  std::array<KnownDevice, kMaxKnownDevices> known_{};
  int count_ = 0;
};

}  // namespace zevra
