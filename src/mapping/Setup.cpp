#include "mapping/Setup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/ModeChangeText.h"
#include "mapping/PlainText.h"
#include "mapping/ResponseText.h"
#include "mapping/SourceText.h"

namespace zevra {
namespace {

constexpr uint32_t kSectionNamesSize = 1024;
// Every section name of a file, for finding the joysticks' sections among them.
constexpr size_t kAllSectionNamesSize = size_t{64} * 1024;
constexpr uint32_t kGuidBufferSize = 128;
// A product GUID, a space and a name of up to 259 characters; longer lines are cut on reading.
constexpr size_t kDeviceValueSize = kGuidTextSize + kSourceNameSize;
constexpr uint32_t kCurveReadSize = 1024;
constexpr uint32_t kDeviceReadSize = 512;

struct KeyName {
  char text[kGuidTextSize + 1];  // the longest: a GUID in the devices section
};

// "Axis3AxisIndex", "Button12JoyGUID": the kind's name, the 1-based slot, the field.
KeyName SlotKey(const SlotKindInfo& kind, int slot, const char* field) {
  KeyName key{};
  std::snprintf(key.text, sizeof key.text, "%s%d%s", kind.name, slot, field);
  return key;
}

// Every key of a set-up and its text, kept while the one write of them runs. A deque keeps each
// text where it was put, so the entries can point into them.
class SetupEntries {
 public:
  void Add(const char* key, const char* value, const char* section = kSettingsSection) {
    texts_.emplace_back(section);
    const std::string& sectionText = texts_.back();
    texts_.emplace_back(key);
    const std::string& keyText = texts_.back();
    texts_.emplace_back(value);
    entries_.push_back({sectionText.c_str(), keyText.c_str(), texts_.back().c_str()});
  }
  void RemoveSection(const char* section) {
    texts_.emplace_back(section);
    entries_.push_back({texts_.back().c_str(), nullptr, nullptr});
  }
  void AddInt(const char* key, int32_t value, const char* section = kSettingsSection) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Add(key, text, section);
  }
  bool WriteTo(SettingsStorePort& store, const char* file) const {
    return store.WriteStrings(entries_.data(), entries_.size(), file);
  }

