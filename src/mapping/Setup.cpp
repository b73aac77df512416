#include "mapping/Setup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "mapping/GuidText.h"
#include "mapping/KeySetup.h"
#include "mapping/ModeChangeText.h"
#include "mapping/PlainText.h"

namespace zevra {
namespace {

// A product GUID, a space and a name of up to 259 characters.
constexpr size_t kDeviceValueSize = kGuidTextSize + kSourceNameSize;

void Say(std::vector<std::string>* problems, std::string text) {
  if (problems != nullptr) problems->push_back(std::move(text));
}

std::string JoystickSection(int position) {
  return FormattedText(kJoystickSectionFormat, position);
}

// A mode's section: the first joystick's (position 1) or a further one's.
std::string ModeSection(int position, int32_t mode) {
  return position == 1 ? FormattedText(kModeSectionFormat, mode)
                       : FormattedText(kJoystickModeSectionFormat, position, mode);
}

// Where a joystick's rows are: the first one's in three sections, a further one's or a mode's in
// one.
struct RowSections {
  std::string place;
  std::string response;
  std::string sources;

  explicit RowSections(const std::string& one) : place(one), response(one), sources(one) {}
  RowSections(std::string p, std::string r, std::string s)
      : place(std::move(p)), response(std::move(r)), sources(std::move(s)) {}
  const std::string& Of(RowPart part) const {
    return part == RowPart::Place ? place : part == RowPart::Response ? response : sources;
  }
};
const RowSections& FirstJoystickSections() {
  static const RowSections sections{kSettingsSection, kResponseSection, kSourcesSection};
  return sections;
}

// ----- Reading

void ReadRow(const IniDocument& file, const RowSections& sections, SlotRecord& row,
             std::vector<std::string>* problems) {
  for (const RowKey& key : RowKeys()) {
    if (!key.Of(row.kind)) continue;
    const std::string& section = sections.Of(key.part);
    const std::string name = RowKeyName(row, key);
    const std::optional<std::string> text = file.Get(section, name);
    if (!text || key.read(*text, row) || key.problem == nullptr) continue;
    Say(problems, FormattedText(key.problem, section.c_str(), name.c_str(), text->c_str()));
  }
}

// Every row of one joystick, from wherever its keys are.
void ReadRows(const IniDocument& file, const RowSections& sections, MappingTable& mapping,
              std::vector<std::string>* problems) {
  for (SlotRecord& row : mapping.slots) ReadRow(file, sections, row, problems);
}

// Every row key of the section past the joystick's 8 axes and 16 buttons, said once.
void SayRowsPastLimits(const IniDocument& file, const std::string& section,
                       std::vector<std::string>* problems) {
  for (const IniLine* line : file.KeysOf(section)) {
    const std::optional<RowKeyMatch> match = MatchRowKey(line->name);
    if (!match || ValidSlot(match->kind, match->number)) continue;
    Say(problems, FormattedText(kRowPastLimitProblemFormat, section.c_str(), line->name.c_str(),
                                line->value.c_str()));
  }
}

// A row of a mode's section is the mode's own when any key of it is there.
bool RowInSection(const IniDocument& file, const std::string& section, const SlotRecord& row) {
  if (file.Get(section, EmptyRowKeyName(row))) return true;
  for (const RowKey& key : RowKeys()) {
    if (key.Of(row.kind) && file.Get(section, RowKeyName(row, key))) return true;
  }
  return false;
}

// The rows a mode's section holds, each whole ("Button3=none": empty in that mode).
void ReadModeRows(const IniDocument& file, int position, const SetupModes& modes,
                  JoystickModeRows& modeRows, std::vector<std::string>* problems) {
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::string section = ModeSection(position, mode);
    if (!file.HasSection(section)) continue;
    SayRowsPastLimits(file, section, problems);
    ModeRows& rows = modeRows[mode];
    for (SlotRecord& row : rows.table.slots) {
      if (!RowInSection(file, section, row)) continue;
      rows.own[SlotIdOf(row.kind, row.at)] = true;
      ReadRow(file, RowSections(section), row, problems);
    }
  }
}

// A value of the modes section without the blanks around it.
std::string ModesText(const IniDocument& file, const std::string& key) {
  return WithoutBlanksAround(file.Get(kModesSection, key).value_or(""));
}

std::string ModeKey(int32_t mode) {
  return kModeKey + std::to_string(mode);
}
std::string ModeParentKey(int32_t mode) {
  return ModeKey(mode) + kModeParentKey;
}
std::string ChangeKey(int number) {
  return kModeChangeKey + std::to_string(number);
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

void ReadModeNames(const IniDocument& file, SetupModes& modes, std::vector<std::string>* problems) {
  bool gap = false;
  for (int number = 1; number < kMaxModeCount; ++number) {
    const std::string name = ModesText(file, ModeKey(number));
    if (name.empty()) {
      gap = true;
      continue;
    }
    if (gap) {
      Say(problems, FormattedText(kModeGapProblemFormat, number, name.c_str()));
      continue;
    }
    bool taken =
        name == kDefaultModeName || name.size() > kMaxModeNameLength || HasControlCharacter(name);
    for (const ModeInfo& mode : modes.modes) taken = taken || mode.name == name;
    if (taken) {
      Say(problems, FormattedText(kModeNameProblemFormat, number, name.c_str(), number));
      modes.modes.push_back({"Mode " + std::to_string(number), kDefaultMode});
      continue;
    }
    modes.modes.push_back({name, kDefaultMode});
  }
  // A mode past the seventh is left out however it is numbered; the file keeps it.
  for (const IniLine* line : file.KeysOf(kModesSection)) {
    const std::optional<int> number = NumberedKey(line->name, kModeKey);
    const std::string name = WithoutBlanksAround(line->value);
    if (!number || *number < kMaxModeCount || name.empty()) continue;
    Say(problems, FormattedText(kModeGapProblemFormat, *number, name.c_str()));
  }
}

void ReadModeParents(const IniDocument& file, SetupModes& modes,
                     std::vector<std::string>* problems) {
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::string text = ModesText(file, ModeParentKey(mode));
    if (text.empty()) continue;
    const int32_t parent = ModeNumberOf(text, modes.Count());
    if (parent < 0 || parent == mode) {
      Say(problems, FormattedText(kModeParentProblemFormat, mode, text.c_str(), mode));
      continue;
    }
    modes.modes[static_cast<size_t>(mode - 1)].parent = parent;
  }
  // A circle is broken at its first mode, which then falls back to Default.
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::vector<int32_t> order = ModesParentsFirst(modes);
    if (std::find(order.begin(), order.end(), mode) != order.end()) continue;
    Say(problems, FormattedText(kModeCircleProblemFormat, mode, modes.Parent(mode), mode));
    modes.modes[static_cast<size_t>(mode - 1)].parent = kDefaultMode;
  }
}

