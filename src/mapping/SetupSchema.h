// Every name of the set-up file in one place: its sections in the order a save lays them, the
// keys of the options and the modes, and one table of every per-row key (which kinds of row have
// it, which of the first joystick's sections holds it, how it is read into a row and written from
// it). The reader and the writer of the set-up (Setup.cpp) go through this table alone, so that a
// new per-row key is one entry here, its field in SlotRecord and its text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapping/MappingTable.h"

namespace zevra {

// The sections, in the order a save lays them out.
inline constexpr char kSettingsSection[] = "ZevraMix";
inline constexpr char kOptionsSection[] = "ZevraMix Options";
inline constexpr char kResponseSection[] = "ZevraMix Response";
inline constexpr char kSourcesSection[] = "ZevraMix Sources";
// "ZevraMix Joystick 2" to "ZevraMix Joystick 16": a further virtual joystick's rows.
inline constexpr char kJoystickSectionFormat[] = "ZevraMix Joystick %d";
// The modes and their changes, and the rows of a mode that differ from its parent's: the first
// joystick's in "ZevraMix Mode 1", a further one's in "ZevraMix Joystick 2 Mode 1".
inline constexpr char kModesSection[] = "ZevraMix Modes";
inline constexpr char kModeSectionFormat[] = "ZevraMix Mode %d";
inline constexpr char kJoystickModeSectionFormat[] = "ZevraMix Joystick %d Mode %d";
inline constexpr char kDevicesSection[] = "ZevraMix Devices";

// The keys of the first joystick's section and of each further one's beside the rows.
extern const char kJoystickNumberKey[];
extern const char kUpdateIntervalKey[];
// The options section's.
extern const char kSendOnInputKey[];
extern const char kHideControllersKey[];
// The modes section's: "Mode3", "Mode3Parent", "Notice", "Change5".
extern const char kModeKey[];
extern const char kModeParentKey[];
extern const char kModeNoticeKey[];
extern const char kModeChangeKey[];

// Which of the first joystick's sections holds a row key; a further joystick's section and a
// mode's hold all of them.
enum class RowPart {
  Place,     // kSettingsSection: the controller and the element
  Response,  // kResponseSection: how an axis is shaped
  Source,    // kSourcesSection: what feeds a row beyond a plain element, and how it presses
};

// One per-row key: "Axis3" or "Button12", then the suffix.
struct RowKey {
  const char* suffix;
  bool axis;    // axis rows have it
  bool button;  // button rows have it
  RowPart part;
  // Reads the value into the row; false when it cannot be read (the row keeps what it had).
  bool (*read)(const std::string& text, SlotRecord& row);
  // The value the row writes; false when the row writes no such key.
  bool (*write)(const SlotRecord& row, std::string& text);
  // Said of a value that cannot be read ("[section] key=value: ..."); null when such a value is
  // taken as the key's default without a word, as files have always been read.
  const char* problem;

  bool Of(SlotKind kind) const { return kind == SlotKind::Axis ? axis : button; }
};

// Every per-row key, in the order a row's keys are read and, part by part, written.
const std::vector<RowKey>& RowKeys();
// The key of a row: its kind, its number, then the suffix (Axis3 and AxisIndex, Button12 and
// JoyGUID).
std::string RowKeyName(const SlotRecord& row, const RowKey& key);
// A row of a mode that is empty there: "Axis2=none".
extern const char kEmptyRowText[];
std::string EmptyRowKeyName(const SlotRecord& row);

// A key name read as a row key: its kind, its number as written (1 for "Axis1"; beyond the kind's
// rows for one past them) and its entry; `key` is null for "Axis2" alone, the form of an empty
// mode row and of a button's source. Nothing when the name is no row key at all.
struct RowKeyMatch {
  SlotKind kind = SlotKind::Axis;
  int number = 0;
  const RowKey* key = nullptr;
};
std::optional<RowKeyMatch> MatchRowKey(const std::string& name);

// A numbered key of the modes section ("Change17"): its number, or nothing for another name.
std::optional<int> NumberedKey(const std::string& name, const char* prefix,
                               const char* suffix = "");

}  // namespace zevra
