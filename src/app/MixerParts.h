// The one wiring of the program's parts: the worker, the source joysticks, the slot rows, Rescan
// and the watch on controllers that come and go, the virtual joystick list, the settings file, the
// hiding option, the notification area, the monitor and the slot menu, each built on the
// program's records and the platform it runs on. The main window holds one; tests build one on
// the in-memory platform.
#pragma once

#include "app/MixerRecords.h"
#include "app/devices/DeviceWatch.h"
#include "app/devices/PowerWatch.h"
#include "app/devices/Rescan.h"
#include "app/dialogs/MonitorPresenter.h"
#include "app/dialogs/SlotMenu.h"
#include "app/games/GameFollowing.h"
#include "app/hiding/ControllerHiding.h"
#include "app/hiding/HidingOption.h"
#include "app/keys/KeysEditor.h"
#include "app/modes/ModeEditing.h"
#include "app/settings/SettingsFile.h"
#include "app/tray/TrayIcon.h"
#include "app/window/SlotChoices.h"
#include "app/window/UserMessages.h"
#include "app/window/VirtualJoystickChoice.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"

namespace zevra {

// The records and ports of the update worker. The context is neither copied nor moved: the
// result initialises the caller's object in place.
UpdateWorkerContext WorkerContextOf(MixerRecords& records, MixerPlatform& platform);

struct MixerParts {
  // applicationName captions the program's messages; it outlives the parts.
  MixerParts(MixerRecords& records, MixerPlatform& platform, const char* applicationName);

  UserMessages messages;
  UpdateWorkerContext workerContext;
  UpdateWorker worker;
  SourceJoystickSet sourceSet;
  SlotChoices choices;
  SourceLooker looker;
  RescanParts rescan;
  DeviceWatch deviceWatch;
  PowerWatch power;
  VirtualJoystickParts virtualJoystick;
  SettingsParts settings;
  ControllerHiding hiding;
  HidingOption hidingOption;
  TrayIcon tray;
  MonitorPresenter monitor;
  SlotMenuParts slotMenu;
  GameFollowing games;
  ModeParts modes;
  KeysParts keys;
};

}  // namespace zevra
