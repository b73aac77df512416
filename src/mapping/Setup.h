// The whole set-up as plain values, and its one file format: the first virtual joystick's rows
// in the "ZevraMix" section (the joystick number, every row's element index and controller GUID,
// the update interval), the options in a section of their own, how the axes are shaped and what
// feeds a row beyond a plain element in two more, every further virtual joystick's rows in a
// section of its own, the modes and each mode's rows, and the identities of the rows'
// controllers. Every name of the file is in SetupSchema.h. A set-up owns the keys of its schema
// within their limits; everything else a file holds (other programs' sections, comments, keys a
// newer ZevraMix writes, lines past this one's limits) is kept when the set-up is saved into it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mapping/DeviceIdentities.h"
#include "mapping/KeyRows.h"
#include "mapping/MappingTable.h"
#include "mapping/RowTables.h"
#include "mapping/SetupModes.h"
#include "mapping/SetupSchema.h"
#include "platform/Guid.h"
#include "platform/SettingsStorePort.h"

namespace zevra {

inline constexpr int kMaxSetupDevices = kMaxSlotGuids;  // one per distinct controller at most
inline constexpr int32_t kDefaultJoystickNumber = 1;
inline constexpr int32_t kDefaultSetupInterval = 5;
// What a load says of a joystick section it does not take; the rest of the file loads.
// Their key comes from the schema: "[ZevraMix Joystick 2] <key>=20: ...".
inline constexpr char kJoystickNumberProblemFormat[] =
    "[%s] %s=%s: virtual joysticks are numbered 1 to 16, so that section is not loaded.";
inline constexpr char kJoystickTwiceProblemFormat[] =
    "[%s] %s=%d: an earlier section feeds virtual joystick %d already, so that section is not "
    "loaded.";
// A line past what this ZevraMix takes (a newer one's, or one written by hand); a save keeps it.
inline constexpr char kRowPastLimitProblemFormat[] =
    "[%s] %s=%s: a virtual joystick has 8 axes and 16 buttons, so that line is left out (a save "
    "keeps it).";
inline constexpr char kModeChangePastLimitProblemFormat[] =
    "[ZevraMix Modes] %s=%s: a set-up has up to 16 changes, so that change is left out (a save "
    "keeps it).";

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
  // Sending on input: "0" sends at the interval only; missing or anything else also sends on
  // input.
  bool sendOnInput = true;
  // Hiding the controllers: "1" hides the controllers the slots read from other programs; off
  // else.
  bool hideControllers = false;
  // The virtual joysticks fed beside the first one, in the set-up's order, each with its rows;
  // none of them has the first one's number or another one's.
  std::vector<FurtherJoystick> further;
  // The modes beside Default, their changes, and the first joystick's rows in each mode (only
  // the rows marked its own count; TakeSetupRows copies the rest from the parents).
  SetupModes modes;
  JoystickModeRows modeRows;
  // The key and mouse rows in Default and each mode's own (KeySetup.h); none in a set-up of
  // joystick rows alone, which is written as before.
  KeyRowTable keys;
  KeyModeRowsByMode keyModeRows;
  // The identities of distinct slot GUIDs; entries the file holds for no slot are not read.
  std::array<DeviceEntry, kMaxSetupDevices> devices{};
  int deviceCount = 0;

  SlotRecord& Slot(SlotKind kind, int at) { return mapping.Slot(kind, at); }
  const SlotRecord& Slot(SlotKind kind, int at) const { return mapping.Slot(kind, at); }
};

// Every joystick's rows of a set-up: the first one's, then the further ones'.
ConstRowTables TablesOf(const Setup& setup);

// Reads the set-up from a document. False, with setup untouched, when it holds no section. A
// missing key takes its default; an element index outside its kind's range reads as none; a GUID
// text is read as far as it has the GUID form. A device entry is read only for a row's GUID and
// only when it is a whole product GUID, one space and a name (cut to 259 characters). A response
// part that cannot be read stays unshaped; its numbers are limited to their ranges. A button's
// source ("Button5=hat 1 up", "Button6=axis 6 above 90") takes the place of its element index,
// and an axis's merge adds a second axis to it; one that cannot be read is ignored. A button's
// behaviour that cannot be read leaves the row normal, and is said in *problems, as is a further
// joystick's section whose number is not 1 to 16 or names a joystick an earlier section feeds
// (not taken), and every line past the set-up's limits (a row past 8 axes and 16 buttons, a mode
// past 7, a change past 16); the rest loads.
[[nodiscard]] bool ReadSetup(const IniDocument& document, Setup& setup,
                             std::vector<std::string>* problems = nullptr);
// The same from a file, read once; false too when the file cannot be read.
[[nodiscard]] bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup,
                             std::vector<std::string>* problems = nullptr);

// Sets every key the set-up owns in the document and removes the owned keys it no longer holds,
// keeping every other line. The first joystick's section and the options are changed where they
// stand: the 50 keys in their order (a button on a hat direction or a zone with an element index
// of -1, so that a reader of that section alone sees a row with no element), then the options.
// The other sections are laid out anew at the end, in their order: the response section (the
// shaped parts of shaped axes only), the sources section (hat directions, zones, merges,
// behaviours), each further joystick's section (its number, then only the rows that hold
// something: GUID and index, then their response and sources keys), the modes and their rows, and
// the devices section; each one keeps, after its own keys, the lines it held that the set-up does
// not own. A set-up of one joystick writes no joystick section, one without modes no modes.
void WriteSetup(const Setup& setup, IniDocument& document);
// True when the set-up owns the key in that section (names compared without regard to case): a
// save sets or removes it. Every other line of a file is the file's own and stays.
bool SetupOwnsKey(const std::string& section, const std::string& key);
// The same into a file, as one write, so that a file holds either the whole new set-up or what it
// held before. False when the write failed, or when the file is there but cannot be read.
[[nodiscard]] bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup);

}  // namespace zevra
