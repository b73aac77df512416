/*
 * Plays DirectInput from the joystick list and failure settings a test fills in. Create makes an
 * interface, EnumJoysticks hands each joystick to a callback, and CreateDevice wraps the one asked
 * for, whose QueryDevice2 yields the prepared source device. Interfaces and wrappers delete
 * themselves on Release and share one atomic count of objects still held.
 */
#include "support/FakeDirectInput.h"

#include <algorithm>
#include <cstring>

#include "mapping/GuidText.h"

namespace zevra::test {

std::string GuidString(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

namespace {

class FakeInputDevice final : public InputDevice {
 public:
  FakeInputDevice(FakeDirectInput::Joystick& joystick, std::atomic<int>& live)
      : joystick_(joystick), live_(live) {
    ++live_;
  }
  HResult QueryDevice2(SourceDevice** device) override {
    if (joystick_.failAt == SetUpStep::QueryInterface) {
      *device = nullptr;
      return kEFail;
    }
    ++live_;
    // The source device lives on after this wrapper is deleted, so the callback keeps the
    // counter's address and not this.
    std::atomic<int>* live = &live_;
    joystick_.device->OnRelease([live] { --*live; });
    *device = joystick_.device.get();
    return kDiOk;
  }
  void Release() override {
    --live_;
    delete this;
  }

 private:
  FakeDirectInput::Joystick& joystick_;
  std::atomic<int>& live_;
};

}  // namespace

class FakeInputInterface final : public InputInterface {
 public:
  explicit FakeInputInterface(FakeDirectInput& input) : input_(input) { ++input_.liveObjects; }
  HResult EnumJoysticks(EnumCallback callback, void* context) override {
    if (input_.slowStep) input_.slowStep();
    ++input_.listings;
    if (input_.log != nullptr) input_.log->push_back("list joysticks");
    int listed = 0;
    // A copy: the callback may not change the listing, but a test's joystick list may move.
    const auto joysticks = input_.joysticks_;
    for (const auto& joystick : joysticks) {
      // With a limit of 2 and three joysticks, two reach the callback and the third turn fails;
      // with just two, the loop ends first and listingResult is returned.
      if (listed == input_.listingStopsAfter) return kEFail;
      ++listed;
      JoystickInstance instance;
      instance.instanceGuid = joystick.guid;
      instance.productGuid = joystick.product;
      std::vector<char> name(joystick.name.begin(), joystick.name.end());
      // "Pad" becomes 3 characters and 257 zeros; a raw name replaces every joystick's name at its
      // own size, terminated or not.
      if (input_.rawName.empty()) {
        name.resize(260, '\0');
      } else {
        name = input_.rawName;
      }
      // The buffer lasts for this turn of the loop, so a callback must copy a name it wants to
      // keep.
      instance.instanceName = name.data();
      instance.nameCapacity = name.size();
      if (callback(instance, context) == kDiEnumStop) break;
      const auto& twice = input_.listedTwice_;
      if (std::find(twice.begin(), twice.end(), joystick.guid) != twice.end() &&
          callback(instance, context) == kDiEnumStop) {
        break;
      }
    }
    return input_.listingResult;
  }
  HResult CreateDevice(const Guid& instance, InputDevice** device) override {
    if (input_.slowStep) input_.slowStep();
    *device = nullptr;
    for (auto& joystick : input_.joysticks_) {
      if (joystick.guid != instance) continue;
      if (joystick.failAt == SetUpStep::CreateDevice) return kDiNoEffect;  // not exactly DI_OK
      joystick.device->FailAt(joystick.failAt);
      joystick.device->onEndingThread = input_.onEndingThread;
      *device = new FakeInputDevice(joystick, input_.liveObjects);
      return kDiOk;
    }
    return kEFail;
  }
  void Release() override {
    --input_.liveObjects;
    delete this;
  }

 private:
  FakeDirectInput& input_;
};

// The reference is to the shared device, not the list entry, so it stays valid when the list grows
// or loses the joystick.
FakeSourceDevice& FakeDirectInput::AddJoystick(const Guid& guid, const std::string& name,
                                               SetUpStep failAt) {
  joysticks_.push_back({guid, name, failAt, std::make_shared<FakeSourceDevice>(name), Guid{}});
  everyDevice_.push_back(joysticks_.back().device);
  return *joysticks_.back().device;
}

void FakeDirectInput::RemoveJoystick(const Guid& guid) {
  joysticks_.erase(std::remove_if(joysticks_.begin(), joysticks_.end(),
                                  [&](const Joystick& j) { return j.guid == guid; }),
                   joysticks_.end());
}

// A GUID left out of the order drops out of the listing: A, B, C ordered as C, A leaves two
// joysticks. The copied entries share their devices.
void FakeDirectInput::Reorder(const std::vector<Guid>& order) {
  std::vector<Joystick> reordered;
  for (const Guid& guid : order) {
    for (const Joystick& joystick : joysticks_) {
      if (joystick.guid == guid) reordered.push_back(joystick);
    }
  }
  joysticks_ = reordered;
}

FakeSourceDevice& FakeDirectInput::Device(const Guid& guid) {
  for (auto& joystick : joysticks_) {
    if (joystick.guid == guid) return *joystick.device;
  }
  // Every unknown GUID gets this same device, so state set on it carries over to later calls.
  static FakeSourceDevice none;
  return none;
}

void FakeDirectInput::SetProduct(const Guid& guid, const Guid& product) {
  for (auto& joystick : joysticks_) {
    if (joystick.guid == guid) joystick.product = product;
  }
}

HResult FakeDirectInput::Create(uint32_t version, InputInterface** input) {
  createdVersion = version;
  if (log != nullptr) log->push_back("create input");
  *input = nullptr;
  // A failure normally leaves the pointer null; with createSetsInterfaceOnFailure an interface is
  // still made and counted, and the caller has to release it.
  if (createResult < 0 && !createSetsInterfaceOnFailure) return createResult;
  *input = new FakeInputInterface(*this);
  return createResult;
}

Guid TestGuid(uint32_t number) {
  Guid guid;
  // Number 1 gives 0x6F1D2B61 here and 1 in the last byte; 257 repeats that last byte, but Data1
  // still differs.
  guid.Data1 = 0x6F1D2B60 + number;
  guid.Data2 = 0xD5A0;
  guid.Data3 = 0x11CF;
  guid.Data4[7] = static_cast<uint8_t>(number);
  return guid;
}

}  // namespace zevra::test
