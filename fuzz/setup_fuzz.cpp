// A settings file of any bytes through the real store and the set-up's reader: every section
// ("ZevraMix", its options, responses, sources and behaviours, further joysticks, modes, key and
// mouse rows and devices). What reads is within its limits; saved and read again it is the same
// set-up (a device name's control characters aside, which a save writes as "?"), and a save over
// the file keeps every line of it the set-up does not own.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "KeptLines.h"
#include "input/AxisResponse.h"
#include "mapping/AxisToolText.h"
#include "mapping/KeyNames.h"
#include "mapping/KeyText.h"
#include "mapping/ModeChangeText.h"
#include "mapping/Setup.h"
#include "platform/portable/IniFileStore.h"

namespace {

using namespace zevra;

void CheckRowLimits(const MappingTable& mapping) {
  for (const SlotRecord& slot : mapping.slots) {
    // An element of its box, or a button's zone, which is then whole.
    const bool zone = slot.kind == SlotKind::Button && slot.element == kZoneChoice;
    FUZZ_CHECK(slot.element >= -1 && (slot.element < slot.Kind().choiceCount || zone));
    // A behaviour read is one that can be fed, or none.
    FUZZ_CHECK(!slot.behaviour.IsSet() || ValidBehaviour(slot.behaviour));
    if (zone) {
      FUZZ_CHECK(slot.zone.IsSet());
      FUZZ_CHECK(slot.zone.levelPercent >= 0 && slot.zone.levelPercent <= 100);
    }
    if (slot.merge.IsSet()) FUZZ_CHECK(!slot.merge.joyGuid.IsZero());
    // The axis tools: what reads is within its limits, each button a source a row can read.
    ForEachToolButton(slot, [](const ToolButton& button) {
      if (button.joyGuid.IsZero()) return;
      FUZZ_CHECK(button.IsSet());
      if (button.element == kZoneChoice) {
        FUZZ_CHECK(button.zone.levelPercent >= 0 && button.zone.levelPercent <= 100);
      }
    });
    if (slot.trim.IsSet()) {
      FUZZ_CHECK(ValidTrimAmounts(slot.trim.stepPercent, slot.trim.ratePercent));
    }
    if (slot.buttons.IsSet()) {
      FUZZ_CHECK(ValidButtonAxisRate(slot.buttons.ratePercent));
      FUZZ_CHECK(static_cast<int>(slot.buttons.start) < kButtonAxisStartCount);
    }
    FUZZ_CHECK(slot.smoothMs == 0 || ValidSmoothMs(slot.smoothMs));
    FUZZ_CHECK(slot.kind == SlotKind::Axis || !slot.HasAxisTools());
    const AxisResponse& response = slot.response;
    FUZZ_CHECK(response.centreDeadzone >= 0 && response.centreDeadzone <= 0.5);
    FUZZ_CHECK(response.endDeadzone >= 0 && response.endDeadzone <= 0.5);
    FUZZ_CHECK(response.curvePointCount == 0 ||
               IsValidCurve(response.curve.data(), response.curvePointCount));
  }
}

// Modes: at most 7 beside Default, each with a name of its own and a parent that leads to Default;
// at most 16 changes, each naming modes the set-up has and a source a change can read.
void CheckModeLimits(const SetupModes& modes, const JoystickModeRows& modeRows) {
  FUZZ_CHECK(modes.Count() >= 1 && modes.Count() <= kMaxModeCount);
  FUZZ_CHECK(ModesParentsFirst(modes).size() == modes.modes.size());
  for (int32_t mode = 1; mode < modes.Count(); ++mode) {
    const std::string name = modes.Name(mode);
    FUZZ_CHECK(!name.empty() && name.size() <= kMaxModeNameLength && name != kDefaultModeName);
  }
  FUZZ_CHECK(modes.changes.size() <= static_cast<size_t>(kMaxModeChangeCount));
  for (size_t at = 0; at < modes.changes.size(); ++at) {
    const ModeChange& change = modes.changes[at];
    FUZZ_CHECK(change.mode >= 0 && change.mode < modes.Count());
    FUZZ_CHECK(change.cycle.size() <= static_cast<size_t>(kMaxModeCount));
    for (const int32_t mode : change.cycle) FUZZ_CHECK(mode >= 0 && mode < modes.Count());
    FUZZ_CHECK(change.kind != ModeChangeKind::Cycle || !change.cycle.empty());
    FUZZ_CHECK(ModeSourceSet(modes.sources.Slot(SlotKind::Button, static_cast<int>(at))));
  }
  for (const auto& [mode, rows] : modeRows) {
    FUZZ_CHECK(mode >= 1 && mode < modes.Count());
    CheckRowLimits(rows.table);
  }
}

// Key and mouse rows: every key one of the table, chords and macros within their sizes, every
// amount within its range, a mouse row's source of the kind its action reads.
void CheckKeyLimits(const KeyRowTable& rows) {
  for (const MappingTable& table : rows.sources) CheckRowLimits(table);
  const auto checkChord = [](const KeyChord& chord) {
    FUZZ_CHECK(chord.count >= 0 && chord.count <= kMaxChordKeys);
    for (int i = 0; i < chord.count; ++i) {
      FUZZ_CHECK(FindKeyCode(chord.keys[i].vk, chord.keys[i].extended) != nullptr);
    }
  };
  for (const KeyRow& row : rows.keys) {
    checkChord(row.sends.chord);
    FUZZ_CHECK(row.sends.macro.size() <= static_cast<size_t>(kMaxMacroSteps));
    for (const MacroStep& step : row.sends.macro) {
      checkChord(step.chord);
      if (step.kind == MacroStepKind::Wait) {
        FUZZ_CHECK(step.ms >= kLeastMacroWaitMs && step.ms <= kMostMacroWaitMs);
      }
    }
    FUZZ_CHECK(row.repeatMs == 0 ||
               (row.repeatMs >= kLeastRepeatMs && row.repeatMs <= kMostRepeatMs));
  }
  for (int m = 0; m < kMaxMouseRows; ++m) {
    const MouseRow& mouse = rows.mice[m];
    if (mouse.action == MouseAction::None) continue;
    FUZZ_CHECK(mouse.action == MouseAction::Button ||
               (mouse.speed >= 1 && mouse.speed <= kMostMouseSpeed));
    FUZZ_CHECK(SlotEmpty(rows.MouseSource(m, !mouse.Moves())));
  }
}

void CheckLimits(const Setup& setup) {
  CheckRowLimits(setup.mapping);
  CheckKeyLimits(setup.keys);
  for (const auto& [mode, rows] : setup.keyModeRows) {
    FUZZ_CHECK(mode >= 1 && mode < setup.modes.Count());
    CheckKeyLimits(rows.table);
  }
  CheckModeLimits(setup.modes, setup.modeRows);
  // Further joysticks: numbered 1 to 16, none twice, none the first one's.
  FUZZ_CHECK(setup.further.size() < static_cast<size_t>(kMaxVirtualJoystickNumber));
  for (size_t j = 0; j < setup.further.size(); ++j) {
    const int32_t number = setup.further[j].virtualJoyNumber;
    FUZZ_CHECK(ValidJoystickNumber(number) && number != setup.virtualJoyNumber);
    for (size_t k = 0; k < j; ++k) FUZZ_CHECK(setup.further[k].virtualJoyNumber != number);
    CheckRowLimits(setup.further[j].mapping);
    CheckModeLimits(setup.modes, setup.further[j].modeRows);
  }
  FUZZ_CHECK(setup.deviceCount >= 0 && setup.deviceCount <= kMaxSetupDevices);
  for (int i = 0; i < setup.deviceCount; ++i) {
    FUZZ_CHECK(strnlen(setup.devices[i].identity.name, kSourceNameSize) < kSourceNameSize);
  }
}

// The name as a save writes it.
std::string SavedName(const char* name) {
  std::string saved = name;
  for (char& c : saved) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return saved;
}

const DeviceEntry* FindDevice(const Setup& setup, const Guid& instance) {
  for (int i = 0; i < setup.deviceCount; ++i) {
    if (setup.devices[i].instance == instance) return &setup.devices[i];
  }
  return nullptr;
}

// Every row read back bound alike, by the one equality of rows the modes use too.
void CheckSameRows(const MappingTable& saved, const MappingTable& read) {
  for (size_t i = 0; i < std::size(saved.slots); ++i) {
    FUZZ_CHECK(SameRow(saved.slots[i], read.slots[i]));
  }
}

// A mode's own rows read back as its own, alike.
void CheckSameModeRows(const JoystickModeRows& saved, const JoystickModeRows& read) {
  for (const auto& [mode, rows] : saved) {
    if (rows.own.none()) continue;
    const auto again = read.find(mode);
    FUZZ_CHECK(again != read.end());
    FUZZ_CHECK(again->second.own == rows.own);
    for (size_t at = 0; at < rows.table.slots.size(); ++at) {
      if (rows.own[at]) {
        FUZZ_CHECK(SameRow(rows.table.slots[at], again->second.table.slots[at]) ||
                   (SlotEmpty(rows.table.slots[at]) && SlotEmpty(again->second.table.slots[at])));
      }
    }
  }
}

// Every key and mouse row read back alike, and a mode's own rows as its own.
void CheckSameKeyRows(const Setup& saved, const Setup& read) {
  for (int r = 0; r < kKeyRowCount; ++r) FUZZ_CHECK(SameKeyRow(saved.keys, read.keys, r));
  for (const auto& [mode, rows] : saved.keyModeRows) {
    const auto again = read.keyModeRows.find(mode);
    FUZZ_CHECK(again != read.keyModeRows.end());
    FUZZ_CHECK(again->second.own == rows.own);
    for (int r = 0; r < kKeyRowCount; ++r) {
      FUZZ_CHECK(SameKeyRow(rows.table, again->second.table, r));
    }
  }
}

void CheckSame(const Setup& saved, const Setup& read) {
  CheckSameKeyRows(saved, read);
  FUZZ_CHECK(read.modes.Count() == saved.modes.Count());
  for (int32_t mode = 1; mode < saved.modes.Count() && mode < read.modes.Count(); ++mode) {
    FUZZ_CHECK(std::string(read.modes.Name(mode)) == saved.modes.Name(mode));
    FUZZ_CHECK(read.modes.Parent(mode) == saved.modes.Parent(mode));
  }
  FUZZ_CHECK(read.modes.changes == saved.modes.changes);
  FUZZ_CHECK(read.modes.notice == saved.modes.notice);
  CheckSameModeRows(saved.modeRows, read.modeRows);
  FUZZ_CHECK(read.virtualJoyNumber == saved.virtualJoyNumber);
  FUZZ_CHECK(read.updateIntervalMs == saved.updateIntervalMs);
  FUZZ_CHECK(read.sendOnInput == saved.sendOnInput);
  CheckSameRows(saved.mapping, read.mapping);
  FUZZ_CHECK(read.further.size() == saved.further.size());
  for (size_t j = 0; j < saved.further.size() && j < read.further.size(); ++j) {
    FUZZ_CHECK(read.further[j].virtualJoyNumber == saved.further[j].virtualJoyNumber);
    CheckSameRows(saved.further[j].mapping, read.further[j].mapping);
    CheckSameModeRows(saved.further[j].modeRows, read.further[j].modeRows);
  }
  FUZZ_CHECK(read.deviceCount == saved.deviceCount);
  for (int i = 0; i < saved.deviceCount; ++i) {
    const DeviceEntry* again = FindDevice(read, saved.devices[i].instance);
    FUZZ_CHECK(again != nullptr);
    FUZZ_CHECK(again->identity.product == saved.devices[i].identity.product);
    FUZZ_CHECK(again->identity.name == SavedName(saved.devices[i].identity.name));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string loaded = FuzzPath("loaded");
  static const std::string saved = FuzzPath("saved");
  WriteBytes(loaded, data, size);
  IniFileStore store;
  Setup first;
  if (!ReadSetup(store, loaded.c_str(), first)) return 0;
  CheckLimits(first);

  std::remove(saved.c_str());
  FUZZ_CHECK(WriteSetup(store, saved.c_str(), first));
  Setup second;
  FUZZ_CHECK(ReadSetup(store, saved.c_str(), second));
  CheckSame(first, second);
  // Saved over a file that holds a set-up already, as a second save does: every line of it the
  // set-up does not own (other programs' sections, comments, unknown keys, lines past the
  // limits) is still there, under its section.
  const LineCounts before = KeptLines(
      IniDocument::FromBytes(std::string(reinterpret_cast<const char*>(data), size)), SetupOwnsKey);
  FUZZ_CHECK(WriteSetup(store, loaded.c_str(), second));
  Setup third;
  FUZZ_CHECK(ReadSetup(store, loaded.c_str(), third));
  CheckSame(second, third);
  IniDocument rewritten;
  FUZZ_CHECK(store.Read(loaded.c_str(), rewritten) == SettingsRead::Read);
  CheckKept(before, KeptLines(rewritten, SetupOwnsKey));
  return 0;
}
