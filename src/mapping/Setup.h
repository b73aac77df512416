// The whole set-up as plain values, and its one file format: the "ZevraMix" section of an INI
// file with 50 keys (the virtual joystick number, every slot's element index and joystick GUID,
// the update interval), the options in a section of their own, "ZevraMix Options", how the axes
// are shaped in "ZevraMix Response", and the identities of the slots' joysticks in "ZevraMix
// Devices", read and written through the settings store.
#pragma once

#include <array>
#include <cstdint>

#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "platform/Guid.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kSettingsSection[] = "ZevraMix";
inline constexpr char kOptionsSection[] = "ZevraMix Options";
inline constexpr char kDevicesSection[] = "ZevraMix Devices";
inline constexpr char kResponseSection[] = "ZevraMix Response";
inline constexpr char kSourcesSection[] = "ZevraMix Sources";
inline constexpr int kMaxSetupDevices = kMaxSlotGuids;  // one per slot and merge at most
inline constexpr int32_t kDefaultJoystickNumber = 1;
inline constexpr int32_t kDefaultSetupInterval = 5;

// "{instance GUID}={product GUID} name" in the devices section.
struct DeviceEntry {
  Guid instance;
  DeviceIdentity identity;
};

struct Setup {
  int32_t virtualJoyNumber = kDefaultJoystickNumber;  // 1-based, as the file holds it
  int32_t updateIntervalMs = kDefaultSetupInterval;   // as the file holds it, not yet clamped
  // Every slot's element and joystick GUID (its JoyIndex means nothing in a file).
  MappingTable mapping;
  // "SendOnInput": "0" sends at the interval only; missing or anything else also sends on input.
  bool sendOnInput = true;
  // "HideControllers": "1" hides the controllers the slots read from other programs; off else.
  bool hideControllers = false;
  // The identities of distinct slot GUIDs; entries the file holds for no slot are not read.
  std::array<DeviceEntry, kMaxSetupDevices> devices{};
  int deviceCount = 0;

  SlotRecord& Slot(SlotKind kind, int at) { return mapping.Slot(kind, at); }
  const SlotRecord& Slot(SlotKind kind, int at) const { return mapping.Slot(kind, at); }
};

// Reads the set-up from a file. False, with setup untouched, when the file cannot be read or
// holds no section. A missing key takes its default; an element index outside its kind's range
// reads as none; a GUID text is read as far as it has the GUID form. A device entry is read only
// for a slot's GUID and only when it is a whole product GUID, one space and a name (cut to 259
// characters); any other is ignored. A response part ("Axis3Invert", "Axis3Deadzone",
// "Axis3Curve") that cannot be read stays unshaped; its numbers are limited to their ranges. A
// button's source in "ZevraMix Sources" ("Button5=hat 1 up", "Button6=axis 6 above 90") takes
// the place of its ButtonIndex, and an axis's merge ("Axis6Merge=difference {GUID} 5") adds a
// second axis to it; one that cannot be read is ignored. The store reads the file once (ReadAll).
bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup);

// Writes the 50 keys in their order (a button on a hat direction or a zone with ButtonIndex -1, so
// that a reader of that section alone sees a row with no element), then the options, then the
// response section (the shaped parts of shaped axes only), the sources section (hat directions,
// zones, merges) and the devices section anew (what they held before is removed), as
// one write of the store, so that a file holds either the whole new set-up or what it held before.
// False when the write failed.
bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup);

}  // namespace zevra
