#include "app/tray/TrayIcon.h"

#include <cstdio>

namespace zevra {

bool TrayIcon::ShowIcon() {
  char tooltip[64];
  std::snprintf(tooltip, sizeof tooltip, kTrayTooltipFormat, joysticks_.number);
  return shell_.ShowTrayIcon(tooltip);
}

bool TrayIcon::GoToTray() {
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
