/*
 * Keeps the source table, the joystick lists and the slot rows in step with the joysticks present.
 * Rescan does it whole with the worker stopped; BeginLook and later UpdateSources do it without
 * stopping the worker. Devices retired by a look wait until ReleaseRetiredDevices finds the worker
 * done with them. The underWay flag keeps these from nesting.
 */
#include "app/Rescan.h"

#include "platform/WindowMessages.h"

namespace zevra {

void Rescan(RescanParts& rescan) {
  if (rescan.underWay) {
    ++rescan.dropped;
    return;
  }
  rescan.underWay = true;
  rescan.listingAnew = true;
  rescan.looker.Drop();  // the interface lists on this thread now
  // Stopped before the devices it reads are released, both the retired and the listed ones.
  rescan.worker.StopUpdateWorker();
  rescan.retired.clear();
  ReleaseSourceJoysticks(rescan.sources);
  ClearJoystickLists(rescan.choices.lists);
  if (EnumerateSourceJoysticks(rescan.sources)) {
    FillJoystickLists(rescan.sources.table, rescan.choices.lists);
    rescan.choices.identities.LearnListing(rescan.sources.table, rescan.choices.mapping);
  }
  // Outside the if, so that after a failed listing the rows are still restored, against empty
  // lists, and the worker starts again.
  RestoreMapping(rescan.choices);
  rescan.worker.StartUpdateWorker();
  rescan.listingAnew = false;
  rescan.underWay = false;
}

bool BeginLook(RescanParts& rescan) {
  if (rescan.underWay || rescan.sources.SourceInput == nullptr) return false;
  return rescan.looker.Begin(*rescan.sources.SourceInput, rescan.sources.table);
}

SourceUpdate UpdateSources(RescanParts& rescan, SourceLook& look) {
  // Stale leaves the look unapplied, and the window then asks for another.
  if (rescan.underWay) return SourceUpdate::Stale;
  rescan.underWay = true;  // a set-up failure's message box runs the message loop
  const SourceUpdate update = ApplySourceLook(rescan.sources.table, look, rescan.retired);
  if (update == SourceUpdate::Changed) {
    ClearJoystickLists(rescan.choices.lists);
    FillJoystickLists(rescan.sources.table, rescan.choices.lists);
    rescan.choices.identities.LearnListing(rescan.sources.table, rescan.choices.mapping);
    RestoreMapping(rescan.choices);
  }
  if (update == SourceUpdate::Changed || update == SourceUpdate::Unchanged) {
    for (const LookedJoystick& fresh : look.fresh) {
      if (fresh.failure != nullptr) {
        rescan.sources.window.ShowMessageBox(fresh.failure, kErrorCaption, kMbOk);
      }
    }
  }
  rescan.underWay = false;
  return update;
}

bool ReleaseRetiredDevices(RescanParts& rescan) {
  if (rescan.retired.empty()) return true;
  // False while the worker may still read a gone device through an older listing; the caller tries
  // again later.
  if (!rescan.worker.ReadsOnlyListing(rescan.sources.table.listing)) return false;
  rescan.retired.clear();
  return true;
}

}  // namespace zevra