 private:
  std::deque<std::string> texts_;
  std::vector<SettingsEntry> entries_;
};

// Where a joystick's rows are: the first one's in three sections, a further one's in one.
struct RowSections {
  const char* rows;
  const char* response;
  const char* sources;
};
constexpr RowSections kFirstJoystickSections{kSettingsSection, kResponseSection, kSourcesSection};

struct SectionName {
  char text[48];  // the longest: "ZevraMix Joystick 16 Mode 7"
};
SectionName JoystickSection(int position) {
  SectionName name{};
  std::snprintf(name.text, sizeof name.text, kJoystickSectionFormat, position);
  return name;
}

void ReadSlot(const SettingsView& file, const char* section, SlotRecord& slot) {
  const SlotKindInfo& kind = slot.Kind();
  const int32_t index =
      file.GetInt(section, SlotKey(kind, slot.Number(), kind.elementName).text, kNone);
  slot.element = index >= 0 && index < kind.elementCount ? index : kNone;
  char text[kGuidBufferSize] = {};
  file.GetString(section, SlotKey(kind, slot.Number(), "JoyGUID").text, kZeroGuidText, text,
                 sizeof text);
  text[sizeof text - 1] = '\0';
  slot.joyGuid = TextToGuid(text);
}

// The length of a name cut to `length` bytes without the broken character at its end, when the
// name is UTF-8 text (a file saved as UTF-16 or UTF-8 reads as UTF-8) and the cut fell inside a
// character: that part could not be saved into such a file again, so the name would not read back
// as itself. A name in a code page's bytes, which is not UTF-8, keeps its length.
size_t WithoutBrokenUtf8Tail(const char* name, size_t length) {
  size_t at = 0;
  while (at < length) {
    const auto lead = static_cast<unsigned char>(name[at]);
    const size_t size = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
    if (size == 0) return length;
    for (size_t i = 1; i < size; ++i) {
      if (at + i >= length) return at;  // the cut fell inside this character
      if ((static_cast<unsigned char>(name[at + i]) & 0xC0) != 0x80) return length;
    }
    at += size;
  }
  return length;
}

// "{product GUID} name": false unless the GUID is whole and a name follows one space.
bool ParseDeviceValue(const char* text, DeviceIdentity& identity) {
  Guid product;
  if (!ParseGuidText(text, product) || text[kGuidTextSize - 1] != ' ') return false;
  const char* name = text + kGuidTextSize;
  if (*name == '\0') return false;
  identity.product = product;
  size_t length = std::strlen(name);
  // Cut to the longest name, here or by the store's buffer.
  if (length >= sizeof identity.name - 1) {
    length = WithoutBrokenUtf8Tail(name, sizeof identity.name - 1);
  }
  std::memcpy(identity.name, name, length);
  identity.name[length] = '\0';
  return true;
}

// "Axis3Invert", "Axis3Deadzone", "Axis3Curve": each part of an axis's response on its own.
void ReadResponse(const SettingsView& file, const char* section, SlotRecord& slot) {
  AxisResponse& response = slot.response;
  char text[kCurveReadSize] = {};
  file.GetString(section, SlotKey(slot.Kind(), slot.Number(), "Invert").text, "", text,
                 sizeof text);
  text[sizeof text - 1] = '\0';
  response.invert = std::strcmp(text, "1") == 0;
  file.GetString(section, SlotKey(slot.Kind(), slot.Number(), "Deadzone").text, "", text,
                 sizeof text);
  text[sizeof text - 1] = '\0';
  ParseDeadzoneText(text, response.centreDeadzone, response.endDeadzone);
  file.GetString(section, SlotKey(slot.Kind(), slot.Number(), "Curve").text, "", text, sizeof text);
  text[sizeof text - 1] = '\0';
  ParseCurveText(text, response);
}

void AddResponse(SetupEntries& entries, const char* section, const SlotRecord& slot) {
  const AxisResponse& response = slot.response;
  if (!response.IsShaped()) return;
  if (response.invert) {
    entries.Add(SlotKey(slot.Kind(), slot.Number(), "Invert").text, "1", section);
  }
  if (response.HasDeadzone()) {
    char text[kDeadzoneTextSize];
    FormatDeadzoneText(response.centreDeadzone, response.endDeadzone, text, sizeof text);
    entries.Add(SlotKey(slot.Kind(), slot.Number(), "Deadzone").text, text, section);
  }
  if (response.HasCurve()) {
    char text[kCurveTextSize];
    FormatCurveText(response, text, sizeof text);
    entries.Add(SlotKey(slot.Kind(), slot.Number(), "Curve").text, text, section);
  }
}

// "Button5=hat 1 up" or "Button6=axis 6 above 90": the button reads that instead of its
// ButtonIndex.
void ReadButtonSource(const SettingsView& file, const char* section, SlotRecord& slot) {
  char text[kSourceTextSize] = {};
  file.GetString(section, SlotKey(slot.Kind(), slot.Number(), "").text, "", text, sizeof text);
  text[sizeof text - 1] = '\0';
  if (ParseZoneSourceText(text, slot.zone)) {
    slot.element = kZoneChoice;
    return;
  }
  ParseButtonSourceText(text, slot.element);
}

// "Axis6Merge=difference {GUID} 5".
void ReadAxisMerge(const SettingsView& file, const char* section, SlotRecord& slot) {
  char text[kSourceTextSize] = {};
  file.GetString(section, SlotKey(slot.Kind(), slot.Number(), "Merge").text, "", text, sizeof text);
  text[sizeof text - 1] = '\0';
  ParseMergeText(text, slot.merge);
}

// "Button6Behaviour=flip 100"; one that cannot be read is said, and the row stays normal.
void ReadBehaviour(const SettingsView& file, const char* section, SlotRecord& slot,
                   std::vector<std::string>* problems) {
  const KeyName key = SlotKey(slot.Kind(), slot.Number(), "Behaviour");
  char text[kSourceTextSize] = {};
  file.GetString(section, key.text, "", text, sizeof text);
  text[sizeof text - 1] = '\0';
  if (text[0] == '\0' || ParseBehaviourText(text, slot.behaviour)) return;
  if (problems == nullptr) return;
  char problem[kSourceTextSize + 256];
  std::snprintf(problem, sizeof problem, kBehaviourProblemFormat, section, key.text, text);
  problems->push_back(problem);
}

void AddSources(SetupEntries& entries, const char* section, const SlotRecord& slot) {
  char text[kSourceTextSize];
  if (slot.kind == SlotKind::Axis) {
    if (FormatMergeText(slot.merge, text, sizeof text)) {
      entries.Add(SlotKey(slot.Kind(), slot.Number(), "Merge").text, text, section);
    }
    return;
  }
  const bool written = slot.element == kZoneChoice
                           ? FormatZoneSourceText(slot.zone, text, sizeof text)
                           : FormatButtonSourceText(slot.element, text, sizeof text);
  if (written) entries.Add(SlotKey(slot.Kind(), slot.Number(), "").text, text, section);
  if (FormatBehaviourText(slot.behaviour, text, sizeof text)) {
    entries.Add(SlotKey(slot.Kind(), slot.Number(), "Behaviour").text, text, section);
  }
}

// Every row of one joystick, from wherever its keys are.
void ReadRows(const SettingsView& file, const RowSections& sections, MappingTable& mapping,
              std::vector<std::string>* problems) {
  for (SlotRecord& slot : mapping.slots) ReadSlot(file, sections.rows, slot);
  for (int at = 0; at < kAxisSlotCount; ++at) {
    ReadResponse(file, sections.response, mapping.Slot(SlotKind::Axis, at));
    ReadAxisMerge(file, sections.sources, mapping.Slot(SlotKind::Axis, at));
  }
  for (int at = 0; at < kButtonSlotCount; ++at) {
    ReadButtonSource(file, sections.sources, mapping.Slot(SlotKind::Button, at));
    ReadBehaviour(file, sections.sources, mapping.Slot(SlotKind::Button, at), problems);
  }
}

// "[ZevraMix Joystick 2]" on: each one present whose number is 1 to 16 and not taken already.
// True when the file holds this section (names compared without regard to case).
bool HasSection(const std::vector<char>& names, const char* section) {
  for (size_t at = 0; at < names.size() && names[at] != '\0';) {
    const char* name = &names[at];
    const size_t length = std::strlen(name);
    if (length == std::strlen(section) &&
        std::equal(name, name + length, section, [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return true;
    }
    at += length + 1;
  }
  return false;
}

// A mode's section: the first joystick's (position 1) or a further one's.
SectionName ModeSection(int position, int32_t mode) {
  SectionName name{};
  if (position == 1) {
    std::snprintf(name.text, sizeof name.text, kModeSectionFormat, mode);
  } else {
    std::snprintf(name.text, sizeof name.text, kJoystickModeSectionFormat, position, mode);
  }
  return name;
}

// A row of a mode's section is the mode's own when any key of it is there.
bool RowInSection(const SettingsView& file, const char* section, const SlotRecord& slot) {
  static constexpr const char* kAxisFields[] = {"JoyGUID",  "AxisIndex", "",     "Invert",
                                                "Deadzone", "Curve",     "Merge"};
  static constexpr const char* kButtonFields[] = {"JoyGUID", "ButtonIndex", "", "Behaviour"};
  static constexpr char kAbsent[] = "\x7f";
  const bool axis = slot.kind == SlotKind::Axis;
  const char* const* fields = axis ? kAxisFields : kButtonFields;
  const size_t count = axis ? std::size(kAxisFields) : std::size(kButtonFields);
  for (size_t at = 0; at < count; ++at) {
    char text[8] = {};
    file.GetString(section, SlotKey(slot.Kind(), slot.Number(), fields[at]).text, kAbsent, text,
                   sizeof text);
    if (std::strcmp(text, kAbsent) != 0) return true;
  }
  return false;
}

// The rows a mode's section holds, each whole ("Button3=none": empty in that mode).
void ReadModeRows(const SettingsView& file, const std::vector<char>& names, int position,
                  const SetupModes& modes, JoystickModeRows& modeRows,
                  std::vector<std::string>* problems) {
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const SectionName section = ModeSection(position, mode);
    if (!HasSection(names, section.text)) continue;
    ModeRows& rows = modeRows[mode];
    for (SlotRecord& slot : rows.table.slots) {
      if (!RowInSection(file, section.text, slot)) continue;
      rows.own[SlotIdOf(slot.kind, slot.at)] = true;
      ReadSlot(file, section.text, slot);
      if (slot.kind == SlotKind::Axis) {
        ReadResponse(file, section.text, slot);
        ReadAxisMerge(file, section.text, slot);
      } else {
        ReadButtonSource(file, section.text, slot);
        ReadBehaviour(file, section.text, slot, problems);
      }
    }
  }
}

std::vector<char> AllSectionNames(const SettingsView& file) {
  std::vector<char> names(kAllSectionNamesSize, '\0');
  file.SectionNames(names.data(), static_cast<uint32_t>(names.size()));
  names.back() = '\0';
  return names;
}

void SayProblem(std::vector<std::string>* problems, const char* text) {
  if (problems != nullptr) problems->emplace_back(text);
}

// A value of the modes section without the blanks around it.
std::string ModesText(const SettingsView& file, const std::string& key) {
  char text[kSourceTextSize * 2] = {};
  file.GetString(kModesSection, key.c_str(), "", text, sizeof text);
  text[sizeof text - 1] = '\0';
  return WithoutBlanksAround(text);
}

// A mode number the set-up has, or -1.
int32_t ModeNumberOf(const std::string& text, int32_t count) {
  int32_t mode = -1;
  return ParseModeNumber(text, mode) && mode < count ? mode : -1;
}

// The first mode a change names that the set-up does not have, or -1.
int32_t UnknownModeOf(const ModeChange& change, int32_t count) {
  if (change.kind == ModeChangeKind::Hold || change.kind == ModeChangeKind::Switch) {
    return change.mode < count ? -1 : change.mode;
  }
  for (const int32_t mode : change.cycle) {
    if (mode >= count) return mode;
  }
  return -1;
}

void ReadModes(const SettingsView& file, SetupModes& modes, std::vector<std::string>* problems) {
  char problem[kSourceTextSize * 2 + 256];
  bool gap = false;
  for (int number = 1; number <= kMaxModeCount; ++number) {
    const std::string name = ModesText(file, "Mode" + std::to_string(number));
    if (name.empty()) {
      gap = true;
      continue;
    }
    if (gap || number == kMaxModeCount) {
      std::snprintf(problem, sizeof problem, kModeGapProblemFormat, number, name.c_str());
      SayProblem(problems, problem);
      continue;
    }
    bool taken =
        name == kDefaultModeName || name.size() > kMaxModeNameLength || HasControlCharacter(name);
    for (const ModeInfo& mode : modes.modes) taken = taken || mode.name == name;
    if (taken) {
      std::snprintf(problem, sizeof problem, kModeNameProblemFormat, number, name.c_str(), number);
      SayProblem(problems, problem);
      modes.modes.push_back({"Mode " + std::to_string(number), kDefaultMode});
      continue;
    }
    modes.modes.push_back({name, kDefaultMode});
  }
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::string key = "Mode" + std::to_string(mode) + "Parent";
    const std::string text = ModesText(file, key);
    if (text.empty()) continue;
    const int32_t parent = ModeNumberOf(text, modes.Count());
    if (parent < 0 || parent == mode) {
      std::snprintf(problem, sizeof problem, kModeParentProblemFormat, mode, text.c_str(), mode);
      SayProblem(problems, problem);
      continue;
    }
    modes.modes[static_cast<size_t>(mode - 1)].parent = parent;
  }
  // A circle is broken at its first mode, which then falls back to Default.
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::vector<int32_t> order = ModesParentsFirst(modes);
    if (std::find(order.begin(), order.end(), mode) != order.end()) continue;
    std::snprintf(problem, sizeof problem, kModeCircleProblemFormat, mode, modes.Parent(mode),
                  mode);
    SayProblem(problems, problem);
    modes.modes[static_cast<size_t>(mode - 1)].parent = kDefaultMode;
  }
  modes.notice = ModesText(file, "Notice") != "0";
  for (int number = 1; number <= kMaxModeChangeCount; ++number) {
    const std::string text = ModesText(file, "Change" + std::to_string(number));
    if (text.empty()) continue;
    ModeChange change;
    SlotRecord& source =
        modes.sources.Slot(SlotKind::Button, static_cast<int>(modes.changes.size()));
    SlotRecord read = source;
    if (!ParseModeChangeText(text.c_str(), change, read)) {
      std::snprintf(problem, sizeof problem, kModeChangeProblemFormat, number, text.c_str());
      SayProblem(problems, problem);
      continue;
    }
    const int32_t unknown = UnknownModeOf(change, modes.Count());
    if (unknown >= 0) {
      std::snprintf(problem, sizeof problem, kModeChangeModeProblemFormat, number, text.c_str(),
                    unknown);
      SayProblem(problems, problem);
      continue;
    }
    source = read;
    modes.changes.push_back(change);
  }
}

