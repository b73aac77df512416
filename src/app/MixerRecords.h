// The program's records and the platform it runs on, each one instance for the program's life,
// owned by the application and reached by reference.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "app/window/ElementBoxes.h"
#include "driverlink/VirtualJoystickOutputs.h"
#include "driverlink/VirtualJoysticks.h"
#include "input/InputSnapshot.h"
#include "input/MixPlanExchange.h"
#include "input/SourceJoystickTable.h"
#include "input/UpdateInterval.h"
#include "mapping/DeviceIdentities.h"
#include "mapping/SetupRows.h"
#include "platform/ClockPort.h"
#include "platform/ConsolePort.h"
#include "platform/CrossProcessLockPort.h"
#include "platform/DetectDialogPort.h"
#include "platform/DeviceChangePort.h"
#include "platform/DeviceInstancePort.h"
#include "platform/DevicePort.h"
#include "platform/DialogHostPort.h"
#include "platform/FileDialogPort.h"
#include "platform/GamesDialogPort.h"
#include "platform/InputPort.h"
#include "platform/KeyboardMousePort.h"
#include "platform/MainWindowPort.h"
#include "platform/ModesDialogPort.h"
#include "platform/MonitorWindowPort.h"
#include "platform/NoticePort.h"
#include "platform/PageFilePort.h"
#include "platform/ProcessPort.h"
#include "platform/ProgramWatchPort.h"
#include "platform/ResponseDialogPort.h"
#include "platform/SettingsStorePort.h"
#include "platform/SetupCheckDialogPort.h"
#include "platform/ShellPort.h"
#include "platform/SlotMenuPort.h"
#include "platform/SourceDialogPort.h"
#include "platform/StopEventPort.h"
#include "platform/UndoRecordFolderPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra {

struct MixerRecords {
  SourceJoystickTable sources;
  SetupRows rows;               // every virtual joystick's slots, on the window thread
  MixPlanExchange plans;        // what the worker mixes, built from the slots
  DeviceIdentities identities;  // of the slots' joysticks, learnt during the run and from files
  VirtualJoysticks virtualJoysticks;  // on offer, and the one shown
  VirtualJoystickOutputs outputs;     // every virtual joystick's record and link
  std::atomic<int32_t> updateIntervalMs{kInitialIntervalMs};
  std::atomic<bool> sendOnInput{true};  // the worker also sends at once on input
  bool hideControllers = false;         // the option; window thread
  SnapshotExchange snapshot;            // what the worker read and sent, for monitor and detect
  ElementBoxForms elementBoxes;         // what each slot row's element box lists
  std::string setupInUse;               // a game's set-up in use, by name; empty: the user's own
  std::string modeInUse;                // the mode fed, by name; empty: Default
  bool keysRefused = false;             // the system refused the key rows' sends once
};

struct MixerPlatform {
  DevicePort& devices;
  DirectInputPort& directInput;
  MainWindowPort& window;
  DialogHostPort& host;
  SettingsStorePort& settingsStore;
  FileDialogPort& fileDialogs;
  StopEventPort& stopEvent;
  WorkerThreadPort& workerThread;
  WorkerThreadPort& lookThread;  // looks at the joystick listing
  ShellPort& shell;
  ClockPort& clock;
  DeviceChangePort& deviceChanges;
  MonitorWindowPort& monitor;
  DetectDialogPort& detect;
  SlotMenuPort& slotMenu;
  ResponseDialogPort& responseDialog;
  SourceDialogPort& sourceDialogs;
  DevicePort& hidHide;  // HidHide's control device
  DeviceInstancePort& deviceInstances;
  UndoRecordFolderPort& hidingRecords;  // what to put back in HidHide after a crash
  ProcessPort& processes;               // this one, and whether a record's owner still runs
  CrossProcessLockPort& hidingLock;     // shared by every ZevraMix while HidHide is changed
  ProgramWatchPort& programs;           // the programs in front and running, for the games
  NoticePort& notice;                   // the on-screen notice of a switch
  GamesDialogPort& gamesDialog;
  ModesDialogPort& modesDialog;
  SetupCheckDialogPort& setupCheck;
  PageFilePort& pages;                         // the sheet's page
  ConsolePort& console;                        // standard error of a run without a window
  KeyboardMousePort* keyboardMouse = nullptr;  // the key and mouse rows' sends; none: not sent
};

}  // namespace zevra
