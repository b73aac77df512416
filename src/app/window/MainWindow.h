// The main window's behaviour: what each of its events does, through the rooms that own the
// features (the rows, the devices, the settings file, hiding, the notification area, the dialogs),
// its life from coming up to going, and the system menu. The messages an event finds for the
// user are shown once its work is done.
#pragma once

#include <cstdint>
#include <string>

#include "app/MixerParts.h"
#include "app/MixerRecords.h"
#include "app/startup/StartOptions.h"
#include "platform/MainWindowEvents.h"

namespace zevra {

inline constexpr char kNoVirtualJoysticksText[] =
    "No Zevra virtual joysticks detected\n\nYou must configure a virtual joystick in the Zevra\n"
    "Control Panel before this application will work";
inline constexpr char kNoVirtualJoysticksCaption[] = "Fatal error: no virtual joysticks";
inline constexpr char kConfirmExitText[] =
    "Are you sure you want to close ZevraMix?\n\nThe virtual joystick will stop updating if the\n"
    "application is closed.";
inline constexpr char kConfirmExitCaption[] = "Confirm exit";
inline constexpr char kMonitorMenuText[] = "Input &monitor...";
inline constexpr char kWorkerRestartedText[] =
    "The update wait failed: joysticks put to rest, updates started again";
inline constexpr char kWorkerStoppedText[] =
    "The update wait keeps failing, so the virtual joysticks are at rest and no longer updated.\n\n"
    "Press \"Rescan joysticks\" to start the updates again.";
// A worker whose wait fails is started again at most once a second.
inline constexpr int64_t kWorkerRestartEveryUs = int64_t{1000} * 1000;
// The window's result when its creation step failed, as for a window that could not be created.
inline constexpr int kWindowNotCreated = -1;

class MainWindow final : public MainWindowEvents {
 public:
  MainWindow(MixerRecords& records, MixerPlatform& platform, std::string applicationName,
             StartOptions startOptions);

  // First the creation step (DirectInput), which ends the window with -1 when it fails; then the
  // mixer comes up, ending the window when there is no virtual joystick.
  void Opened() override;
  // Stops the worker, then releases the source joysticks and DirectInput.
  void Closing() override;
  // Asks first; ends the window only on Yes.
  void CloseAsked() override;
  void CancelAsked() override;
  void MenuChosen(MenuCommand command) override;
  bool MinimiseAsked() override;
  void Minimised() override;

  void VirtualJoystickChosen(int32_t value) override;
  void ModeChosen(int32_t value) override;
  void ModesAsked() override;
  void RowControllerChosen(int row, int32_t value) override;
  void RowElementChosen(int row, int32_t position) override;
  void RowMenuAsked(int row, MenuPlace place) override;
  void LoadAsked() override;
  void SaveAsked() override;
  void IntervalSetAsked(const std::string& text) override;
  void RescanAsked() override;
  void FilesDropped(const std::vector<std::string>& files) override;

  void TrayIconActivated() override;
  void TrayMenuAsked() override;
  void ShowAsked() override;
  void TaskbarCreated() override;

  void DevicesChanged() override;
  void SettleTimeOver() override;
  void ProgramsLook() override;
  // Asleep, nothing is sent; back, the links and controllers start afresh without a rescan.
  void Suspending() override;
  void Resumed() override;
  void ResumeTimeOver() override;
  void NoticePosted(WindowNotice notice, intptr_t value) override;

  // The parts and records, for tests that look inside.
  MixerParts& Parts() { return parts_; }
  MixerRecords& Records() { return records_; }

 private:
  // The worker's wait failed and its thread ended, its records at rest: said, and started again;
  // failing again within a second, the updates stay stopped, said in a message, until a rescan.
  void RestartWorker();
  // What the rows read may have changed: what is hidden follows, and the messages are shown.
  void AfterSetupChange();
  // A load done: controllers it names that are not prepared are looked for.
  void AfterLoad(LoadOutcome outcome);
  void AddSystemMenuItems();
  // Another set-up is shown (a load, a game's): the window edits its Default, and the mode list
  // lists its modes.
  void ModesFollowSetup();
  // The title, the tray and the monitor name what is in use.
  void ShowInUse();

  MixerRecords& records_;
  MixerPlatform& platform_;
  const std::string applicationName_;
  const StartOptions startOptions_;
  MixerParts parts_;
  int64_t workerRestartedAt_ = INT64_MIN / 2;  // the clock's microseconds; none yet
};

}  // namespace zevra