void ReadFurtherJoysticks(const SettingsView& file, const std::vector<char>& names, Setup& setup,
                          std::vector<std::string>* problems) {
  std::vector<int32_t> taken{setup.virtualJoyNumber};
  for (int position = 2; position <= kMaxVirtualJoystickNumber; ++position) {
    const SectionName section = JoystickSection(position);
    if (!HasSection(names, section.text)) continue;
    char text[32] = {};
    file.GetString(section.text, "VirtualJoyNumber", "", text, sizeof text);
    text[sizeof text - 1] = '\0';
    const int32_t number = file.GetInt(section.text, "VirtualJoyNumber", 0);
    char problem[256];
    if (!ValidJoystickNumber(number)) {
      std::snprintf(problem, sizeof problem, kJoystickNumberProblemFormat, section.text, text);
      if (problems != nullptr) problems->push_back(problem);
      continue;
    }
    if (std::find(taken.begin(), taken.end(), number) != taken.end()) {
      std::snprintf(problem, sizeof problem, kJoystickTwiceProblemFormat, section.text, number,
                    number);
      if (problems != nullptr) problems->push_back(problem);
      continue;
    }
    taken.push_back(number);
    FurtherJoystick& joystick = setup.further.emplace_back();
    joystick.virtualJoyNumber = number;
    ReadRows(file, RowSections{section.text, section.text, section.text}, joystick.mapping,
             problems);
    ReadModeRows(file, names, position, setup.modes, joystick.modeRows, problems);
  }
}

