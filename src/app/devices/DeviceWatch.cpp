#include "app/devices/DeviceWatch.h"

namespace zevra {

void DeviceWatch::Stop() {
  changes_.DisarmTimer();
  changes_.Unregister();
  rescan_.looker.Drop();
}

void DeviceWatch::DevicesChanged() {
  lookAsked_ = true;
  changes_.ArmTimer(kDeviceChangeSettleMs);
}

void DeviceWatch::SourceLost() {
  lostStillListed_ = true;
  lookAsked_ = true;
  changes_.ArmTimer(kDeviceChangeSettleMs);
}

void DeviceWatch::SettleTimeOver() {
  changes_.DisarmTimer();
  // A mouse, a keyboard or any other HID device changes nothing here; a controller that came or
  // went changes the table while the worker goes on feeding.
  LookIfAsked();
  ReleaseRetired();
}

void DeviceWatch::LookDone(uintptr_t number) {
  SourceLook look;
  if (!rescan_.looker.Finish(number, look)) return;  // dropped by a rescan since
  const SourceUpdate update = UpdateSources(rescan_, look);
  if (update == SourceUpdate::Stale) {
    lookAsked_ = true;
  } else if (lostStillListed_) {
    lostStillListed_ = false;
    // Still listed: its device is prepared anew.
    if (update != SourceUpdate::Changed) Rescan(rescan_);
  }
  // What came or went during the look is looked at now.
  LookIfAsked();
  ReleaseRetired();
}

void DeviceWatch::LookForAbsent() {
  lookAsked_ = true;
  LookIfAsked();
}

void DeviceWatch::LookIfAsked() {
  // One look at a time; one under way is followed by another when it is done.
  if (lookAsked_ && BeginLook(rescan_)) lookAsked_ = false;
}

void DeviceWatch::ReleaseRetired() {
  if (!ReleaseRetiredDevices(rescan_)) changes_.ArmTimer(kRetiredCheckMs);
}

}  // namespace zevra
