// The notification area: minimised, the window hides and the program's icon waits there while
// the worker keeps sending; its double click or Enter brings the window back, its right click
// shows "Show" and "Exit". Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "driverlink/VirtualJoysticks.h"
#include "mapping/SetupRows.h"
#include "platform/ShellPort.h"

namespace zevra {

inline constexpr char kTrayTooltipFormat[] = "ZevraMix: virtual joystick %d";
// Several joysticks fed: "ZevraMix: virtual joysticks 1, 3".
inline constexpr char kTrayTooltipSeveralPrefix[] = "ZevraMix: virtual joysticks ";

// The tooltip that names the joysticks fed, and a game's set-up in use after them
// ("ZevraMix: virtual joystick 1 - Flight").
std::string TrayTooltip(const std::vector<int32_t>& fed, const std::string& setupName = {},
                        const std::string& modeName = {});

class TrayIcon {
 public:
  TrayIcon(ShellPort& shell, const VirtualJoysticks& joysticks, const SetupRows& rows,
           const std::string& setupName, const std::string& modeName)
      : shell_(shell),
        joysticks_(joysticks),
        rows_(rows),
        setupName_(setupName),
        modeName_(modeName) {}

  // Minimise asked: hidden, with the icon shown. False (nothing changed) when the shell refused
  // the icon: without one there would be no way back.
  bool GoToTray();
  // Minimised some other way: the same, unless it is there already.
  void Minimised();
  // Started minimised: the window is never shown, only its icon.
  void StartThere();
  void ShowFromTray();
  void MenuAsked() { shell_.ShowTrayMenu(); }
  // The taskbar started again: the icon comes back while the window is in the tray.
  void TaskbarCreated();
  // The window is going: the icon goes with it.
  void Remove();
  // The joysticks fed may have changed: the icon's tooltip follows while it is there.
  void Follow();
  bool InTray() const { return inTray_; }

 private:
  bool ShowIcon();

  ShellPort& shell_;
  const VirtualJoysticks& joysticks_;
  const SetupRows& rows_;
  const std::string& setupName_;
  const std::string& modeName_;
  bool inTray_ = false;
  std::string tooltip_;  // as the icon shows it
};

}  // namespace zevra
