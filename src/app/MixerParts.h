// The one wiring of the program's parts: the worker, the source joysticks, the slot rows, Rescan,
// the virtual joystick list, the settings file, the monitor and the slot menu, each built on the
// program's records and the platform it runs on. The main window holds one; tests build one on
// the in-memory platform.
#pragma once

#include "app/ControllerHiding.h"
#include "app/MixerRecords.h"
#include "app/MonitorPresenter.h"
#include "app/Rescan.h"
#include "app/SettingsFile.h"
#include "app/SlotChoices.h"
#include "app/SlotMenu.h"
#include "app/VirtualJoystickChoice.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"

namespace zevra {

// The records and ports of the update worker. The context is neither copied nor moved: the
// result initialises the caller's object in place.
UpdateWorkerContext WorkerContextOf(MixerRecords& records, MixerPlatform& platform);

struct MixerParts {
  // applicationName captions the worker's and the source set's messages; it outlives the parts.
  MixerParts(MixerRecords& records, MixerPlatform& platform, const char* applicationName);

  UpdateWorkerContext workerContext;
  UpdateWorker worker;
  SourceJoystickSet sourceSet;
  SlotChoices choices;
  SourceLooker looker;
  RescanParts rescan;
  VirtualJoystickParts virtualJoystick;
  SettingsParts settings;
  ControllerHiding hiding;
  MonitorPresenter monitor;
  SlotMenuParts slotMenu;
};

}  // namespace zevra