void ReadModeChanges(const IniDocument& file, SetupModes& modes,
                     std::vector<std::string>* problems) {
  for (int number = 1; number <= kMaxModeChangeCount; ++number) {
    const std::string text = ModesText(file, ChangeKey(number));
    if (text.empty()) continue;
    ModeChange change;
    SlotRecord& source =
        modes.sources.Slot(SlotKind::Button, static_cast<int>(modes.changes.size()));
    SlotRecord read = source;
    if (!ParseModeChangeText(text.c_str(), change, read)) {
      Say(problems, FormattedText(kModeChangeProblemFormat, number, text.c_str()));
      continue;
    }
    const int32_t unknown = UnknownModeOf(change, modes.Count());
    if (unknown >= 0) {
      Say(problems, FormattedText(kModeChangeModeProblemFormat, number, text.c_str(), unknown));
      continue;
    }
    source = read;
    modes.changes.push_back(change);
  }
  for (const IniLine* line : file.KeysOf(kModesSection)) {
    const std::optional<int> number = NumberedKey(line->name, kModeChangeKey);
    if (!number || *number <= kMaxModeChangeCount || line->value.empty()) continue;
    Say(problems,
        FormattedText(kModeChangePastLimitProblemFormat, line->name.c_str(), line->value.c_str()));
  }
}

