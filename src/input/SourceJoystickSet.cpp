#include "input/SourceJoystickSet.h"

#include <cstring>

#include "platform/WindowMessages.h"

namespace zevra {
namespace {

void ReleaseEntryDevice(SourceJoystick& entry) {
  if (entry.device != nullptr) entry.device->Release();
  entry.device = nullptr;
}

// Copies a listed name into an entry: at most 259 characters, always zero-terminated, and never
// more than the listing's buffer holds.
void CopyName(char (&target)[kSourceNameSize], const JoystickInstance& instance) {
  size_t length = 0;
  if (instance.instanceName != nullptr) {
    while (length < instance.nameCapacity && length < kSourceNameSize - 1 &&
           instance.instanceName[length] != '\0') {
      ++length;
    }
    std::memcpy(target, instance.instanceName, length);
  }
  target[length] = '\0';
}

int ListedJoystick(const JoystickInstance& instance, void* context) {
  return AddSourceJoystick(*static_cast<SourceJoystickSet*>(context), instance);
}

// Shows a set-up failure, then releases what the entry holds; the listing goes on.
int FailSetUp(SourceJoystickSet& set, SourceJoystick& entry, InputDevice* firstDevice,
              const char* text) {
  set.window.ShowMessageBox(text, kErrorCaption, kMbOk);
  if (firstDevice != nullptr) firstDevice->Release();
  ReleaseEntryDevice(entry);
  return kDiEnumContinue;
}

}  // namespace

bool CreateSourceInput(SourceJoystickSet& set) {
  set.SourceInput = nullptr;
  const HResult result = set.directInput.Create(kDirectInputVersion, &set.SourceInput);
  if (!Failed(result)) return true;
  set.window.ShowMessageBox(kCreateInputFailedText, set.applicationName, kMbOk);
  if (set.SourceInput != nullptr) set.SourceInput->Release();
  set.SourceInput = nullptr;
  return false;
}

void CloseSourceInput(SourceJoystickSet& set) {
  for (SourceJoystick& entry : set.table.entries) ReleaseEntryDevice(entry);
  if (set.SourceInput != nullptr) set.SourceInput->Release();
  set.SourceInput = nullptr;
}

void ReleaseSourceJoysticks(SourceJoystickSet& set) {
  for (SourceJoystick& entry : set.table.entries) {
    ReleaseEntryDevice(entry);
    std::memset(entry.name, 0, sizeof entry.name);
    entry.instanceGuid = Guid{};
  }
  set.table.count = 0;
}

bool EnumerateSourceJoysticks(SourceJoystickSet& set) {
  if (set.SourceInput == nullptr) return false;
  return set.SourceInput->EnumJoysticks(&ListedJoystick, &set) == kDiOk;
}

int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance) {
  SourceJoystickTable& table = set.table;
  if (table.count >= kMaxSourceJoysticks) return kDiEnumStop;
  SourceJoystick& entry = table.entries[table.count];
  entry.instanceGuid = instance.instanceGuid;
  CopyName(entry.name, instance);

  InputDevice* firstDevice = nullptr;
  if (set.SourceInput->CreateDevice(instance.instanceGuid, &firstDevice) != kDiOk) {
    return FailSetUp(set, entry, firstDevice, kCreateDeviceFailedText);
  }
  SourceDevice* device = nullptr;
  const HResult queried = firstDevice->QueryDevice2(&device);
  entry.device = device;
  if (Failed(queried)) return FailSetUp(set, entry, firstDevice, kCreateDevice2FailedText);
  firstDevice->Release();

  if (Failed(device->SetCooperativeLevel(kDisclNonExclusive | kDisclBackground))) {
    return FailSetUp(set, entry, nullptr, kCooperationFailedText);
  }
  if (Failed(device->SetJoystickDataFormat())) {
    return FailSetUp(set, entry, nullptr, kDataFormatFailedText);
  }
  if (Failed(device->SetAxisRange(kSourceAxisMinimum, kSourceAxisMaximum))) {
    return FailSetUp(set, entry, nullptr, kAxisRangeFailedText);
  }
  if (Failed(device->Acquire())) return FailSetUp(set, entry, nullptr, kAcquireFailedText);
  ++table.count;
  return kDiEnumContinue;
}

}  // namespace zevra
