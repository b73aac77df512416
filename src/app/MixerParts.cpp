/*
 * Wires one set of records and one platform into the program's working parts. Some parts are then
 * handed to later ones: the worker, source set, choices and looker go into the rescan, the rescan
 * into the device watch, and that watch into the power watch. Settings takes the virtual joystick
 * part and the choices, and game following takes settings in turn. The records and the platform
 * must outlive the result, since the worker's context holds addresses inside both.
 */
#include "app/MixerParts.h"

namespace zevra {

UpdateWorkerContext WorkerContextOf(MixerRecords& records, MixerPlatform& platform) {
  // Returned without a name, so it is built straight in the caller's object; a named local would
  // need a copy or move. keyboardMouse is passed on as it stands and may be null.
  return UpdateWorkerContext{records.plans,
                             records.outputs,
                             LinkPorts{platform.devices, platform.window},
                             records.updateIntervalMs,
                             platform.stopEvent,
                             &platform.clock,
                             &records.sendOnInput,
                             &records.snapshot,
                             platform.keyboardMouse};
}

// Members are initialised in the order the struct declares them, whatever the order written here,
// so a part must be declared after the parts it is built from. Declaring hiding below monitor, for
// example, would hand monitor an object not yet built.
MixerParts::MixerParts(MixerRecords& records, MixerPlatform& platform, const char* applicationName)
    : messages(platform.window),
      workerContext(WorkerContextOf(records, platform)),
      worker(workerContext, platform.workerThread),
      sourceSet{platform.directInput, records.sources, nullptr, {}},
      choices{records.rows,
              records.virtualJoysticks,
              records.sources,
              platform.window,
              records.identities,
              records.plans,
              records.elementBoxes,
              kDefaultMode,
              {},
              {}},
      looker(platform.lookThread, platform.window),
      rescan{worker, sourceSet, choices, looker, messages, applicationName, {}},
      deviceWatch(rescan, platform.deviceChanges),
      power(PowerParts{workerContext, choices, deviceWatch, platform.deviceChanges, messages}),
      virtualJoystick{records.virtualJoysticks, records.outputs,     platform.window,
                      platform.devices,         &records.setupInUse, &records.modeInUse},
      settings{platform.settingsStore,   platform.fileDialogs,   messages,
               records.updateIntervalMs, virtualJoystick,        choices,
               records.sendOnInput,      records.hideControllers},
      hiding(HidingPorts{platform.hidHide, platform.deviceInstances, platform.hidingRecords,
                         platform.processes, platform.hidingLock}),
      hidingOption(HidingOptionParts{hiding, records.hideControllers, records.sources, records.rows,
                                     platform.host, messages, applicationName}),
      tray(platform.shell, records.virtualJoysticks, records.rows, records.setupInUse,
           records.modeInUse),
      monitor(records.snapshot, records.rows, records.virtualJoysticks, records.sources, hiding,
              records.setupInUse, records.modeInUse),
      slotMenu{choices,         records.snapshot,        platform.clock,        platform.slotMenu,
               platform.detect, platform.responseDialog, platform.sourceDialogs},
      games(GameFollowingPorts{platform.programs, platform.processes, platform.notice,
                               platform.gamesDialog, platform.settingsStore},
            settings, messages, records.setupInUse),
      modes{choices,        platform.modesDialog, platform.detect,  records.snapshot,
            platform.clock, platform.notice,      records.modeInUse},
      keys{choices, platform.keysDialog, platform.detect, records.snapshot, platform.clock} {}

}  // namespace zevra
