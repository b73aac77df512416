// What happens to the main window, named in the program's own words. The window's host turns the
// platform's messages into these calls, on the window thread, one at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/WindowPostPort.h"

namespace zevra {

// The items the program adds to the window's system menu.
enum class MenuCommand : uint32_t {
  About,
  Monitor,
  HideControllers,
  Games,
  CheckSetup,
  PrintSheet,
  Keys,
};

// Where a row's menu was asked for: a point on the screen, or the keyboard (Shift+F10, the menu
// key), which puts the menu under the focused box. The menu port knows what it holds.
struct MenuPlace {
  intptr_t value;
};

class MainWindowEvents {
 public:
  virtual ~MainWindowEvents() = default;

  // The window exists and is not yet shown: the program comes up.
  virtual void Opened() = 0;
  // The window is going: everything it started ends.
  virtual void Closing() = 0;
  // The title bar's close button, Alt+F4, the system menu's Close or the tray's Exit.
  virtual void CloseAsked() = 0;
  // The Cancel button or Escape.
  virtual void CancelAsked() = 0;
  virtual void MenuChosen(MenuCommand command) = 0;
  // The system menu's Minimize (or Windows+Down): true when the program took care of it.
  virtual bool MinimiseAsked() = 0;
  // The window was minimised some other way (another program, the shell).
  virtual void Minimised() = 0;

  virtual void VirtualJoystickChosen(int32_t value) = 0;
  // The mode list's item with this value was chosen: the rows of that mode are edited.
  virtual void ModeChosen(int32_t value) = 0;
  // "&Modes...": the modes and their changes.
  virtual void ModesAsked() = 0;
  virtual void RowControllerChosen(int row, int32_t value) = 0;
  virtual void RowElementChosen(int row, int32_t position) = 0;
  // The row's menu (the window found the row the click or the focus was on).
  virtual void RowMenuAsked(int row, MenuPlace place) = 0;
  virtual void LoadAsked() = 0;
  virtual void SaveAsked() = 0;
  // "Se&t" with the interval box's text.
  virtual void IntervalSetAsked(const std::string& text) = 0;
  virtual void RescanAsked() = 0;
  virtual void FilesDropped(const std::vector<std::string>& files) = 0;

  // The notification area: the icon's double click or Enter, its right click, the menu's Show.
  virtual void TrayIconActivated() = 0;
  virtual void TrayMenuAsked() = 0;
  virtual void ShowAsked() = 0;
  // The taskbar started again (its icons are gone).
  virtual void TaskbarCreated() = 0;

  // A HID device came or went; the settle timer that gathers a burst of them ran out.
  virtual void DevicesChanged() = 0;
  virtual void SettleTimeOver() = 0;
  // The watch on the program in front looks (its timer, or the system's word of a change).
  virtual void ProgramsLook() = 0;
  // The PC is about to sleep (PBT_APMSUSPEND), or is back from it (PBT_APMRESUMEAUTOMATIC); the
  // timer armed at the resume ran out.
  virtual void Suspending() = 0;
  virtual void Resumed() = 0;
  virtual void ResumeTimeOver() = 0;

  // What another thread posted (WindowPostPort).
  virtual void NoticePosted(WindowNotice notice, intptr_t value) = 0;
};

}  // namespace zevra
