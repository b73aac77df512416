#include "app/MixerParts.h"

namespace zevra {

UpdateWorkerContext WorkerContextOf(MixerRecords& records, MixerPlatform& platform) {
  return UpdateWorkerContext{records.plans,
                             records.state,
                             records.link,
                             LinkPorts{platform.devices, platform.window},
                             records.updateIntervalMs,
                             platform.stopEvent,
                             &platform.clock,
                             &records.sendOnInput,
                             &records.snapshot};
}

MixerParts::MixerParts(MixerRecords& records, MixerPlatform& platform, const char* applicationName)
    : workerContext(WorkerContextOf(records, platform)),
      worker(workerContext, platform.workerThread, platform.window, applicationName),
      sourceSet{platform.directInput, platform.window, applicationName, records.sources},
      choices{records.mapping,    records.sources, platform.lists,
              records.identities, records.plans,   records.elementBoxes},
      looker(platform.lookThread, platform.window),
      rescan{worker, sourceSet, choices, looker, false, false, 0, {}},
      virtualJoystick{records.virtualJoysticks, records.link, platform.lists, platform.window,
                      platform.devices},
      settings{platform.settingsStore,   platform.fileDialogs, platform.window, records.mapping,
               records.updateIntervalMs, virtualJoystick,      rescan,          records.sendOnInput,
               records.hideControllers},
      hiding(HidingPorts{platform.hidHide, platform.deviceInstances, platform.hidingRecord}),
      monitor(records.snapshot, records.mapping, records.sources, hiding),
      slotMenu{choices,         records.snapshot,        platform.clock,        platform.slotMenu,
               platform.detect, platform.responseDialog, platform.sourceDialogs} {}

}  // namespace zevra
