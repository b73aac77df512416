#include "app/devices/DeviceWatch.h"

namespace zevra {

void DeviceWatch::Stop() {
  changes_.DisarmTimer();
  changes_.Unregister();
  rescan_.looker.Drop();
}

void DeviceWatch::DevicesChanged() {
  Changed();
}

void DeviceWatch::SourceLost() {
  lostStillListed_ = true;
  Changed();
}

void DeviceWatch::Changed() {
  lookAsked_ = true;
  // The system lists the devices one at a time: a listing made meanwhile may hold a device twice,
  // miss one, or hold one that went beside the one that came back in its place.
  if (rescan_.looker.UnderWay()) changedDuringLook_ = true;
  settling_ = true;
  changes_.ArmTimer(kDeviceChangeSettleMs);
}

void DeviceWatch::SettleTimeOver() {
  changes_.DisarmTimer();
  settling_ = false;
  // A mouse, a keyboard or any other HID device changes nothing here; a controller that came or
  // went changes the table while the worker goes on feeding.
  LookIfAsked();
  ReleaseRetired();
}

void DeviceWatch::LookDone(uintptr_t number) {
  SourceLook look;
  if (!rescan_.looker.Finish(number, look)) return;  // dropped by a rescan since
  if (changedDuringLook_) {
    // Left, with what it prepared; the look asked meanwhile follows it.
    changedDuringLook_ = false;
  } else {
    const SourceUpdate update = UpdateSources(rescan_, look);
    if (update == SourceUpdate::Stale) {
      lookAsked_ = true;
    } else if (lostStillListed_) {
      lostStillListed_ = false;
      // Still listed: its device is prepared anew.
      if (update != SourceUpdate::Changed) Rescan(rescan_);
    }
  }
  // What came or went during the look is looked at now, or once its notifications settle.
  LookIfAsked();
  ReleaseRetired();
}

void DeviceWatch::LookForAbsent() {
  lookAsked_ = true;
  LookIfAsked();
}

void DeviceWatch::LookIfAsked() {
  // One look at a time; one under way is followed by another when it is done. While device
  // notifications still come, the system may name a device its listing does not hold yet: the
  // settle timer begins that look.
  if (lookAsked_ && !settling_ && BeginLook(rescan_)) lookAsked_ = false;
}

void DeviceWatch::ReleaseRetired() {
  // Never sooner than the settle timer, which looks at them too when it runs out.
  if (!ReleaseRetiredDevices(rescan_) && !settling_) changes_.ArmTimer(kRetiredCheckMs);
}

}  // namespace zevra
