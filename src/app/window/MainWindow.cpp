/*
 * Turns what happens to the main window (buttons, menus, drops, timers, power changes, the
 * worker's notices) into calls on the parts that do the work. Opened brings those parts up in a
 * fixed order and Closing takes them down. Handlers that may have changed the set-up end in
 * AfterSetupChange, and those that may have replaced it go through ModesFollowSetup first. Notices
 * from the worker arrive through NoticePosted, which also starts the worker again when it has
 * ended.
 */
#include "app/window/MainWindow.h"

#include "app/MessageTexts.h"
#include "app/devices/Rescan.h"
#include "app/dialogs/SetupCheck.h"
#include "app/keys/KeysEditor.h"
#include "app/settings/FileDrop.h"
#include "app/sheet/PrintSheet.h"
#include "app/startup/StartWith.h"
#include "app/window/IntervalBox.h"
#include "app/window/StatusLine.h"
#include "app/window/TemplateLists.h"
#include "input/UpdateInterval.h"

namespace zevra {

// parts_ is given a pointer into applicationName_, so that member has to be initialised before it,
// and the string must not be changed while the pointer is in use.
MainWindow::MainWindow(MixerRecords& records, MixerPlatform& platform, std::string name,
                       StartOptions options)
    : records_(records),
      platform_(platform),
      applicationName_(std::move(name)),
      startOptions_(std::move(options)),
      parts_(records, platform, applicationName_.c_str()) {}

// Messages come last, so that what the handler left waiting is shown once the hiding and the
// tooltip have caught up.
void MainWindow::AfterSetupChange() {
  parts_.hidingOption.Follow();
  parts_.tray.Follow();
  parts_.messages.ShowPending();
}

// The mode being edited may not exist in the new set-up, so editing goes back to Default, which
// every set-up has. The plan and rows are brought up to date only when the mode really changes;
// the mode list is filled anew in either case.
void MainWindow::ModesFollowSetup() {
  if (parts_.choices.editedMode != kDefaultMode) {
    parts_.choices.editedMode = kDefaultMode;
    PublishPlan(parts_.choices);
    ShowSlotRows(parts_.choices);
  }
  ShowModeList(parts_.modes);
}

void MainWindow::ShowInUse() {
  ShowTitle(parts_.virtualJoystick);
  parts_.tray.Follow();
}

// Only the two outcomes that brought in a set-up touch the games and the edited mode. Any other,
// such as NotChosen, leaves both alone and still runs AfterSetupChange, which shows waiting
// messages.
void MainWindow::AfterLoad(LoadOutcome outcome) {
  if (outcome == LoadOutcome::Loaded || outcome == LoadOutcome::NamesAbsent) {
    parts_.games.UserLoaded();
    ModesFollowSetup();
  }
  if (outcome == LoadOutcome::NamesAbsent) parts_.deviceWatch.LookForAbsent();
  AfterSetupChange();
}

void MainWindow::AddSystemMenuItems() {
  // The first item goes in by AppendSystemMenuItem and later ones by AppendSystemMenuText; with no
  // About text, Monitor takes the first place.
  const std::string aboutText = platform_.host.AboutMenuText();
  if (!aboutText.empty()) {
    platform_.host.AppendSystemMenuItem(aboutText.c_str(), MenuCommand::About);
    platform_.host.AppendSystemMenuText(kMonitorMenuText, MenuCommand::Monitor);
  } else {
    platform_.host.AppendSystemMenuItem(kMonitorMenuText, MenuCommand::Monitor);
  }
  platform_.host.AppendSystemMenuText(kGamesMenuText, MenuCommand::Games);
  platform_.host.AppendSystemMenuText(kKeysMenuText, MenuCommand::Keys);
  platform_.host.AppendSystemMenuText(kCheckSetupMenuText, MenuCommand::CheckSetup);
  platform_.host.AppendSystemMenuText(kPrintSheetMenuText, MenuCommand::PrintSheet);
}

// The order of the steps matters throughout. Both early returns ask for the dialog's end before
// the hiding, the device watch or the games have been started.
void MainWindow::Opened() {
  if (!CreateSourceInput(parts_.sourceSet)) {
    platform_.window.ShowMessage(kCreateInputFailedText, applicationName_.c_str(),
                                 MessageKind::Plain);
    platform_.host.EndDialog(kWindowNotCreated);
    return;
  }
  // Without a virtual joystick there is nothing to feed: the fatal message and the end, before
  // any control device is opened or a controller listed.
  if (!FindVirtualJoysticks(parts_.virtualJoystick)) {
    parts_.messages.Say(kNoVirtualJoysticksText, kNoVirtualJoysticksCaption, MessageKind::Fatal);
    platform_.host.EndDialog(kDialogClosed);
    parts_.messages.ShowPending();
    return;
  }
  FillTemplateLists(platform_.window);
  ShowVirtualJoystickList(parts_.virtualJoystick);
  AddSystemMenuItems();
  platform_.host.SetWindowIcons();
  // Before anything is hidden: what an earlier run left hidden is put back first.
  parts_.hidingOption.Start();

  SetUpdateInterval(platform_.window, records_.updateIntervalMs, kInitialIntervalMs);
  ShowFirstVirtualJoystick(parts_.virtualJoystick);
  Rescan(parts_.rescan);
  // The outcome is held until AfterLoad below, so that LookForAbsent runs only after the device
  // watch has started.
  const LoadOutcome loaded = LoadStartFile(parts_.settings, startOptions_);
  // After the file: the one named at start wins over the file's.
  ShowStartVirtualJoystick(parts_.virtualJoystick, parts_.choices, startOptions_, parts_.messages,
                           applicationName_.c_str());
  // Said once the rest is running, so that the message holds up nothing.
  parts_.hidingOption.SayLeftBehind();
  platform_.shell.AcceptDroppedFiles();
  parts_.deviceWatch.Start();
  // Goes to the tray before AfterLoad, whose Follow then brings the tooltip up to date; Follow
  // does nothing while the window is not in the tray.
  if (startOptions_.minimised) parts_.tray.StartThere();
  AfterLoad(loaded);
  ShowModeList(parts_.modes);
  // The user's set-up is up: a game in front already switches now.
  parts_.games.Start();
  AfterSetupChange();
}

// The games, the hiding and the device watch stop first, then the worker. Stopping the worker
// joins its thread, so it no longer runs when the retired devices are released and the source
// input is closed.
void MainWindow::Closing() {
  platform_.monitor.Close();
  parts_.games.Stop();
  parts_.hidingOption.Stop();
  parts_.deviceWatch.Stop();
  parts_.tray.Remove();
  parts_.worker.StopUpdateWorker();
  parts_.rescan.retired.clear();  // before the interface they came from
  CloseSourceInput(parts_.sourceSet);
}

// Asks first and ends only on Yes; CancelAsked ends the dialog without a question.
void MainWindow::CloseAsked() {
  if (platform_.window.ShowMessage(kConfirmExitText, kConfirmExitCaption, MessageKind::Question) ==
      MessageAnswer::Yes) {
    CancelAsked();
  }
}

void MainWindow::CancelAsked() {
  platform_.host.EndDialog(kDialogClosed);
}

void MainWindow::MenuChosen(MenuCommand command) {
  switch (command) {
    case MenuCommand::About:
      platform_.host.RunAboutBox();
      break;
    case MenuCommand::Monitor:
      platform_.monitor.Open(parts_.monitor);
      break;
    case MenuCommand::HideControllers:
      parts_.hidingOption.Toggle();
      parts_.messages.ShowPending();
      break;
    case MenuCommand::Games:
      parts_.games.EditRules();
      // Runs whether or not the rules switched anything, which costs only a refill of the mode
      // list when Default is already the mode edited.
      ModesFollowSetup();  // the rules may have switched set-ups
      AfterSetupChange();
      break;
    case MenuCommand::CheckSetup:
      // keysRefused is the flag that the KeysRefused notice sets below.
      ShowSetupCheck(SetupCheckParts{platform_.devices, records_.outputs, parts_.choices,
                                     parts_.hiding, records_.hideControllers, platform_.clock,
                                     platform_.programs, platform_.setupCheck,
                                     &records_.keysRefused});
      break;
    case MenuCommand::PrintSheet: {
      PrintSheetParts sheet{parts_.settings, platform_.pages, platform_.shell};
      PrintSheet(sheet);
      parts_.messages.ShowPending();
      break;
    }
    case MenuCommand::Keys:
      // False means the key rows stand as they were, so nothing has to follow.
      if (EditKeyRows(parts_.keys)) AfterSetupChange();
      break;
  }
}

bool MainWindow::MinimiseAsked() {
  return parts_.tray.GoToTray();  // else the plain minimise
}

void MainWindow::Minimised() {
  parts_.tray.Minimised();
}

void MainWindow::VirtualJoystickChosen(int32_t value) {
  // The box hands over a list value, which ListedNumber turns into the joystick's number.
  ShowVirtualJoystick(parts_.virtualJoystick, ListedNumber(value));
  // Its rows are shown and fed; the one shown before goes on being fed when its rows read a
  // controller.
  PublishPlan(parts_.choices);
  ShowSlotRows(parts_.choices);
  AfterSetupChange();
}

void MainWindow::ModeChosen(int32_t value) {
  ChooseEditedMode(parts_.modes, value);
  AfterSetupChange();
}

void MainWindow::ModesAsked() {
  // New modes send the worker back to Default, which it says (ModeChanged) when it was not there.
  EditModes(parts_.modes);
  AfterSetupChange();
}

void MainWindow::RowControllerChosen(int row, int32_t value) {
  ChooseRowController(parts_.choices, row, value);
  AfterSetupChange();
}

void MainWindow::RowElementChosen(int row, int32_t position) {
  ChooseRowElement(parts_.choices, row, position);
  AfterSetupChange();
}

void MainWindow::RowMenuAsked(int row, MenuPlace place) {
  RunSlotMenu(parts_.slotMenu, row, place);
  AfterSetupChange();
}

void MainWindow::LoadAsked() {
  AfterLoad(OnLoadIni(parts_.settings));
}

void MainWindow::SaveAsked() {
  OnSaveIni(parts_.settings);
  // Saving leaves the set-up as it is, so only the messages need showing.
  parts_.messages.ShowPending();
}

void MainWindow::IntervalSetAsked(const std::string& text) {
  ApplyUpdateInterval(platform_.window, records_.updateIntervalMs, text);
}

void MainWindow::RescanAsked() {
  Rescan(parts_.rescan);
  AfterSetupChange();
}

// A dropped file takes the same path as one chosen by the Load button, so the modes and the games
// follow it alike.
void MainWindow::FilesDropped(const std::vector<std::string>& files) {
  AfterLoad(LoadDroppedFile(parts_.settings, platform_.shell, files, applicationName_.c_str()));
}

void MainWindow::TrayIconActivated() {
  parts_.tray.ShowFromTray();
}

void MainWindow::TrayMenuAsked() {
  parts_.tray.MenuAsked();
}

void MainWindow::ShowAsked() {
  parts_.tray.ShowFromTray();
}

void MainWindow::TaskbarCreated() {
  parts_.tray.TaskbarCreated();
}

void MainWindow::DevicesChanged() {
  // Only passes the news on; AfterSetupChange waits for SettleTimeOver.
  parts_.deviceWatch.DevicesChanged();
}

void MainWindow::SettleTimeOver() {
  parts_.deviceWatch.SettleTimeOver();
  AfterSetupChange();
}

void MainWindow::ProgramsLook() {
  // False ends it here, so a look that finds nothing to switch leaves the edited mode alone.
  if (!parts_.games.Look()) return;
  ModesFollowSetup();
  AfterSetupChange();
}

void MainWindow::Suspending() {
  parts_.power.Suspending();
}

void MainWindow::Resumed() {
  parts_.power.Resumed();
  AfterSetupChange();
}

void MainWindow::ResumeTimeOver() {
  parts_.power.ResumeTimeOver();
  AfterSetupChange();
}

// Starts the worker again after it ended by itself, but not twice within kWorkerRestartEveryUs. A
// fault that comes back at once therefore ends in a message and not in an endless round of
// restarts.
void MainWindow::RestartWorker() {
  parts_.worker.StopUpdateWorker();  // joins the thread that ended
  const int64_t now = platform_.clock.NowMicroseconds();
  // Both times are in microseconds. With a limit of 10,000,000, a worker that ends 4 seconds after
  // its last restart would stay stopped, and one that ends after 12 would be started again.
  if (now - workerRestartedAt_ < kWorkerRestartEveryUs) {
    parts_.messages.Say(kWorkerStoppedText, applicationName_.c_str(), MessageKind::Problem);
    parts_.messages.ShowPending();
    return;
  }
  // Noted before the start is tried, so an attempt that fails counts towards the limit too.
  workerRestartedAt_ = now;
  platform_.window.ShowStatus(kWorkerRestartedText);
  if (parts_.worker.StartUpdateWorker() != 0) {
    parts_.messages.Say(kThreadStartFailedText, applicationName_.c_str(), MessageKind::Plain);
  }
  parts_.messages.ShowPending();
}

// What value means depends on the notice: a status to show, a read error, the number of a look, or
// the mode now fed. WorkerEnded and KeysRefused do not use it.
void MainWindow::NoticePosted(WindowNotice notice, intptr_t value) {
  switch (notice) {
    case WindowNotice::Status:
      ShowPostedStatus(platform_.window, NumberIndex(records_.virtualJoysticks.number), value);
      break;
    case WindowNotice::SourceLost:
      // Zero carries no error to show, but the device watch is told of the loss all the same.
      if (value != 0) ShowReadFailure(platform_.window, static_cast<uint32_t>(value));
      parts_.deviceWatch.SourceLost();
      break;
    case WindowNotice::LookDone:
      parts_.deviceWatch.LookDone(static_cast<uintptr_t>(value));
      AfterSetupChange();
      break;
    case WindowNotice::ModeChanged:
      // Only the title and the tooltip name the mode in use, so the rows are not shown again.
      if (FollowFedMode(parts_.modes, static_cast<int32_t>(value))) ShowInUse();
      break;
    case WindowNotice::WorkerEnded:
      RestartWorker();
      break;
    case WindowNotice::KeysRefused:
      // Kept in the records as well as shown, because the status line can be overwritten before
      // the set-up check is opened.
      records_.keysRefused = true;
      platform_.window.ShowStatus(kKeysRefusedText);
      break;
  }
}

}  // namespace zevra