void ReadModes(const IniDocument& file, SetupModes& modes, std::vector<std::string>* problems) {
  ReadModeNames(file, modes, problems);
  ReadModeParents(file, modes, problems);
  modes.notice = ModesText(file, kModeNoticeKey) != "0";
  ReadModeChanges(file, modes, problems);
}

void ReadFurtherJoysticks(const IniDocument& file, Setup& setup,
                          std::vector<std::string>* problems) {
  std::vector<int32_t> taken{setup.virtualJoyNumber};
  for (int position = 2; position <= kMaxVirtualJoystickNumber; ++position) {
    const std::string section = JoystickSection(position);
    if (!file.HasSection(section)) continue;
    const std::string text = file.Get(section, kJoystickNumberKey).value_or("");
    const int32_t number = text.empty() ? 0 : ProfileInt(text);
    if (!ValidJoystickNumber(number)) {
      Say(problems, FormattedText(kJoystickNumberProblemFormat, section.c_str(), kJoystickNumberKey,
                                  text.c_str()));
      continue;
    }
    if (std::find(taken.begin(), taken.end(), number) != taken.end()) {
      Say(problems, FormattedText(kJoystickTwiceProblemFormat, section.c_str(), kJoystickNumberKey,
                                  number, number));
      continue;
    }
    taken.push_back(number);
    FurtherJoystick& joystick = setup.further.emplace_back();
    joystick.virtualJoyNumber = number;
    SayRowsPastLimits(file, section, problems);
    ReadRows(file, RowSections(section), joystick.mapping, problems);
    ReadModeRows(file, position, setup.modes, joystick.modeRows, problems);
  }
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

void ReadDevices(const IniDocument& file, Setup& setup) {
  const SlotGuids slotGuids = DistinctSlotGuids(TablesOf(setup));
  for (int g = 0; g < slotGuids.count; ++g) {
    char key[kGuidTextSize];
    GuidToText(slotGuids.guids[g], key);
    const std::string value = file.Get(kDevicesSection, key).value_or("");
    DeviceEntry entry;
    entry.instance = slotGuids.guids[g];
    if (ParseDeviceValue(value.c_str(), entry.identity)) setup.devices[setup.deviceCount++] = entry;
  }
}

// ----- Writing

// The keys a save writes into one section, in order.
using SectionKeys = std::vector<std::pair<std::string, std::string>>;

// Which keys of a section the set-up owns: a save removes those it does not write.
using Owned = bool (*)(const std::string& key);

// A row key of a row the joystick has, whichever part: what a further joystick's section and a
// mode's section own.
bool OwnedRowKey(const std::string& key) {
  const std::optional<RowKeyMatch> match = MatchRowKey(key);
  return match && ValidSlot(match->kind, match->number);
}
bool OwnedRowKeyOf(const std::string& key, RowPart part) {
  const std::optional<RowKeyMatch> match = MatchRowKey(key);
  return match && match->key != nullptr && match->key->part == part &&
         ValidSlot(match->kind, match->number);
}
bool OwnedByPlace(const std::string& key) {
  return EqualNoCase(key, kJoystickNumberKey) || EqualNoCase(key, kUpdateIntervalKey) ||
         OwnedRowKeyOf(key, RowPart::Place);
}
bool OwnedByOptions(const std::string& key) {
  return EqualNoCase(key, kSendOnInputKey) || EqualNoCase(key, kHideControllersKey);
}
bool OwnedByResponse(const std::string& key) {
  return OwnedRowKeyOf(key, RowPart::Response);
}
bool OwnedBySources(const std::string& key) {
  return OwnedRowKeyOf(key, RowPart::Source);
}
bool OwnedByJoystick(const std::string& key) {
  return EqualNoCase(key, kJoystickNumberKey) || OwnedRowKey(key);
}
bool OwnedByModes(const std::string& key) {
  const std::optional<int> mode = NumberedKey(key, kModeKey);
  const std::optional<int> parent = NumberedKey(key, kModeKey, kModeParentKey);
  const std::optional<int> change = NumberedKey(key, kModeChangeKey);
  return (mode && *mode < kMaxModeCount) || (parent && *parent < kMaxModeCount) ||
         (change && *change <= kMaxModeChangeCount) || EqualNoCase(key, kModeNoticeKey);
}
bool OwnedByDevices(const std::string& key) {
  Guid guid;
  return key.size() == kGuidTextSize - 1 && ParseGuidText(key.c_str(), guid);
}

// The section laid out anew at the end of the document: its keys, then the lines it held that
// the set-up does not own. A section with neither goes.
void LayOut(IniDocument& file, const std::string& section, const SectionKeys& keys, Owned owned) {
  std::vector<IniLine> kept = file.LinesOf(section);
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [owned](const IniLine& line) {
                              return line.kind == IniLine::Kind::Key && owned(line.name);
                            }),
             kept.end());
  file.RemoveSection(section);
  for (const auto& [key, value] : keys) file.Set(section, key, value);
  file.AddLines(section, kept);
}

