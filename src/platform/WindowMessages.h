// Window message numbers and message box flags the program's logic uses.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr uint32_t kWmDestroy = 0x0002;
inline constexpr uint32_t kWmSize = 0x0005;
inline constexpr uint32_t kWmPaint = 0x000F;
inline constexpr uint32_t kWmClose = 0x0010;
inline constexpr uint32_t kWmQueryDragIcon = 0x0037;
inline constexpr uint32_t kWmInitDialog = 0x0110;
inline constexpr uint32_t kWmCommand = 0x0111;
inline constexpr uint32_t kWmSysCommand = 0x0112;
inline constexpr uint32_t kWmTimer = 0x0113;
inline constexpr uint32_t kWmDeviceChange = 0x0219;
inline constexpr uint32_t kWmDropFiles = 0x0233;
inline constexpr uint32_t kScMinimize = 0xF020;  // SC_MINIMIZE
inline constexpr uintptr_t kSizeMinimized = 1;   // SIZE_MINIMIZED
inline constexpr uint32_t kWmContextMenu = 0x007B;
inline constexpr uint32_t kWmLButtonDblClk = 0x0203;
inline constexpr uint32_t kWmRButtonUp = 0x0205;
inline constexpr uint32_t kNinSelect = 0x0400;     // NIN_SELECT: the icon chosen with the keyboard
inline constexpr uint32_t kNinKeySelect = 0x0401;  // NIN_KEYSELECT: Enter on the icon
inline constexpr uint32_t kCbnSelChange = 1;
inline constexpr uint32_t kBnClicked = 0;

inline constexpr uint32_t kWmUser = 0x0400;
// Posted by the link with a heap copy of the status text as lParam; the handler frees it.
inline constexpr uint32_t WM_MIXER_STATUS = kWmUser + 1;
// Posted by the update worker when a source joystick is lost; both parameters 0.
inline constexpr uint32_t WM_MIXER_RESCAN = kWmUser + 2;
// The notification area's calls about the program's icon; lParam is the mouse or key event.
inline constexpr uint32_t WM_MIXER_TRAY = kWmUser + 3;
// Windows' taskbar started again ("TaskbarCreated", whose number the host learns at run time).
inline constexpr uint32_t WM_MIXER_TASKBAR_CREATED = kWmUser + 4;
// Posted by the thread that looked at the joystick listing when its look is done; wParam is the
// look's number, lParam 0.
inline constexpr uint32_t WM_MIXER_LOOKED = kWmUser + 5;
// The tray icon menu's commands.
inline constexpr int kTrayShowCommand = 40001;
inline constexpr int kTrayExitCommand = 40002;

inline constexpr uint32_t kMbOk = 0x00000000;
inline constexpr uint32_t kMbYesNo = 0x00000004;
inline constexpr uint32_t kMbIconHand = 0x00000010;
inline constexpr uint32_t kMbIconQuestion = 0x00000020;
inline constexpr uint32_t kMbIconExclamation = 0x00000030;
inline constexpr uint32_t kMbIconInformation = 0x00000040;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

}  // namespace zevra
