#include "app/MixerDialog.h"

#include <cstdio>
#include <vector>

#include "../res/resource.h"
#include "app/EventTable.h"
#include "app/IntervalBox.h"
#include "app/TemplateLists.h"
#include "input/UpdateInterval.h"
#include "platform/WindowMessages.h"

namespace zevra {

MixerDialog::MixerDialog(MixerRecords& mixerRecords, MixerPlatform& mixerPlatform, std::string name,
                         StartOptions options)
    : records(mixerRecords),
      platform(mixerPlatform),
      applicationName(std::move(name)),
      startOptions(std::move(options)),
      parts(records, platform, applicationName.c_str()) {}

EventResult MixerDialog::HandleEvent(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const EventResult result = DispatchEvent(*this, message, wParam, lParam);
  // Whatever the event changed (a row bound, a file loaded, a controller come or gone), what is
  // hidden follows; HidHide is spoken to only when the controllers read changed.
  if (hidingStarted_ && message != kWmDestroy) FollowHiding(false);
  return result;
}

void MixerDialog::FollowHiding(bool userAsked) {
  // Not inside a rescan's message box, with the table half listed, nor inside its own.
  if (followingHiding_ || parts.rescan.underWay) return;
  followingHiding_ = true;
  const uint32_t error =
      parts.hiding.Follow(records.hideControllers, records.sources, records.mapping);
  if (error != 0 && userAsked) {
    char text[256];
    platform.window.ShowMessageBox(HidingErrorText(error, text, sizeof text),
                                   applicationName.c_str(), kMbOk | kMbIconExclamation);
    // Turned on and refused: the option goes off again, and what was done is put back.
    records.hideControllers = false;
    parts.hiding.Follow(false, records.sources, records.mapping);
  }
  ShowHidingOption();
  followingHiding_ = false;
}

void MixerDialog::ShowHidingOption() {
  const bool installed = parts.hiding.Installed();
  const bool checked = installed && records.hideControllers;
  if (menuShown_ && checked == menuChecked_) return;
  menuShown_ = true;
  menuChecked_ = checked;
  platform.host.SetSystemMenuItem(
      kHideCommand, installed ? kHideMenuText : kHideUnavailableMenuText, checked, installed);
}

uint32_t MixerDialog::StartHiding() {
  const uint32_t undone = parts.hiding.Start();
  platform.host.AppendSystemMenuText(kHideMenuText, kHideCommand);
  hidingStarted_ = true;
  FollowHiding(false);
  return parts.hiding.Installed() ? undone : 0;
}

bool MixerDialog::CreateInput() {
  return CreateSourceInput(parts.sourceSet);
}

void MixerDialog::OnInitDialog() {
  if (!CreateInput()) {
    platform.host.EndDialog(kWindowNotCreated);
    return;
  }
  FillTemplateLists(platform.lists);

  char aboutText[128] = {};
  platform.host.LoadText(kAboutMenuTextId, aboutText, sizeof aboutText);
  if (aboutText[0] != '\0') {
    platform.host.AppendSystemMenuItem(aboutText, kAboutCommand);
    platform.host.AppendSystemMenuText(kMonitorMenuText, kMonitorCommand);
  } else {
    platform.host.AppendSystemMenuItem(kMonitorMenuText, kMonitorCommand);
  }
  platform.host.SetWindowIcons();
  // Before anything is hidden: what an earlier run left hidden is put back first.
  const uint32_t notPutBack = StartHiding();

  if (!ListVirtualJoysticks(parts.virtualJoystick)) {
    platform.window.ShowMessageBox(kNoVirtualJoysticksText, kNoVirtualJoysticksCaption,
                                   kMbOk | kMbIconHand);
    platform.host.EndDialog(kIdCancel);
  }
  // The rest runs even after the fatal message, so that every start-up step reports its own
  // failures before the program ends.
  SetUpdateInterval(platform.window, records.updateIntervalMs, kInitialIntervalMs);
  ChooseFirstVirtualJoystick(parts.virtualJoystick);
  Rescan(parts.rescan);
  if (!startOptions.settingsFile.empty()) {
    LoadSettings(parts.settings, startOptions.settingsFile.c_str());
  }
  // After the file: the one named at start wins over the file's.
  if (startOptions.virtualJoystick != 0) ChooseNamedVirtualJoystick();
  // Said once the rest is running, so that the message holds up nothing.
  if (notPutBack != 0) {
    char text[256];
    std::snprintf(text, sizeof text, kHidingNotPutBackFormat, static_cast<unsigned>(notPutBack));
    platform.window.ShowMessageBox(text, applicationName.c_str(), kMbOk | kMbIconExclamation);
  }
  platform.shell.AcceptDroppedFiles();
  platform.deviceChanges.Register();
  if (startOptions.minimised) {
    // Started minimised: the window is never shown, only its icon.
    platform.shell.StartHidden();
    inTray_ = true;
    ShowTrayIcon();
  }
}

void MixerDialog::ChooseNamedVirtualJoystick() {
  const int32_t wanted = startOptions.virtualJoystick;
  if (OfferedNumber(records.virtualJoysticks, wanted) == wanted) {
    ChooseVirtualJoystick(parts.virtualJoystick, wanted);
    return;
  }
  char text[128];
  std::snprintf(text, sizeof text, kVirtualJoystickUnavailableFormat, wanted,
                records.virtualJoysticks.number);
  platform.window.ShowMessageBox(text, applicationName.c_str(), kMbOk | kMbIconExclamation);
}

void MixerDialog::OnDestroy() {
  platform.monitor.Close();
  if (hidingStarted_) parts.hiding.Stop();
  hidingStarted_ = false;
  platform.deviceChanges.DisarmTimer();
  platform.deviceChanges.Unregister();
  if (inTray_) platform.shell.RemoveTrayIcon();
  inTray_ = false;
  parts.looker.Drop();
  parts.worker.StopUpdateWorker();
  parts.rescan.retired.clear();  // before the interface they came from
  CloseSourceInput(parts.sourceSet);
  // The status messages still queued die with the window; their copies are freed here.
  records.link.statusCopies.FreeAll();
}

void MixerDialog::OnClose() {
  if (platform.window.ShowMessageBox(kConfirmExitText, kConfirmExitCaption,
                                     kMbYesNo | kMbIconQuestion) == kIdYes) {
    OnCancel();
  }
}

bool MixerDialog::OnSysCommand(uint32_t command) {
  if ((command & 0xFFF0) == kScMinimize) return GoToTray();  // else the plain minimise
  if ((command & 0xFFF0) == kMonitorCommand) {
    platform.monitor.Open(parts.monitor);
    return true;
  }
  if ((command & 0xFFF0) == kHideCommand) {
    // Greyed without HidHide; a keyboard or a message can still ask, and nothing happens.
    if (!parts.hiding.Installed()) return true;
    records.hideControllers = !records.hideControllers;
    FollowHiding(true);
    return true;
  }
  if ((command & 0xFFF0) != kAboutCommand) return false;
  platform.host.RunAboutBox();
  return true;
}

void MixerDialog::OnCancel() {
  platform.host.EndDialog(kIdCancel);
}

void MixerDialog::OnMixerRescan() {
  // The worker lost a source and goes on without it. Gone from the listing, it leaves the table
  // as an unplugged one does; still listed, it is prepared anew by a rescan, as the look after
  // the device notifications settle finds it. One reported inside a rescan's message box is
  // dropped: the worker is stopped for the whole rescan, which lists every joystick anew.
  if (parts.rescan.listingAnew) {
    ++parts.rescan.dropped;
    return;
  }
  lostPending_ = true;
  lookAtListing_ = true;
  platform.deviceChanges.ArmTimer(kDeviceChangeSettleMs);
}

void MixerDialog::OnLooked(uintptr_t number) {
  SourceLook look;
  if (!parts.looker.Finish(number, look)) return;  // dropped by a rescan since
  const SourceUpdate update = UpdateSources(parts.rescan, look);
  if (update == SourceUpdate::Stale) {
    lookAtListing_ = true;
  } else if (lostPending_) {
    lostPending_ = false;
    if (update != SourceUpdate::Changed) Rescan(parts.rescan);
  }
  // Notifications that came during the look are looked at now.
  if (lookAtListing_ && BeginLook(parts.rescan)) lookAtListing_ = false;
  if (!ReleaseRetiredDevices(parts.rescan)) platform.deviceChanges.ArmTimer(kRetiredCheckMs);
}

void MixerDialog::OnDropFiles(uintptr_t drop) {
  const std::vector<std::string> files = platform.shell.TakeDroppedFiles(drop);
  if (files.size() != 1 || files[0].empty() || files[0].size() >= kSettingsFileNameSize ||
      platform.shell.IsFolder(files[0].c_str())) {
    platform.window.ShowMessageBox(kDropOneFileText, applicationName.c_str(),
                                   kMbOk | kMbIconInformation);
    return;
  }
  // As a file chosen in the dialog: both dialogs show its name from now on.
  SettingsParts& settings = parts.settings;
  std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s",
                files[0].c_str());
  LoadSettings(settings, settings.SettingsFileName);
}