// A further joystick's section: its number, then the rows that hold something (GUID and index),
// then their shapes and sources.
// A row's GUID and index in a section of its own (a hat direction or a zone: index none).
void AddRowKeys(SetupEntries& entries, const char* section, const SlotRecord& slot) {
  const SlotKindInfo& kind = slot.Kind();
  char text[kGuidTextSize];
  GuidToText(slot.joyGuid, text);
  entries.Add(SlotKey(kind, slot.Number(), "JoyGUID").text, text, section);
  const bool named = slot.element >= 0 && slot.element < kind.elementCount;
  entries.AddInt(SlotKey(kind, slot.Number(), kind.elementName).text, named ? slot.element : kNone,
                 section);
}

void AddFurtherJoystick(SetupEntries& entries, const char* section,
                        const FurtherJoystick& joystick) {
  entries.AddInt("VirtualJoyNumber", joystick.virtualJoyNumber, section);
  for (const SlotRecord& slot : joystick.mapping.slots) {
    if (slot.joyGuid.IsZero() && slot.element == kNone) continue;
    AddRowKeys(entries, section, slot);
  }
  for (int at = 0; at < kAxisSlotCount; ++at) {
    AddResponse(entries, section, joystick.mapping.Slot(SlotKind::Axis, at));
  }
  for (const SlotRecord& slot : joystick.mapping.slots) AddSources(entries, section, slot);
}

