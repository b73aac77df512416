// The program's private window messages and command numbers, which only the Win32 adapters know.
#pragma once

#include <windows.h>

#include <cstdint>

namespace zevra {

// Posted by the link with a listed copy of the status text as lParam; the window frees it.
inline constexpr UINT WM_MIXER_STATUS = WM_USER + 1;
// Posted by the update worker when a source joystick is lost; lParam 0, or the code of a read
// that failed otherwise than the usual ways.
inline constexpr UINT WM_MIXER_SOURCE_LOST = WM_USER + 2;
// The notification area's calls about the program's icon; lParam is the mouse or key event.
inline constexpr UINT WM_MIXER_TRAY = WM_USER + 3;
// Posted by the thread that looked at the joystick listing when its look is done; wParam is the
// look's number.
inline constexpr UINT WM_MIXER_LOOKED = WM_USER + 5;
// Posted by the update worker when it changed the mode; wParam is the mode now (0 Default).
inline constexpr UINT WM_MIXER_MODE = WM_USER + 6;
// Posted by the update worker when its wait failed and its thread ended.
inline constexpr UINT WM_MIXER_WORKER_ENDED = WM_USER + 7;
// Posted by the update worker, once, when the system took fewer key or mouse events than it
// sent (the program in front has higher rights).
inline constexpr UINT WM_MIXER_KEYS_REFUSED = WM_USER + 9;
// The tray icon menu's commands.
inline constexpr int kTrayShowCommand = 40001;
inline constexpr int kTrayExitCommand = 40002;
// The timer that gathers a burst of device notifications.
inline constexpr UINT_PTR kDeviceChangeTimer = 1;
// The watch on the program in front: its poll, which the system's word of a change posts too.
inline constexpr UINT_PTR kProgramWatchTimer = 2;
// A while after a resume from sleep: the controllers still missing are said then; one-shot.
inline constexpr UINT_PTR kResumeTimer = 3;
// The system menu's items the program adds: About, the monitor, hiding the controllers.
inline constexpr UINT kAboutCommand = 16;
inline constexpr UINT kMonitorCommand = 32;
inline constexpr UINT kHideCommand = 48;
inline constexpr UINT kGamesCommand = 64;
inline constexpr UINT kCheckSetupCommand = 80;
inline constexpr UINT kPrintSheetCommand = 160;
inline constexpr UINT kKeysCommand = 176;

}  // namespace zevra
