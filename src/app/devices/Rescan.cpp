/*
 * Keeps the joystick table, the controller lists and the slots' bindings in step with what is
 * plugged in, in one of two ways. Rescan stops the worker and rebuilds everything. BeginLook and
 * UpdateSources do it in two halves while the worker runs, so devices taken out of the table wait
 * in retired until ReleaseRetiredDevices may free them.
 */
#include "app/devices/Rescan.h"

#include "app/MessageTexts.h"
#include "app/devices/PrepareFailureText.h"

namespace zevra {
namespace {

void ShowListing(RescanParts& rescan) {
  ShowControllerLists(rescan.sources.table, rescan.choices.view);
  rescan.choices.identities.LearnListing(rescan.sources.table, rescan.choices.rows);
}

}  // namespace

void Rescan(RescanParts& rescan) {
  rescan.looker.Drop();  // the interface lists on this thread now
  rescan.worker.StopUpdateWorker();
  // The stopped worker reads no device, so these can go without the check in
  // ReleaseRetiredDevices.
  rescan.retired.clear();
  ReleaseSourceJoysticks(rescan.sources);
  if (EnumerateSourceJoysticks(rescan.sources)) {
    ShowListing(rescan);
  } else {
    ShowNoControllers(rescan.choices.view);
  }
  RestoreMapping(rescan.choices);
  const bool started = rescan.worker.StartUpdateWorker() == 0;
  for (const PrepareFailure failure : rescan.sources.failures) {
    rescan.messages.Say(PrepareFailureText(failure), kErrorCaption, MessageKind::Plain);
  }
  if (!started)
    rescan.messages.Say(kThreadStartFailedText, rescan.applicationName, MessageKind::Plain);
}

bool BeginLook(RescanParts& rescan) {
  if (rescan.sources.SourceInput == nullptr) return false;
  return rescan.looker.Begin(*rescan.sources.SourceInput, rescan.sources.table);
}

SourceUpdate UpdateSources(RescanParts& rescan, SourceLook& look) {
  const SourceUpdate update = ApplySourceLook(rescan.sources.table, look, rescan.retired);
  if (update == SourceUpdate::Changed) {
    ShowListing(rescan);
    RestoreMapping(rescan.choices);
  }
  if (update == SourceUpdate::Changed || update == SourceUpdate::Unchanged) {
    for (const LookedJoystick& fresh : look.fresh) {
      if (fresh.failure != PrepareFailure::None)
        rescan.messages.Say(PrepareFailureText(fresh.failure), kErrorCaption, MessageKind::Plain);
    }
  }
  return update;
}

bool ReleaseRetiredDevices(RescanParts& rescan) {
  if (rescan.retired.empty()) return true;
  // False asks the caller to try again later, as the worker may still be reading an older listing.
  if (!rescan.worker.ReadsOnlyListing(rescan.sources.table.listing)) return false;
  rescan.retired.clear();
  return true;
}

}  // namespace zevra