// A mode's own rows of one joystick: an empty one as "Axis2=none", another with its GUID and
// index, then their shapes and sources.
void AddModeRows(SetupEntries& entries, const char* section, const ModeRows& rows) {
  for (const SlotRecord& slot : rows.table.slots) {
    if (!rows.own[SlotIdOf(slot.kind, slot.at)]) continue;
    if (SlotEmpty(slot)) {
      entries.Add(SlotKey(slot.Kind(), slot.Number(), "").text, "none", section);
      continue;
    }
    AddRowKeys(entries, section, slot);
  }
  for (int at = 0; at < kAxisSlotCount; ++at) {
    if (rows.own[SlotIdOf(SlotKind::Axis, at)]) {
      AddResponse(entries, section, rows.table.Slot(SlotKind::Axis, at));
    }
  }
  for (const SlotRecord& slot : rows.table.slots) {
    if (rows.own[SlotIdOf(slot.kind, slot.at)]) AddSources(entries, section, slot);
  }
}

void AddJoystickModes(SetupEntries& entries, int position, const SetupModes& modes,
                      const JoystickModeRows& modeRows) {
  for (const auto& [mode, rows] : modeRows) {
    if (mode < 1 || mode >= modes.Count() || rows.own.none()) continue;
    AddModeRows(entries, ModeSection(position, mode).text, rows);
  }
}

