// The real Win32 adapters behind the program, built once; tests of the real window put stand-ins
// in place of the driver's devices, DirectInput and the file dialogs.
#pragma once

#include <windows.h>

#include "app/MixerRecords.h"
#include "platform/portable/IniFileStore.h"
#include "platform/portable/PageFiles.h"
#include "platform/portable/UndoRecordFolder.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32Console.h"
#include "platform/win32/Win32DetectDialog.h"
#include "platform/win32/Win32DeviceChanges.h"
#include "platform/win32/Win32DeviceInstances.h"
#include "platform/win32/Win32DeviceIo.h"
#include "platform/win32/Win32DialogHost.h"
#include "platform/win32/Win32DirectInput.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32GamesDialog.h"
#include "platform/win32/Win32KeyboardMouse.h"
#include "platform/win32/Win32KeysDialog.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32ModesDialog.h"
#include "platform/win32/Win32MonitorWindow.h"
#include "platform/win32/Win32NamedMutex.h"
#include "platform/win32/Win32Notice.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32ProgramWatch.h"
#include "platform/win32/Win32ResponseDialog.h"
#include "platform/win32/Win32SetupCheckDialog.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SlotMenu.h"
#include "platform/win32/Win32SourceDialogs.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"

namespace zevra {

class Win32Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);

  // The program's platform: every port the real one.
  MixerPlatform Ports() { return PortsWith(devices, directInput, fileDialogs); }
  MixerPlatform PortsWith(DevicePort& deviceIo, DirectInputPort& input, FileDialogPort& dialogs);

  Win32MainWindow window;
  Win32DeviceIo devices;
  Win32DirectInput directInput;
  Win32DialogHost host;
  // Our own INI store: a save is one whole-file write that never leaves a half-written file.
  IniFileStore settingsStore;
  Win32FileDialogs fileDialogs{window};
  Win32StopEvent stopEvent;
  Win32WorkerThread workerThread;
  Win32WorkerThread lookThread;
  Win32Shell shell;
  Win32Clock clock;
  Win32DeviceChanges deviceChanges{window};
  Win32MonitorWindow monitor;
  Win32DetectDialog detect;
  Win32SlotMenu slotMenu{window};
  Win32ResponseDialog responseDialog;
  Win32SourceDialogs sourceDialogs;
  Win32DeviceInstances deviceInstances;
  UndoRecordFolder hidingRecords;
  Win32Processes processes;
  Win32NamedMutex hidingLock{kHidingLockName};
  Win32ProgramWatch programs{window};
  Win32Notice notice;
  Win32GamesDialog gamesDialog;
  Win32ModesDialog modesDialog;
  Win32KeysDialog keysDialog;
  Win32SetupCheckDialog setupCheck;
  PageFiles pages;  // in the folder of the undo records when a set-up has no file
  Win32Console console;
  Win32KeyboardMouse keyboardMouse;  // the key and mouse rows' sends, let go at a crash too
};

}  // namespace zevra
