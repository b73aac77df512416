// The connection to a virtual joystick's control device and the status that tells the user
// whether updates reach the driver. Every field is guarded by LinkLock.
#pragma once

#include <cstdint>
#include <mutex>

#include "driverlink/LinkStatus.h"
#include "driverlink/VirtualJoystickState.h"
#include "platform/DevicePort.h"
#include "platform/WindowPostPort.h"

namespace zevra {

inline constexpr size_t kDevicePathSize = 32;  // "\\.\ZevraIOCTL" and any 32-bit number

// The link lock: a link's own, or one that every link of the program shares (ShareWith), so that
// the worker takes it once a tick for all the joysticks it feeds.
class LinkMutex {
 public:
  void lock() { used_->lock(); }
  void unlock() { used_->unlock(); }
  // From now on this lock is the other one's: before any thread uses either.
  void ShareWith(LinkMutex& other) { used_ = other.used_; }
  bool SameAs(const LinkMutex& other) const { return used_ == other.used_; }

 private:
  std::mutex own_;
  std::mutex* used_ = &own_;
};

// While a link fails (a send or an open), it is opened again once a second, no sooner.
inline constexpr int64_t kReopenEveryUs = int64_t{1000} * 1000;

struct VirtualJoystickLink {
  LinkMutex LinkLock;
  int32_t Number = 0;  // the virtual joystick's, which its status notices carry
  char DevicePath[kDevicePathSize] = {};
  DeviceHandle LinkHandle = kNoDevice;
  bool StatusPending = false;
  LinkStatus Status;
  // Failing: the last send or open failed and no send has worked since; the next open is at
  // ReopenAt (the worker's clock), and a status is posted only when it changes.
  bool Failing = false;
  int64_t ReopenAt = 0;
};

// Proof that the caller holds LinkLock: the steps that need it take one.
using LinkLockHeld = std::lock_guard<LinkMutex>;

// The platform the link speaks through: the devices, and the window its statuses go to.
struct LinkPorts {
  DevicePort& devices;
  WindowPostPort& window;
};

// Opens DevicePath, sets StatusPending and posts the open status.
void OpenLink(VirtualJoystickLink& link, const LinkLockHeld& held, const LinkPorts& ports);

// Sends the record to the open control device (opening it first when closed); on the worker, at
// `now` (microseconds). A failed send closes the link and opens it again at once (a driver that
// restarted fails every handle opened before, and a new one works); while it keeps failing, the
// link is opened again once a second and sends nothing meanwhile. The status tells the error,
// once, and "Sending joystick updates to Zevra" when a send works again.
void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state, const LinkPorts& ports,
               int64_t now);
// The same with the link's lock held already (a lock every link shares, taken once a tick).
void SendState(VirtualJoystickLink& link, const VirtualJoystickState& state, const LinkPorts& ports,
               const LinkLockHeld& held, int64_t now);

// Opens the link when it is closed and returns false; one that is open stays as it is (a joystick
// shown again keeps its feed): true, with its status as it stands in *status. Window thread.
bool OpenLinkIfClosed(VirtualJoystickLink& link, const LinkPorts& ports, LinkStatus* status);

// A joystick no longer fed: when the link is open, this record (at rest) is sent once, so that
// nothing stays pressed, and the control device is closed for another program. On the worker.
void LetGo(VirtualJoystickLink& link, const VirtualJoystickState& rest, const LinkPorts& ports);

// A link open or failing is closed and opened again now, as a fresh one: after a resume from
// sleep, when every handle opened before may be dead.
void ReopenLink(VirtualJoystickLink& link, const LinkLockHeld& held, const LinkPorts& ports);

// Closes the control device if it is open: a joystick no longer fed, or the program's end.
void CloseLink(VirtualJoystickLink& link, DevicePort& devices);

}  // namespace zevra
