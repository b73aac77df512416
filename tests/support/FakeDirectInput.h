// An in-memory DirectInput: joysticks listed in a scripted order, each with its instance GUID,
// name and state, able to fail at each set-up step; it counts the COM objects still held.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/InputPort.h"
#include "support/FakeSourceDevice.h"

namespace zevra::test {

class FakeDirectInput final : public DirectInputPort {
 public:
  struct Joystick {
    Guid guid;
    std::string name;
    SetUpStep failAt = SetUpStep::None;
    std::shared_ptr<FakeSourceDevice> device;  // the prepared device, shared with the test
    Guid product;
  };

  // Adds a joystick at the end of the listing; returns its device so a test can move it.
  FakeSourceDevice& AddJoystick(const Guid& guid, const std::string& name,
                                SetUpStep failAt = SetUpStep::None);
  // Removes a joystick from the listing (unplugged).
  void RemoveJoystick(const Guid& guid);
  // The listing order, by GUIDs.
  void Reorder(const std::vector<Guid>& order);
  FakeSourceDevice& Device(const Guid& guid);
  // The product GUID the listing gives the joystick (zero until set).
  void SetProduct(const Guid& guid, const Guid& product);
  // The listing names the joystick a second time right after it, as a listing made one device
  // at a time can while the devices change.
  void ListTwice(const Guid& guid) { listedTwice_.push_back(guid); }

  HResult createResult = kDiOk;
  bool createSetsInterfaceOnFailure = false;
  HResult listingResult = kDiOk;  // returned after the listing
  int listingStopsAfter = -1;     // fail the listing after this many devices (-1: never)
  uint32_t createdVersion = 0;
  // Interfaces and devices handed out and not released; devices may be made on a look thread.
  std::atomic<int> liveObjects{0};
  int listings = 0;
  // Runs first in every listing and every device creation, on whichever thread makes them: a
  // test makes them slow with it.
  std::function<void()> slowStep;
  // True while the caller runs on a thread that ends with its work; given to every device.
  std::function<bool()> onEndingThread;
  std::vector<std::string>* log = nullptr;  // "list joysticks" for every listing, when set
  // Names exactly as the listing hands them over (a buffer that may lack a terminating zero).
  std::vector<char> rawName;

  HResult Create(uint32_t version, InputInterface** input) override;

 private:
  friend class FakeInputInterface;
  std::vector<Joystick> joysticks_;
  std::vector<Guid> listedTwice_;
  // Devices live as long as the stand-in, so a table may still hold an unplugged one.
  std::vector<std::shared_ptr<FakeSourceDevice>> everyDevice_;
};

// Builds a GUID whose fields say which joystick it is.
Guid TestGuid(uint32_t number);
// A GUID as the settings file writes it: "{6F1D2B61-D5A0-11CF-...}".
std::string GuidString(const Guid& guid);

}  // namespace zevra::test
