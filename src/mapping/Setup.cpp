#include "mapping/Setup.h"

#include <cstdio>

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

bool WriteInt(SettingsStorePort& store, const char* key, int32_t value, const char* file) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return store.WriteString(kSettingsSection, key, text, file);
}

bool WriteSlot(SettingsStorePort& store, const char* file, const SlotKindInfo& kind, int slot,
               const SlotSetup& values) {
  bool written =
      WriteInt(store, SlotKey(kind, slot, kind.elementName).text, values.elementIndex, file);
  char text[kGuidTextSize];
  GuidToText(values.joyGuid, text);
  written &= store.WriteString(kSettingsSection, SlotKey(kind, slot, "JoyGUID").text, text, file);
  return written;
}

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
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int slot = 1; slot <= kind.slotCount; ++slot) {
      read.Slot(kind.kind, slot - 1) = ReadSlot(store, file, kind, slot);
    }
  }
  setup = read;
  return true;
}

bool WriteSetup(SettingsStorePort& store, const char* file, const Setup& setup) {
  bool written = WriteInt(store, "VirtualJoyNumber", setup.virtualJoyNumber, file);
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (int slot = 1; slot <= kind.slotCount; ++slot) {
      written &= WriteSlot(store, file, kind, slot, setup.Slot(kind.kind, slot - 1));
    }
  }
  written &= WriteInt(store, "UpdateInterval", setup.updateIntervalMs, file);
  return written;
}

}  // namespace zevra
