// The entry point of ZevraMix.exe: the real Win32 adapters behind the application.
#include <windows.h>
// windows.h first: the common controls build on its types.
#include <commctrl.h>

#include "app/CommandLine.h"
#include "app/MixerApp.h"
#include "platform/portable/IniFileStore.h"
#include "platform/win32/Win32ChoiceLists.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32DetectDialog.h"
#include "platform/win32/Win32DeviceChanges.h"
#include "platform/win32/Win32DeviceIo.h"
#include "platform/win32/Win32DialogHost.h"
#include "platform/win32/Win32DirectInput.h"
#include "platform/win32/Win32FileDialogs.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32MonitorWindow.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SlotMenu.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState) {
  using namespace zevra;
  // The current look for the standard controls (common controls 6 through the manifest).
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  char modulePath[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, modulePath, sizeof modulePath - 1);

  Win32MainWindow window;
  Win32ChoiceLists lists(window);
  Win32DeviceIo devices;
  Win32DirectInput directInput(instance, window);
  Win32DialogHost host(instance, window);
  // Our own INI store: a save is one whole-file write that never leaves a half-written file.
  IniFileStore settingsStore;
  Win32FileDialogs fileDialogs(window);
  Win32StopEvent stopEvent;
  Win32WorkerThread workerThread;
  Win32Shell shell(instance, window, host);
  Win32Clock clock;
  Win32DeviceChanges deviceChanges(window);
  Win32MonitorWindow monitor(instance, window);
  Win32DetectDialog detect(instance, window);
  Win32SlotMenu slotMenu(window);
  MixerPlatform platform{devices,       directInput,   window,    lists,        host,
                         settingsStore, fileDialogs,   stopEvent, workerThread, shell,
                         clock,         deviceChanges, monitor,   detect,       slotMenu};
  // Started minimised (a shortcut's "Run: Minimized", start /min): the show state says so.
  const bool minimised = showState == SW_SHOWMINIMIZED || showState == SW_MINIMIZE ||
                         showState == SW_SHOWMINNOACTIVE || showState == SW_FORCEMINIMIZE;
  MixerApp app(platform, ApplicationNameFromPath(modulePath), CommandLineTail(GetCommandLineA()),
               minimised);
  app.InitInstance();
  return 0;
}
