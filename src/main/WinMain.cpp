// The entry point of ZevraMix.exe: the real Win32 adapters behind the application.
#include <windows.h>
// windows.h first: the common controls build on its types.
#include <commctrl.h>

#include "app/MixerApp.h"
#include "app/startup/CommandLine.h"
#include "main/Win32Platform.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showState) {
  using namespace zevra;
  // The current look for the standard controls (common controls 6 through the manifest).
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);

  char modulePath[MAX_PATH * 4] = {};
  GetModuleFileNameA(nullptr, modulePath, sizeof modulePath - 1);

  Win32Platform win32(instance);
  MixerPlatform platform = win32.Ports();
  // Started minimised (a shortcut's "Run: Minimized", start /min): the show state says so.
  const bool minimised = showState == SW_SHOWMINIMIZED || showState == SW_MINIMIZE ||
                         showState == SW_SHOWMINNOACTIVE || showState == SW_FORCEMINIMIZE;
  MixerApp app(platform, ApplicationNameFromPath(modulePath), CommandLineTail(GetCommandLineA()),
               minimised);
  app.InitInstance();
  return app.ExitCode();
}
