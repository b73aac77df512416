#include "mapping/Setup.h"

#include <cstdio>
#include <cstring>

#include "mapping/GuidText.h"

namespace zevra {
namespace {

constexpr uint32_t kSectionNamesSize = 1024;
constexpr uint32_t kGuidBufferSize = 128;

struct KeyName {
  char text[32];
};

// "Axis3AxisIndex", "Button12JoyGUID": the kind's name, the 1-based slot, the field.
KeyName SlotKey(const SlotKindInfo& kind, int slot, const char* field) {
  KeyName key{};
  std::snprintf(key.text, sizeof key.text, "%s%d%s", kind.name, slot, field);
  return key;
}

// The 50 keys and their texts, kept while the one write of them runs.
class SetupEntries {
 public:
  void Add(const char* key, const char* value, const char* section = kSettingsSection) {
    std::snprintf(keys_[count_].text, sizeof keys_[count_].text, "%s", key);
    std::snprintf(values_[count_], sizeof values_[count_], "%s", value);
    entries_[count_] = {section, keys_[count_].text, values_[count_]};
    ++count_;
  }
  void AddInt(const char* key, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Add(key, text);
  }
  bool WriteTo(SettingsStorePort& store, const char* file) const {
    return store.WriteStrings(entries_.data(), count_, file);
  }

 private:
  static constexpr size_t kCount = 2 + 2 * (kAxisSlotCount + kButtonSlotCount) + 1;
  std::array<KeyName, kCount> keys_{};
  char values_[kCount][kGuidTextSize] = {};
  std::array<SettingsEntry, kCount> entries_{};
  size_t count_ = 0;
};

SlotSetup ReadSlot(SettingsStorePort& store, const char* file, const SlotKindInfo& kind, int slot) {
  SlotSetup values;
  const int32_t index =
      store.GetInt(kSettingsSection, SlotKey(kind, slot, kind.elementName).text, kNone, file);
  values.elementIndex = index >= 0 && index < kind.elementCount ? index : kNone;
  char text[kGuidBufferSize] = {};
  store.GetString(kSettingsSection, SlotKey(kind, slot, "JoyGUID").text, kZeroGuidText, text,
                  sizeof text, file);
  text[sizeof text - 1] = '\0';
  values.joyGuid = TextToGuid(text);
  return values;
}

}  // namespace

bool ReadSetup(SettingsStorePort& store, const char* file, Setup& setup) {
  char names[kSectionNamesSize];
  if (store.SectionNames(file, names, sizeof names) == 0) return false;
  Setup read;
  read.virtualJoyNumber =
      store.GetInt(kSettingsSection, "VirtualJoyNumber", kDefaultJoystickNumber, file);
  read.updateIntervalMs =
      store.GetInt(kSettingsSection, "UpdateInterval", kDefaultSetupInterval, file);
  char option[8] = {};
  store.GetString(kOptionsSection, "SendOnInput", "", option, sizeof option, file);
  read.sendOnInput = std::strcmp(option, "0") != 0;
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int slot = 1; slot <= kind.slotCount; ++slot) {
      read.Slot(kind.kind, slot - 1) = ReadSlot(store, file, kind, slot);
    }
  }
  setup = read;
  return true;
}

bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup) {
  SetupEntries entries;
  entries.AddInt("VirtualJoyNumber", setup.virtualJoyNumber);
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int slot = 1; slot <= kind.slotCount; ++slot) {
      const SlotSetup& values = setup.Slot(kind.kind, slot - 1);
      entries.AddInt(SlotKey(kind, slot, kind.elementName).text, values.elementIndex);
      char text[kGuidTextSize];
      GuidToText(values.joyGuid, text);
      entries.Add(SlotKey(kind, slot, "JoyGUID").text, text);
    }
  }
  entries.AddInt("UpdateInterval", setup.updateIntervalMs);
  entries.Add("SendOnInput", setup.sendOnInput ? "1" : "0", kOptionsSection);
  return entries.WriteTo(store, file);
}

}  // namespace zevra
