#include "app/Rescan.h"

namespace zevra {

void Rescan(RescanParts& rescan) {
  if (rescan.underWay) {
    ++rescan.dropped;
    return;
  }
  rescan.underWay = true;
  rescan.worker.StopUpdateWorker();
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

}  // namespace zevra