// "[ZevraMix Modes]": each mode's name and parent, then the changes; every mode section a file
// may hold goes first, so that a set-up without modes writes none.
void AddModes(SetupEntries& entries, const Setup& setup) {
  entries.RemoveSection(kModesSection);
  for (int position = 1; position <= kMaxVirtualJoystickNumber; ++position) {
    for (int32_t mode = 1; mode < kMaxModeCount; ++mode) {
      entries.RemoveSection(ModeSection(position, mode).text);
    }
  }
  const SetupModes& modes = setup.modes;
  if (!modes.Any()) return;
  for (int32_t mode = 1; mode < modes.Count() && mode < kMaxModeCount; ++mode) {
    const std::string key = "Mode" + std::to_string(mode);
    entries.Add(key.c_str(), modes.Name(mode), kModesSection);
    entries.AddInt((key + "Parent").c_str(), modes.Parent(mode), kModesSection);
  }
  if (!modes.notice) entries.Add("Notice", "0", kModesSection);
  int number = 0;
  for (size_t at = 0; at < modes.changes.size() && at < kMaxModeChangeCount; ++at) {
    const std::string text = FormatModeChangeText(
        modes.changes[at], modes.sources.Slot(SlotKind::Button, static_cast<int>(at)));
    if (text.empty()) continue;
    entries.Add(("Change" + std::to_string(++number)).c_str(), text.c_str(), kModesSection);
  }
  AddJoystickModes(entries, 1, modes, setup.modeRows);
  int position = 2;
  for (const FurtherJoystick& joystick : setup.further) {
    if (position > kMaxVirtualJoystickNumber) break;
    AddJoystickModes(entries, position++, modes, joystick.modeRows);
  }
}

void ReadDevices(const SettingsView& file, Setup& setup) {
  const SlotGuids slotGuids = DistinctSlotGuids(TablesOf(setup));
  for (int g = 0; g < slotGuids.count; ++g) {
    char key[kGuidTextSize];
    GuidToText(slotGuids.guids[g], key);
    char value[kDeviceReadSize] = {};
    file.GetString(kDevicesSection, key, "", value, sizeof value);
    value[sizeof value - 1] = '\0';
    DeviceEntry entry;
    entry.instance = slotGuids.guids[g];
    if (ParseDeviceValue(value, entry.identity)) setup.devices[setup.deviceCount++] = entry;
  }
}

}  // namespace

ConstRowTables TablesOf(const Setup& setup) {
  std::vector<const MappingTable*> tables{&setup.mapping};
  for (const FurtherJoystick& joystick : setup.further) tables.push_back(&joystick.mapping);
  // The modes' own rows and the changes' sources after every joystick's: a set-up without modes
  // keeps its controllers' order.
  for (const auto& [mode, rows] : setup.modeRows) tables.push_back(&rows.table);
  for (const FurtherJoystick& joystick : setup.further) {
    for (const auto& [mode, rows] : joystick.modeRows) tables.push_back(&rows.table);
  }
  tables.push_back(&setup.modes.sources);
  return ConstRowTables(tables);
}

bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup,
               std::vector<std::string>* problems) {
  // One read of the file for its hundred-odd keys.
  const std::unique_ptr<const SettingsView> view = store.ReadAll(file);
  char names[kSectionNamesSize];
  if (view->SectionNames(names, sizeof names) == 0) return false;
  Setup read;
  read.virtualJoyNumber =
      view->GetInt(kSettingsSection, "VirtualJoyNumber", kDefaultJoystickNumber);
  read.updateIntervalMs = view->GetInt(kSettingsSection, "UpdateInterval", kDefaultSetupInterval);
  char option[8] = {};
  view->GetString(kOptionsSection, "SendOnInput", "", option, sizeof option);
  read.sendOnInput = std::strcmp(option, "0") != 0;
  view->GetString(kOptionsSection, "HideControllers", "", option, sizeof option);
  read.hideControllers = std::strcmp(option, "1") == 0;
  ReadRows(*view, kFirstJoystickSections, read.mapping, problems);
  const std::vector<char> allNames = AllSectionNames(*view);
  ReadModes(*view, read.modes, problems);
  ReadModeRows(*view, allNames, 1, read.modes, read.modeRows, problems);
  ReadFurtherJoysticks(*view, allNames, read, problems);
  ReadDevices(*view, read);
  setup = std::move(read);
  return true;
}

bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup) {
  SetupEntries entries;
  entries.AddInt("VirtualJoyNumber", setup.virtualJoyNumber);
  for (const SlotRecord& slot : setup.mapping.slots) {
    const SlotKindInfo& kind = slot.Kind();
    // Only the elements the key names; a hat direction is written in the sources section.
    const bool named = slot.element >= 0 && slot.element < kind.elementCount;
    entries.AddInt(SlotKey(kind, slot.Number(), kind.elementName).text,
                   named ? slot.element : kNone);
    char text[kGuidTextSize];
    GuidToText(slot.joyGuid, text);
    entries.Add(SlotKey(kind, slot.Number(), "JoyGUID").text, text);
  }
  entries.AddInt("UpdateInterval", setup.updateIntervalMs);
  entries.Add("SendOnInput", setup.sendOnInput ? "1" : "0", kOptionsSection);
  entries.Add("HideControllers", setup.hideControllers ? "1" : "0", kOptionsSection);
  entries.RemoveSection(kResponseSection);
  for (int at = 0; at < kAxisSlotCount; ++at) {
    AddResponse(entries, kResponseSection, setup.mapping.Slot(SlotKind::Axis, at));
  }
  entries.RemoveSection(kSourcesSection);
  for (const SlotRecord& slot : setup.mapping.slots) AddSources(entries, kSourcesSection, slot);
  // Every joystick section a file may hold goes; a set-up of one writes none back.
  for (int position = 2; position <= kMaxVirtualJoystickNumber; ++position) {
    entries.RemoveSection(JoystickSection(position).text);
  }
  int position = 2;
  for (const FurtherJoystick& joystick : setup.further) {
    if (position > kMaxVirtualJoystickNumber) break;
    AddFurtherJoystick(entries, JoystickSection(position++).text, joystick);
  }
  AddModes(entries, setup);
  entries.RemoveSection(kDevicesSection);
  for (int i = 0; i < setup.deviceCount && i < kMaxSetupDevices; ++i) {
    const DeviceEntry& device = setup.devices[i];
    char key[kGuidTextSize];
    GuidToText(device.instance, key);
    char product[kGuidTextSize];
    GuidToText(device.identity.product, product);
    char value[kDeviceValueSize];
    std::snprintf(value, sizeof value, "%s %s", product, device.identity.name);
    // A line ending or other control character in a name must not start a line of its own.
    for (char& c : value) {
      if (c != '\0' && static_cast<unsigned char>(c) < 0x20) c = '?';
    }
    entries.Add(key, value, kDevicesSection);
  }
  return entries.WriteTo(store, file);
}

}  // namespace zevra
