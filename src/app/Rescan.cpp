#include "app/Rescan.h"

namespace zevra {

void Rescan(RescanParts& rescan) {
  if (rescan.underWay) {
    ++rescan.dropped;
    return;
  }
  rescan.underWay = true;
  rescan.worker.StopUpdateWorker();
  rescan.retired.clear();
  ReleaseSourceJoysticks(rescan.sources);
  ClearJoystickLists(rescan.choices.lists);
  if (EnumerateSourceJoysticks(rescan.sources)) {
    FillJoystickLists(rescan.sources.table, rescan.choices.lists);
    rescan.choices.identities.LearnListing(rescan.sources.table, rescan.choices.mapping);
  }
  RestoreMapping(rescan.choices);
  rescan.worker.StartUpdateWorker();
  rescan.underWay = false;
}

SourceUpdate UpdateSources(RescanParts& rescan) {
  if (rescan.underWay) return SourceUpdate::Unchanged;
  rescan.underWay = true;  // a set-up failure's message box may run the message loop
  const SourceUpdate update = UpdateSourceJoysticks(rescan.sources, rescan.retired);
  if (update == SourceUpdate::Changed) {
    ClearJoystickLists(rescan.choices.lists);
    FillJoystickLists(rescan.sources.table, rescan.choices.lists);
    rescan.choices.identities.LearnListing(rescan.sources.table, rescan.choices.mapping);
    RestoreMapping(rescan.choices);
  }
  rescan.underWay = false;
  ReleaseRetiredDevices(rescan);
  return update;
}

bool ReleaseRetiredDevices(RescanParts& rescan) {
  if (rescan.retired.empty()) return true;
  if (!rescan.worker.ReadsOnlyListing(rescan.sources.table.listing)) return false;
  rescan.retired.clear();
  return true;
}

}  // namespace zevra
