// The whole in-memory platform, one stand-in for every port, wired into a MixerPlatform as the
// program wires the real adapters. StopEvent and Thread choose scripted or real threading.
#pragma once

#include <cstdint>

#include "app/MixerRecords.h"
#include "input/SteadyClock.h"
#include "platform/portable/IniFileStore.h"
#include "support/FakeCrossProcessLock.h"
#include "support/FakeDetectDialog.h"
#include "support/FakeDeviceChanges.h"
#include "support/FakeDeviceInstances.h"
#include "support/FakeDialogHost.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeFileDialogs.h"
#include "support/FakeGamesDialog.h"
#include "support/FakeHidHide.h"
#include "support/FakeKeysDialog.h"
#include "support/FakeMainWindow.h"
#include "support/FakeModesDialog.h"
#include "support/FakeMonitorWindow.h"
#include "support/FakeNotice.h"
#include "support/FakePageFiles.h"
#include "support/FakeProcesses.h"
#include "support/FakeProgramWatch.h"
#include "support/FakeResponseDialog.h"
#include "support/FakeSetupCheckDialog.h"
#include "support/FakeShell.h"
#include "support/FakeSlotMenu.h"
#include "support/FakeSourceDialogs.h"
#include "support/MemoryUndoRecordFolder.h"
#include "support/ScriptedThreading.h"

namespace zevra::test {

template <typename StopEvent, typename Thread>
struct FakePlatform {
  FakeDriver driver;
  FakeDirectInput input;
  FakeMainWindow window;
  FakeDialogHost host;
  IniFileStore settingsStore;
  FakeFileDialogs fileDialogs;
  StopEvent stopEvent;
  Thread thread;
  Thread lookThread;
  FakeShell shell;
  SteadyClock steadyClock;  // real time, for a worker on a real thread
  FakeDeviceChanges deviceChanges;
  FakeMonitorWindow monitor;
  FakeDetectDialog detect;
  FakeSlotMenu slotMenu;
  FakeResponseDialog responseDialog;
  FakeSourceDialogs sourceDialogs;
  FakeHidHide hidHide;
  FakeDeviceInstances deviceInstances;
  MemoryUndoRecordFolder hidingRecords;
  FakeProcesses processes;
  FakeCrossProcessLock hidingLock;
  FakeProgramWatch programs;
  FakeNotice notice;
  FakeGamesDialog gamesDialog;
  FakeModesDialog modesDialog;
  FakeKeysDialog keysDialog;
  FakeSetupCheckDialog setupCheck;
  FakePageFiles pages;
  FakeConsole console;
  // A scripted stop event brings its own clock, which moves with its waits.
  ClockPort& clock = ClockFor(stopEvent) != nullptr ? *ClockFor(stopEvent) : steadyClock;
  MixerPlatform platform{
      driver,          input,         window,     host,           settingsStore, fileDialogs,
      stopEvent,       thread,        lookThread, shell,          clock,         deviceChanges,
      monitor,         detect,        slotMenu,   responseDialog, sourceDialogs, hidHide,
      deviceInstances, hidingRecords, processes,  hidingLock,     programs,      notice,
      gamesDialog,     modesDialog,   setupCheck, pages,          console,       nullptr,
      &keysDialog};
  // HidHide and the records are changed only under the lock.
  FakePlatform() {
    hidHide.guard = &hidingLock;
    hidingRecords.guard = &hidingLock;
  }
};

}  // namespace zevra::test