bool MixerDialog::ShowTrayIcon() {
  char tooltip[64];
  std::snprintf(tooltip, sizeof tooltip, kTrayTooltipFormat, records.virtualJoysticks.number);
  return platform.shell.ShowTrayIcon(tooltip);
}

bool MixerDialog::GoToTray() {
  if (!ShowTrayIcon()) return false;
  inTray_ = true;
  platform.shell.HideWindow();
  return true;
}

void MixerDialog::ShowFromTray() {
  if (!inTray_) return;
  inTray_ = false;
  platform.shell.RestoreWindow();
  platform.shell.RemoveTrayIcon();
}

void MixerDialog::OnTrayNotify(intptr_t event) {
  switch (static_cast<uint32_t>(event & 0xFFFF)) {
    case kWmLButtonDblClk:
    case kNinSelect:
    case kNinKeySelect:
      ShowFromTray();
      break;
    case kWmRButtonUp:
    case kWmContextMenu:
      platform.shell.ShowTrayMenu();
      break;
    default:
      break;
  }
}

void MixerDialog::OnDeviceChange(uintptr_t event) {
  if (event == kDbtDeviceArrival || event == kDbtDeviceRemoveComplete) {
    lookAtListing_ = true;
    platform.deviceChanges.ArmTimer(kDeviceChangeSettleMs);
  }
}

bool MixerDialog::OnTimer(uintptr_t timer) {
  if (timer != kDeviceChangeTimer) return false;
  platform.deviceChanges.DisarmTimer();
  if (parts.rescan.underWay) {
    // Inside a rescan's message box: look again once it is over.
    platform.deviceChanges.ArmTimer(kDeviceChangeSettleMs);
    return true;
  }
  // A mouse, a keyboard or any other HID device changes nothing here; a controller that came or
  // went changes the table while the worker goes on feeding.
  // The look runs on a thread of its own; one under way is followed by another when it is done.
  if (lookAtListing_ && BeginLook(parts.rescan)) lookAtListing_ = false;
  if (!ReleaseRetiredDevices(parts.rescan)) platform.deviceChanges.ArmTimer(kRetiredCheckMs);
  return true;
}

bool MixerDialog::OnContextMenu(uintptr_t window, intptr_t point) {
  return OnSlotContextMenu(parts.slotMenu, window, point);
}

void MixerDialog::OnTaskbarCreated() {
  if (inTray_) ShowTrayIcon();
}

}  // namespace zevra
