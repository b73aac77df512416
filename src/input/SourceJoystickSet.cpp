#include "input/SourceJoystickSet.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/WindowMessages.h"

namespace zevra {
namespace {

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

// Lets go of an entry's device, and of its input event with it.
void ReleaseEntryDevice(SourceJoystick& entry) {
  entry.device.reset();
  entry.inputEvent = kNoInputEvent;
}

int ListedJoystick(const JoystickInstance& instance, void* context) {
  return AddSourceJoystick(*static_cast<SourceJoystickSet*>(context), instance);
}

// The steps that prepare a joystick, in order; the first failure's text, or null. What the
// steps created stays with the caller's owners, which release it after the message.
const char* PrepareDevice(InputInterface& input, const Guid& instance,
                          Released<InputDevice>& firstDevice, Released<SourceDevice>& prepared,
                          InputEvent& inputEvent) {
  InputDevice* created = nullptr;
  const HResult creation = input.CreateDevice(instance, &created);
  firstDevice.reset(created);
  if (creation != kDiOk) return kCreateDeviceFailedText;
  SourceDevice* queried = nullptr;
  const HResult query = firstDevice->QueryDevice2(&queried);
  prepared.reset(queried);
  if (Failed(query)) return kCreateDevice2FailedText;
  firstDevice.reset();
  SourceDevice& device = *prepared;
  if (Failed(device.SetCooperativeLevel(kDisclNonExclusive | kDisclBackground))) {
    return kCooperationFailedText;
  }
  if (Failed(device.SetJoystickDataFormat())) return kDataFormatFailedText;
  if (Failed(device.SetAxisRange(kSourceAxisMinimum, kSourceAxisMaximum))) {
    return kAxisRangeFailedText;
  }
  // Without an event the joystick is still prepared: it is then only polled.
  inputEvent = device.EnableInputEvent();
  if (Failed(device.Acquire())) return kAcquireFailedText;
  return nullptr;
}

}  // namespace

bool CreateSourceInput(SourceJoystickSet& set) {
  InputInterface* created = nullptr;
  const HResult result = set.directInput.Create(kDirectInputVersion, &created);
  set.SourceInput.reset(created);
  if (!Failed(result)) return true;
  set.window.ShowMessageBox(kCreateInputFailedText, set.applicationName, kMbOk);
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
  }
  set.table.count = 0;
  ++set.table.listing;
}

bool EnumerateSourceJoysticks(SourceJoystickSet& set) {
  if (set.SourceInput == nullptr) return false;
  const bool listed = set.SourceInput->EnumJoysticks(&ListedJoystick, &set) == kDiOk;
  ++set.table.listing;
  return listed;
}

bool ListJoystickGuids(SourceJoystickSet& set, std::vector<Guid>& guids) {
  guids.clear();
  if (set.SourceInput == nullptr) return false;
  const auto collect = [](const JoystickInstance& instance, void* context) {
    auto& listed = *static_cast<std::vector<Guid>*>(context);
    listed.push_back(instance.instanceGuid);
    return kDiEnumContinue;
  };
  return set.SourceInput->EnumJoysticks(collect, &guids) == kDiOk;
}

bool TableMatchesListing(const SourceJoystickTable& table, std::vector<Guid> guids) {
  if (static_cast<size_t>(table.count) != guids.size()) return false;
  for (int32_t i = 0; i < table.Listed(); ++i) {
    const auto at = std::find(guids.begin(), guids.end(), table.entries[i].instanceGuid);
    if (at == guids.end()) return false;
    guids.erase(at);
  }
  return true;
}

int AddSourceJoystick(SourceJoystickSet& set, const JoystickInstance& instance) {
  return AddSourceJoystickTo(set, set.table, instance);
}