// The keys of one part of a row, in the schema's order.
void AddRowPart(SectionKeys& keys, const SlotRecord& row, RowPart part) {
  for (const RowKey& key : RowKeys()) {
    std::string text;
    if (key.Of(row.kind) && key.part == part && key.write(row, text)) {
      keys.emplace_back(RowKeyName(row, key), text);
    }
  }
}

// A row's controller and element: GUID first in a section of its own (a hat direction or a zone:
// element none), the element first in the first joystick's section, as files have always had
// them.
void AddPlace(SectionKeys& keys, const SlotRecord& row, bool elementFirst) {
  SectionKeys place;
  AddRowPart(place, row, RowPart::Place);
  if (elementFirst) std::reverse(place.begin(), place.end());
  keys.insert(keys.end(), place.begin(), place.end());
}

// A further joystick's section: its number, then the rows that hold something (GUID and index),
// then their shapes and sources.
SectionKeys FurtherJoystickKeys(const FurtherJoystick& joystick) {
  SectionKeys keys{{kJoystickNumberKey, std::to_string(joystick.virtualJoyNumber)}};
  for (const SlotRecord& row : joystick.mapping.slots) {
    if (row.joyGuid.IsZero() && row.element == kNone) continue;
    AddPlace(keys, row, false);
  }
  for (const SlotRecord& row : joystick.mapping.slots) AddRowPart(keys, row, RowPart::Response);
  for (const SlotRecord& row : joystick.mapping.slots) AddRowPart(keys, row, RowPart::Source);
  return keys;
}

// A mode's own rows of one joystick: an empty one as "Axis2=none", another with its GUID and
// index, then their shapes and sources.
SectionKeys ModeRowKeys(const ModeRows& rows) {
  SectionKeys keys;
  const auto own = [&](const SlotRecord& row) { return rows.own[SlotIdOf(row.kind, row.at)]; };
  for (const SlotRecord& row : rows.table.slots) {
    if (!own(row)) continue;
    if (SlotEmpty(row)) {
      keys.emplace_back(EmptyRowKeyName(row), kEmptyRowText);
      continue;
    }
    AddPlace(keys, row, false);
  }
  for (const RowPart part : {RowPart::Response, RowPart::Source}) {
    for (const SlotRecord& row : rows.table.slots) {
      if (own(row) && !SlotEmpty(row)) AddRowPart(keys, row, part);
    }
  }
  return keys;
}

