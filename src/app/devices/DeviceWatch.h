// Controllers that come and go while the program runs: device notifications, and a source the
// worker lost, are gathered by a settle timer into one look at the listing on the look thread;
// when the look is done the table follows it while the worker feeds on. Window thread only.
#pragma once

#include <cstdint>

#include "app/devices/Rescan.h"
#include "platform/DeviceChangePort.h"

namespace zevra {

// A burst of device notifications (a controller brings several interfaces) gives one look.
inline constexpr uint32_t kDeviceChangeSettleMs = 300;
// How soon the devices of gone controllers are looked at again while the worker still reads them.
inline constexpr uint32_t kRetiredCheckMs = 50;

class DeviceWatch {
 public:
  DeviceWatch(RescanParts& rescan, DeviceChangePort& changes)
      : rescan_(rescan), changes_(changes) {}

  void Start() { changes_.Register(); }
  // The timer and the notifications end; a look under way is dropped.
  void Stop();

  // A HID device came or went: the listing is looked at once the burst is over.
  void DevicesChanged();
  // The worker lost a source and goes on without it. Gone from the listing, it leaves the table
  // as an unplugged one does; still listed, it is prepared anew by a rescan.
  void SourceLost();
  // The settle timer ran out: a look begins when one was asked for.
  void SettleTimeOver();
  // The look that number names is done: the table follows it, unless a controller came or went
  // while it was made; then the next look, once the notifications settle, does.
  void LookDone(uintptr_t number);
  // A set-up names controllers the table does not hold: the listing is looked at for them.
  void LookForAbsent();

 private:
  // A device came or went, or a source was lost: a look once the notifications settle.
  void Changed();
  void LookIfAsked();
  void ReleaseRetired();

  RescanParts& rescan_;
  DeviceChangePort& changes_;
  bool lookAsked_ = false;          // something came or went since the last look began
  bool settling_ = false;           // the settle timer runs after a notification
  bool changedDuringLook_ = false;  // the look under way may hold a listing made mid-change
  bool lostStillListed_ = false;    // a lost source waits for the look that tells if it went
};

}  // namespace zevra
