/*
 * Moves the main window in and out of the notification area and keeps the icon's tooltip in step
 * with the set-up. inTray_ decides what each call does, and tooltip_ holds the text last handed to
 * the shell. ShowIcon builds that text anew for each caller.
 */
#include "app/tray/TrayIcon.h"

#include "app/window/VirtualJoystickChoice.h"

#include <algorithm>
#include <cstdio>

namespace zevra {

namespace {

std::string JoysticksTooltip(const std::vector<int32_t>& fed) {
  if (fed.size() == 1) {
    char tooltip[64];
    std::snprintf(tooltip, sizeof tooltip, kTrayTooltipFormat, fed.front());
    return tooltip;
  }
  // Sorted in a copy, so that {3, 1} and {1, 3} both read "1, 3".
  std::vector<int32_t> numbers = fed;
  std::sort(numbers.begin(), numbers.end());
  std::string tooltip = kTrayTooltipSeveralPrefix;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) tooltip += ", ";
    tooltip += std::to_string(numbers[i]);
  }
  return tooltip;
}

}  // namespace

std::string TrayTooltip(const std::vector<int32_t>& fed, const std::string& setupName,
                        const std::string& modeName) {
  return JoysticksTooltip(fed) + InUseSuffix(setupName, modeName);
}

bool TrayIcon::ShowIcon() {
  tooltip_ = TrayTooltip(JoysticksToFeed(rows_, joysticks_.number), setupName_, modeName_);
  return shell_.ShowTrayIcon(tooltip_.c_str());
}

void TrayIcon::Follow() {
  if (inTray_ &&
      TrayTooltip(JoysticksToFeed(rows_, joysticks_.number), setupName_, modeName_) != tooltip_)
    ShowIcon();
}

bool TrayIcon::GoToTray() {
  // The icon comes first: when the shell refuses it, the window is still on screen.
  if (!ShowIcon()) return false;
  inTray_ = true;
  shell_.HideWindow();
  return true;
}

void TrayIcon::Minimised() {
  if (!inTray_) GoToTray();
}

void TrayIcon::StartThere() {
  shell_.StartHidden();
  // Set whatever ShowIcon answers, so a later TaskbarCreated shows the icon.
  inTray_ = true;
  ShowIcon();
}

void TrayIcon::ShowFromTray() {
  if (!inTray_) return;
  inTray_ = false;
  shell_.RestoreWindow();
  shell_.RemoveTrayIcon();
}

void TrayIcon::TaskbarCreated() {
  if (inTray_) ShowIcon();
}

void TrayIcon::Remove() {
  if (inTray_) shell_.RemoveTrayIcon();
  inTray_ = false;
}

}  // namespace zevra
