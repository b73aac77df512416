// The whole set-up as plain values, and its one file format: the "ZevraMix" section of an INI
// file with 50 keys (the virtual joystick number, every slot's element index and joystick GUID,
// the update interval), the options in a section of their own, "ZevraMix Options", how the axes
// are shaped in "ZevraMix Response", what feeds a row beyond a plain element in "ZevraMix
// Sources", every further virtual joystick's rows in a section of its own ("ZevraMix Joystick 2"
// on), and the identities of the slots' joysticks in "ZevraMix Devices", read and written through
// the settings store.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapping/DeviceIdentities.h"
#include "mapping/MappingTable.h"
#include "mapping/RowTables.h"
#include "mapping/SetupModes.h"
#include "platform/Guid.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr char kSettingsSection[] = "ZevraMix";
inline constexpr char kOptionsSection[] = "ZevraMix Options";
inline constexpr char kDevicesSection[] = "ZevraMix Devices";
inline constexpr char kResponseSection[] = "ZevraMix Response";
inline constexpr char kSourcesSection[] = "ZevraMix Sources";
// "ZevraMix Joystick 2" to "ZevraMix Joystick 16": a further virtual joystick's rows.
inline constexpr char kJoystickSectionFormat[] = "ZevraMix Joystick %d";
// The modes and their changes, and the rows of a mode that differ from its parent's: the first
// joystick's in "ZevraMix Mode 1", a further one's in "ZevraMix Joystick 2 Mode 1".
inline constexpr char kModesSection[] = "ZevraMix Modes";
inline constexpr char kModeSectionFormat[] = "ZevraMix Mode %d";
inline constexpr char kJoystickModeSectionFormat[] = "ZevraMix Joystick %d Mode %d";
inline constexpr int kMaxSetupDevices = kMaxSlotGuids;  // one per distinct controller at most
inline constexpr int32_t kDefaultJoystickNumber = 1;
inline constexpr int32_t kDefaultSetupInterval = 5;
// What a load says of a joystick section it does not take; the rest of the file loads.
inline constexpr char kJoystickNumberProblemFormat[] =
    "[%s] VirtualJoyNumber=%s: virtual joysticks are numbered 1 to 16, so that section is not "
    "loaded.";
inline constexpr char kJoystickTwiceProblemFormat[] =
    "[%s] VirtualJoyNumber=%d: an earlier section feeds virtual joystick %d already, so that "
    "section is not loaded.";

inline constexpr char kBehaviourProblemFormat[] =
    "[%s] %s=%s: a button's behaviour is toggle, pulse MS, flip MS, short MS, long MS (MS from 10 "
    "to 5000) or turbo HZ (HZ from 1 to 30), so that row stays normal.";

inline constexpr char kModeGapProblemFormat[] =
    "[ZevraMix Modes] Mode%d=%s: modes are numbered from 1 to 7 without a gap, so that mode is "
    "left out.";
inline constexpr char kModeNameProblemFormat[] =
    "[ZevraMix Modes] Mode%d=%s: a mode has a name of its own, not Default, of up to 32 "
    "characters and no control character, so it is named Mode %d.";
inline constexpr char kModeParentProblemFormat[] =
    "[ZevraMix Modes] Mode%dParent=%s: a mode falls back to Default (0) or another mode of the "
    "set-up, so mode %d falls back to Default.";
inline constexpr char kModeCircleProblemFormat[] =
    "[ZevraMix Modes] Mode%dParent=%d: the parents of mode %d go round in a circle, so it falls "
    "back to Default.";
inline constexpr char kModeChangeProblemFormat[] =
    "[ZevraMix Modes] Change%d=%s: a change is hold M, switch M, cycle M M ... or back, then a "
    "controller's {GUID} and button N, hat H up|right|down|left or axis A above|below P, so that "
    "change is left out.";
inline constexpr char kModeChangeModeProblemFormat[] =
    "[ZevraMix Modes] Change%d=%s: the set-up has no mode %d, so that change is left out.";

// A further virtual joystick of the set-up and its rows, in Default and in the other modes.
struct FurtherJoystick {
  int32_t virtualJoyNumber = 0;  // 1 to 16
  MappingTable mapping;
  JoystickModeRows modeRows;
};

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
  // The virtual joysticks fed beside the first one, in the set-up's order, each with its rows;
  // none of them has the first one's number or another one's.
  std::vector<FurtherJoystick> further;
  // The modes beside Default, their changes, and the first joystick's rows in each mode (only
  // the rows marked its own count; TakeSetupRows copies the rest from the parents).
  SetupModes modes;
  JoystickModeRows modeRows;
  // The identities of distinct slot GUIDs; entries the file holds for no slot are not read.
  std::array<DeviceEntry, kMaxSetupDevices> devices{};
  int deviceCount = 0;

  SlotRecord& Slot(SlotKind kind, int at) { return mapping.Slot(kind, at); }
  const SlotRecord& Slot(SlotKind kind, int at) const { return mapping.Slot(kind, at); }
};

// Every joystick's rows of a set-up: the first one's, then the further ones'.
ConstRowTables TablesOf(const Setup& setup);

// Reads the set-up from a file. False, with setup untouched, when the file cannot be read or
// holds no section. A missing key takes its default; an element index outside its kind's range
// reads as none; a GUID text is read as far as it has the GUID form. A device entry is read only
// for a slot's GUID and only when it is a whole product GUID, one space and a name (cut to 259
// characters); any other is ignored. A response part ("Axis3Invert", "Axis3Deadzone",
// "Axis3Curve") that cannot be read stays unshaped; its numbers are limited to their ranges. A
// button's source in "ZevraMix Sources" ("Button5=hat 1 up", "Button6=axis 6 above 90") takes
// the place of its ButtonIndex, and an axis's merge ("Axis6Merge=difference {GUID} 5") adds a
// second axis to it; one that cannot be read is ignored. A button's behaviour
// ("Button6Behaviour=flip 100") that cannot be read leaves the row normal, and is said in
// *problems. A further joystick's section whose
// number is not 1 to 16, or names a joystick an earlier section feeds, is not taken: what it
// says of it goes into *problems (when given), and the rest loads. The store reads the file
// once (ReadAll).
bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup,
               std::vector<std::string>* problems = nullptr);

// Writes the 50 keys in their order (a button on a hat direction or a zone with ButtonIndex -1, so
// that a reader of that section alone sees a row with no element), then the options, then the
// response section (the shaped parts of shaped axes only), the sources section (hat directions,
// zones, merges), each further joystick's section (its number, then only the rows that hold
// something: GUID and index, then their response and sources keys) and the devices section anew
// (what they held before is removed); a button's behaviour follows its source in the sources
// section, as one write of the store, so that a file holds either the
// whole new set-up or what it held before. A set-up of one joystick writes no joystick section.
// False when the write failed.
bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup);

}  // namespace zevra
