#include "input/SourceJoystickSet.h"

#include <cstring>

namespace zevra {

void CopyListedName(char (&target)[kSourceNameSize], const JoystickInstance& instance) {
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

namespace {

// Lets go of an entry's device, and of its input event with it.
void ReleaseEntryDevice(SourceJoystick& entry) {
  entry.device.reset();
  entry.inputEvent = kNoInputEvent;
}

int ListedJoystick(const JoystickInstance& instance, void* context) {
  return AddSourceJoystick(*static_cast<SourceJoystickSet*>(context), instance);
}

}  // namespace

PrepareFailure PrepareJoystickDevice(InputInterface& input, const Guid& instance,
                                     Released<InputDevice>& firstDevice,
                                     Released<SourceDevice>& prepared, InputEvent& inputEvent,
                                     std::u16string& interfacePath) {
  InputDevice* created = nullptr;
  const HResult creation = input.CreateDevice(instance, &created);
  firstDevice.reset(created);
  if (creation != kDiOk) return PrepareFailure::CreateDevice;
  SourceDevice* queried = nullptr;
  const HResult query = firstDevice->QueryDevice2(&queried);
  prepared.reset(queried);
  if (Failed(query)) return PrepareFailure::QueryDevice2;
  firstDevice.reset();
  SourceDevice& device = *prepared;
  if (Failed(device.SetCooperativeLevel(kDisclNonExclusive | kDisclBackground))) {
    return PrepareFailure::Cooperation;
  }
  if (Failed(device.SetJoystickDataFormat())) return PrepareFailure::DataFormat;
  if (Failed(device.SetAxisRange(kSourceAxisMinimum, kSourceAxisMaximum))) {
    return PrepareFailure::AxisRange;
  }
  // Without an event the joystick is still prepared: it is then only polled.
  inputEvent = device.EnableInputEvent();
  if (Failed(device.Acquire())) return PrepareFailure::Acquire;
  // Without a path the joystick is still read; it only cannot be hidden from other programs.
  device.InterfacePath(interfacePath);
  return PrepareFailure::None;
}

bool CreateSourceInput(SourceJoystickSet& set) {
  InputInterface* created = nullptr;
  const HResult result = set.directInput.Create(kDirectInputVersion, &created);
  set.SourceInput.reset(created);
  if (!Failed(result)) return true;
  set.SourceInput.reset();
  return false;
}

void CloseSourceInput(SourceJoystickSet& set) {
  for (SourceJoystick& entry : set.table.entries) ReleaseEntryDevice(entry);
  set.SourceInput.reset();
}

void ReleaseSourceJoysticks(SourceJoystickSet& set) {
  for (SourceJoystick& entry : set.table.entries) {
    ReleaseEntryDevice(entry);
    std::memset(entry.name, 0, sizeof entry.name);
    entry.instanceGuid = Guid{};
    entry.productGuid = Guid{};
    entry.interfacePath.clear();
  }
  set.table.count = 0;
  ++set.table.listing;
}

bool EnumerateSourceJoysticks(SourceJoystickSet& set) {
  set.failures.clear();
  if (set.SourceInput == nullptr) return false;
  const bool listed = set.SourceInput->EnumJoysticks(&ListedJoystick, &set) == kDiOk;
  ++set.table.listing;
  return listed;
}

int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance) {
  SourceJoystickTable& table = set.table;
  // A listing made while the devices change may hand a joystick over twice: it is one.
  for (int32_t i = 0; i < table.Listed(); ++i) {
    if (table.entries[i].instanceGuid == instance.instanceGuid) return kDiEnumContinue;
  }
  if (table.count >= kMaxSourceJoysticks) return kDiEnumStop;
  SourceJoystick& entry = table.entries[table.count];
  entry.instanceGuid = instance.instanceGuid;
  entry.productGuid = instance.productGuid;
  CopyListedName(entry.name, instance);

  // The one cleanup path: whatever the steps created is released when a step fails (the first
  // device, then the prepared one), and the listing goes on.
  Released<SourceDevice> device;
  Released<InputDevice> firstDevice;
  InputEvent inputEvent = kNoInputEvent;
  std::u16string interfacePath;
  if (const PrepareFailure failure = PrepareJoystickDevice(
          *set.SourceInput, instance.instanceGuid, firstDevice, device, inputEvent, interfacePath);
      failure != PrepareFailure::None) {
    set.failures.push_back(failure);
    return kDiEnumContinue;
  }
  entry.device = std::move(device);
  entry.inputEvent = inputEvent;
  entry.interfacePath = std::move(interfacePath);
  ++table.count;
  return kDiEnumContinue;
}

}  // namespace zevra