// "[ZevraMix Modes]": each mode's name and parent, then the changes. A set-up without modes
// writes no modes section, unless its notice is off.
SectionKeys ModesKeys(const SetupModes& modes) {
  SectionKeys keys;
  for (int32_t mode = 1; mode < modes.Count() && mode < kMaxModeCount; ++mode) {
    keys.emplace_back(ModeKey(mode), modes.Name(mode));
    keys.emplace_back(ModeParentKey(mode), std::to_string(modes.Parent(mode)));
  }
  if (!modes.notice) keys.emplace_back(kModeNoticeKey, "0");
  int number = 0;
  for (size_t at = 0; at < modes.changes.size() && at < kMaxModeChangeCount; ++at) {
    const std::string text = FormatModeChangeText(
        modes.changes[at], modes.sources.Slot(SlotKind::Button, static_cast<int>(at)));
    if (!text.empty()) keys.emplace_back(ChangeKey(++number), text);
  }
  return keys;
}

// Every mode's rows section: those the set-up writes, in its order, then every other one a file
// may hold, with what it holds that the set-up does not own.
void LayOutModeRows(IniDocument& file, const Setup& setup) {
  const SetupModes& modes = setup.modes;
  std::vector<std::string> written;
  const auto layOutJoystick = [&](int position, const JoystickModeRows& modeRows) {
    if (!modes.Any()) return;
    for (const auto& [mode, rows] : modeRows) {
      if (mode < 1 || mode >= modes.Count() || rows.own.none()) continue;
      const std::string section = ModeSection(position, mode);
      LayOut(file, section, ModeRowKeys(rows), OwnedRowKey);
      written.push_back(section);
    }
  };
  layOutJoystick(1, setup.modeRows);
  int position = 2;
  for (const FurtherJoystick& joystick : setup.further) {
    if (position > kMaxVirtualJoystickNumber) break;
    layOutJoystick(position++, joystick.modeRows);
  }
  for (int at = 1; at <= kMaxVirtualJoystickNumber; ++at) {
    for (int32_t mode = 1; mode < kMaxModeCount; ++mode) {
      const std::string section = ModeSection(at, mode);
      if (std::find(written.begin(), written.end(), section) != written.end()) continue;
      if (file.HasSection(section)) LayOut(file, section, {}, OwnedRowKey);
    }
  }
}

SectionKeys DevicesKeys(const Setup& setup) {
  SectionKeys keys;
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
    keys.emplace_back(key, value);
  }
  return keys;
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
  // The key and mouse rows' sources last: a set-up without them keeps its controllers' order.
  for (const MappingTable& table : setup.keys.sources) tables.push_back(&table);
  for (const auto& [mode, rows] : setup.keyModeRows) {
    for (const MappingTable& table : rows.table.sources) tables.push_back(&table);
  }
  return ConstRowTables(tables);
}

bool ReadSetup(const IniDocument& document, Setup& setup, std::vector<std::string>* problems) {
  if (document.Sections().empty()) return false;
  Setup read;
  const auto number = [&](const char* section, const char* key, int32_t fallback) {
    const std::string text = document.Get(section, key).value_or("");
    return text.empty() ? fallback : ProfileInt(text);
  };
  read.virtualJoyNumber = number(kSettingsSection, kJoystickNumberKey, kDefaultJoystickNumber);
  read.updateIntervalMs = number(kSettingsSection, kUpdateIntervalKey, kDefaultSetupInterval);
  read.sendOnInput = document.Get(kOptionsSection, kSendOnInputKey).value_or("") != "0";
  read.hideControllers = document.Get(kOptionsSection, kHideControllersKey).value_or("") == "1";
  for (const char* section : {kSettingsSection, kResponseSection, kSourcesSection}) {
    SayRowsPastLimits(document, section, problems);
  }
  ReadRows(document, FirstJoystickSections(), read.mapping, problems);
  ReadModes(document, read.modes, problems);
  ReadModeRows(document, 1, read.modes, read.modeRows, problems);
  ReadFurtherJoysticks(document, read, problems);
  ReadKeyRows(document, read.modes, read.keys, read.keyModeRows, problems);
  ReadDevices(document, read);
  setup = std::move(read);
  return true;
}

bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup,
               std::vector<std::string>* problems) {
  IniDocument document;
  if (store.Read(file, document) != SettingsRead::Read) return false;
  return ReadSetup(document, setup, problems);
}

void WriteSetup(const Setup& setup, IniDocument& file) {
  // The first joystick's section and the options where they stand, as they always were.
  file.Set(kSettingsSection, kJoystickNumberKey, std::to_string(setup.virtualJoyNumber));
  SectionKeys place;
  for (const SlotRecord& row : setup.mapping.slots) AddPlace(place, row, true);
  for (const auto& [key, value] : place) file.Set(kSettingsSection, key, value);
  file.Set(kSettingsSection, kUpdateIntervalKey, std::to_string(setup.updateIntervalMs));
  file.Set(kOptionsSection, kSendOnInputKey, setup.sendOnInput ? "1" : "0");
  file.Set(kOptionsSection, kHideControllersKey, setup.hideControllers ? "1" : "0");

  SectionKeys response;
  SectionKeys sources;
  for (const SlotRecord& row : setup.mapping.slots) {
    AddRowPart(response, row, RowPart::Response);
    AddRowPart(sources, row, RowPart::Source);
  }
  LayOut(file, kResponseSection, response, OwnedByResponse);
  LayOut(file, kSourcesSection, sources, OwnedBySources);
  for (int position = 2; position <= kMaxVirtualJoystickNumber; ++position) {
    const size_t at = static_cast<size_t>(position - 2);
    const SectionKeys keys =
        at < setup.further.size() ? FurtherJoystickKeys(setup.further[at]) : SectionKeys{};
    LayOut(file, JoystickSection(position), keys, OwnedByJoystick);
  }
  LayOut(file, kModesSection,
         setup.modes.Any() || !setup.modes.notice ? ModesKeys(setup.modes) : SectionKeys{},
         OwnedByModes);
  LayOutModeRows(file, setup);
  for (const KeySection& section :
       KeySectionsToWrite(file, setup.modes, setup.keys, setup.keyModeRows)) {
    LayOut(file, section.name, section.keys, KeySetupOwnsKey);
  }
  LayOut(file, kDevicesSection, DevicesKeys(setup), OwnedByDevices);
}

bool SetupOwnsKey(const std::string& section, const std::string& key) {
  const std::pair<const char*, Owned> fixed[] = {
      {kSettingsSection, OwnedByPlace},    {kOptionsSection, OwnedByOptions},
      {kResponseSection, OwnedByResponse}, {kSourcesSection, OwnedBySources},
      {kModesSection, OwnedByModes},       {kDevicesSection, OwnedByDevices}};
  for (const auto& [name, owned] : fixed) {
    if (EqualNoCase(section, name)) return owned(key);
  }
  if (IsKeySection(section)) return KeySetupOwnsKey(key);
  for (int position = 1; position <= kMaxVirtualJoystickNumber; ++position) {
    if (position > 1 && EqualNoCase(section, JoystickSection(position))) {
      return OwnedByJoystick(key);
    }
    for (int32_t mode = 1; mode < kMaxModeCount; ++mode) {
      if (EqualNoCase(section, ModeSection(position, mode))) return OwnedRowKey(key);
    }
  }
  return false;
}

bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup) {
  return ChangeSettingsFile(store, file,
                            [&](IniDocument& document) { WriteSetup(setup, document); });
}

}  // namespace zevra
