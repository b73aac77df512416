#include "app/MixerDialog.h"

#include <cstdio>
#include <vector>

#include "../res/resource.h"
#include "app/CommandLine.h"
#include "app/EventTable.h"
#include "app/IntervalBox.h"
#include "app/TemplateLists.h"
#include "app/VirtualJoystickChoice.h"
#include "platform/WindowMessages.h"

namespace zevra {

MixerDialog::MixerDialog(MixerRecords& mixerRecords, MixerPlatform& mixerPlatform, std::string name,
                         std::string tail, bool inTrayAtStart)
    : records(mixerRecords),
      platform(mixerPlatform),
      applicationName(std::move(name)),
      commandLineTail(std::move(tail)),
      startInTray(inTrayAtStart),
      workerContext{records.sources,
                    records.mapping,
                    records.state,
                    records.link,
                    LinkPorts{platform.devices, platform.window},
                    records.updateIntervalMs,
                    platform.stopEvent,
                    &platform.clock,
                    &records.sendOnInput,
                    &records.snapshot},
      worker(workerContext, platform.workerThread, platform.window, applicationName.c_str()),
      sourceSet{platform.directInput, platform.window, applicationName.c_str(), records.sources},
      choices{records.mapping, records.sources, platform.lists, records.identities},
      rescan{worker, sourceSet, choices},
      settings{platform.settingsStore, platform.fileDialogs, platform.window,
               platform.lists,         records.mapping,      records.updateIntervalMs,
               records.link,           platform.devices,     rescan,
               records.sendOnInput},
      monitor(records.snapshot, records.mapping, records.sources),
      slotMenu{choices, records.snapshot, platform.clock, platform.slotMenu, platform.detect} {}

EventResult MixerDialog::HandleEvent(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  return DispatchEvent(*this, message, wParam, lParam);
}

bool MixerDialog::CreateInput() {
  return CreateSourceInput(sourceSet);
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

  if (!ListVirtualJoysticks(platform.devices, platform.lists)) {
    platform.window.ShowMessageBox(kNoVirtualJoysticksText, kNoVirtualJoysticksCaption,
                                   kMbOk | kMbIconHand);
    platform.host.EndDialog(kIdCancel);
  }
  // The rest runs even after the fatal message, so that every start-up step reports its own
  // failures before the program ends.
  platform.window.SetControlText(IDC_UPDATE_INTERVAL, kInitialIntervalText);
  ApplyUpdateInterval(platform.window, records.updateIntervalMs);
  platform.lists.Select(IDC_VIRTUAL_JOYSTICK_LIST, 0);
  SelectVirtualJoystick(records.link, platform.lists, platform.window, platform.devices);
  Rescan(rescan);
  const std::string settingsFile = SettingsFileFromTail(commandLineTail);
  if (!settingsFile.empty()) LoadSettings(settings, settingsFile.c_str());
  platform.shell.AcceptDroppedFiles();
  platform.deviceChanges.Register();
  if (startInTray) {
    // Started minimised: the window is never shown, only its icon.
    platform.shell.StartHidden();
    inTray_ = true;
    ShowTrayIcon();
  }
}

void MixerDialog::OnDestroy() {
  platform.monitor.Close();
  platform.deviceChanges.DisarmTimer();
  platform.deviceChanges.Unregister();
  if (inTray_) platform.shell.RemoveTrayIcon();
  inTray_ = false;
  worker.StopUpdateWorker();
  CloseSourceInput(sourceSet);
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
    platform.monitor.Open(monitor);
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
  Rescan(rescan);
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
  std::snprintf(settings.SettingsFileName, sizeof settings.SettingsFileName, "%s",
                files[0].c_str());
  LoadSettings(settings, settings.SettingsFileName);
}

bool MixerDialog::ShowTrayIcon() {
  char tooltip[64];
  std::snprintf(tooltip, sizeof tooltip, kTrayTooltipFormat,
                SelectedJoystickNumber(platform.lists));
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
    platform.deviceChanges.ArmTimer(kDeviceChangeSettleMs);
  }
}

bool MixerDialog::OnTimer(uintptr_t timer) {
  if (timer != kDeviceChangeTimer) return false;
  platform.deviceChanges.DisarmTimer();
  if (rescan.underWay) {
    // Inside a rescan's message box: look again once it is over.
    platform.deviceChanges.ArmTimer(kDeviceChangeSettleMs);
    return true;
  }
  std::vector<Guid> listed;
  // A mouse, a keyboard or any other HID device changes nothing here: no worker restart, no
  // refill of the boxes.
  if (ListJoystickGuids(sourceSet, listed) && !TableMatchesListing(records.sources, listed)) {
    Rescan(rescan);
  }
  return true;
}

bool MixerDialog::OnContextMenu(uintptr_t window, intptr_t point) {
  return OnSlotContextMenu(slotMenu, window, point);
}

void MixerDialog::OnTaskbarCreated() {
  if (inTray_) ShowTrayIcon();
}

}  // namespace zevra