int AddSourceJoystickTo(SourceJoystickSet& set, SourceJoystickTable& table,
                        const JoystickInstance& instance) {
  if (table.count >= kMaxSourceJoysticks) return kDiEnumStop;
  SourceJoystick& entry = table.entries[table.count];
  entry.instanceGuid = instance.instanceGuid;
  entry.productGuid = instance.productGuid;
  CopyName(entry.name, instance);

  // The one cleanup path: whatever the steps created is released when a step fails, after the
  // message (the first device, then the prepared one), and the listing goes on.
  Released<SourceDevice> device;
  Released<InputDevice> firstDevice;
  InputEvent inputEvent = kNoInputEvent;
  if (const char* failure =
          PrepareDevice(*set.SourceInput, instance.instanceGuid, firstDevice, device, inputEvent)) {
    set.window.ShowMessageBox(failure, kErrorCaption, kMbOk);
    return kDiEnumContinue;
  }
  entry.device = std::move(device);
  entry.inputEvent = inputEvent;
  ++table.count;
  return kDiEnumContinue;
}

}  // namespace zevra

namespace zevra {
namespace {

// A joystick listed during an update that the table does not hold yet: what preparing it needs.
struct FreshJoystick {
  Guid instance;
  Guid product;
  char name[kSourceNameSize];
};

// What one listing during an update found: which entries are still listed, and the joysticks
// new to the table, in the listing's order.
struct UpdateListing {
  const SourceJoystickTable& table;
  std::array<bool, kMaxSourceJoysticks> kept{};
  std::vector<FreshJoystick> fresh;
};

int UpdateListed(const JoystickInstance& instance, void* context) {
  auto& update = *static_cast<UpdateListing*>(context);
  for (int32_t i = 0; i < update.table.Listed(); ++i) {
    if (update.table.entries[i].instanceGuid == instance.instanceGuid) {
      update.kept[i] = true;
      return kDiEnumContinue;
    }
  }
  if (update.fresh.size() < static_cast<size_t>(kMaxSourceJoysticks)) {
    FreshJoystick fresh{instance.instanceGuid, instance.productGuid, {}};
    CopyName(fresh.name, instance);
    update.fresh.push_back(fresh);
  }
  return kDiEnumContinue;
}

// Moves an entry, its device with it.
void MoveEntry(SourceJoystick& to, SourceJoystick& from) {
  to.device = std::move(from.device);
  to.inputEvent = from.inputEvent;
  from.inputEvent = kNoInputEvent;
  to.instanceGuid = from.instanceGuid;
  to.productGuid = from.productGuid;
  std::memcpy(to.name, from.name, sizeof to.name);
}

}  // namespace

SourceUpdate UpdateSourceJoysticks(SourceJoystickSet& set,
                                   std::vector<Released<SourceDevice>>& retired) {
  if (set.SourceInput == nullptr) return SourceUpdate::ListingFailed;
  SourceJoystickTable& table = set.table;
  UpdateListing update{table, {}, {}};
  if (set.SourceInput->EnumJoysticks(&UpdateListed, &update) != kDiOk) {
    return SourceUpdate::ListingFailed;
  }
  // The worker reads only what a plan names, so the table's entries may move; a gone device
  // waits in `retired`.
  const int32_t listed = table.Listed();
  int32_t count = 0;
  for (int32_t i = 0; i < listed; ++i) {
    SourceJoystick& entry = table.entries[i];
    if (!update.kept[i]) {
      retired.push_back(std::move(entry.device));
      entry.inputEvent = kNoInputEvent;
      continue;
    }
    if (count != i) MoveEntry(table.entries[count], entry);
    ++count;
  }
  for (int32_t i = count; i < kMaxSourceJoysticks; ++i) {
    SourceJoystick& unused = table.entries[i];
    unused.inputEvent = kNoInputEvent;
    std::memset(unused.name, 0, sizeof unused.name);
    unused.instanceGuid = Guid{};
    unused.productGuid = Guid{};
  }
  table.count = count;
  // New ones as far as the table has room, as a whole listing would take them.
  for (const FreshJoystick& fresh : update.fresh) {
    const JoystickInstance instance{fresh.instance, fresh.product, fresh.name, sizeof fresh.name};
    if (AddSourceJoystickTo(set, table, instance) == kDiEnumStop) break;
  }
  if (table.count == listed && count == listed) return SourceUpdate::Unchanged;
  ++table.listing;
  return SourceUpdate::Changed;
}

}  // namespace zevra
