// The main window's behaviour: its creation, initialisation, the ways it ends, the About box
// and its destruction. Every event reaches it through the event table (EventTable.h).
#pragma once

#include <string>

#include "app/MixerParts.h"
#include "app/MixerRecords.h"
#include "app/StartOptions.h"
#include "platform/DialogEventSink.h"

namespace zevra {

inline constexpr char kNoVirtualJoysticksText[] =
    "No Zevra virtual joysticks detected\n\nYou must configure a virtual joystick in the Zevra\n"
    "Control Panel before this application will work";
inline constexpr char kNoVirtualJoysticksCaption[] = "Fatal error: no virtual joysticks";
inline constexpr char kConfirmExitText[] =
    "Are you sure you want to close ZevraMix?\n\nThe virtual joystick will stop updating if the\n"
    "application is closed.";
inline constexpr char kConfirmExitCaption[] = "Confirm exit";
inline constexpr uint32_t kAboutCommand = 16;
inline constexpr uint32_t kMonitorCommand = 32;
inline constexpr char kMonitorMenuText[] = "Input &monitor...";
inline constexpr int kAboutMenuTextId = 101;
// The window's result when its creation step failed, as for a window that could not be created.
inline constexpr int kWindowNotCreated = -1;
inline constexpr char kDropOneFileText[] =
    "Drop one settings file at a time.\n\nSeveral files or a folder cannot be loaded.";
inline constexpr char kHidingNotPutBackFormat[] =
    "HidHide's lists could not be put back as they were before ZevraMix last ended (error %u).\n\n"
    "ZevraMix will try again when it next ends or starts.";
inline constexpr char kTrayTooltipFormat[] = "ZevraMix: virtual joystick %d";
// A burst of device notifications (a controller brings several interfaces) gives one look.
inline constexpr uint32_t kDeviceChangeSettleMs = 300;
// How soon the devices of gone controllers are looked at again while the worker still reads them.
inline constexpr uint32_t kRetiredCheckMs = 50;

class MixerDialog final : public DialogEventSink {
 public:
  MixerDialog(MixerRecords& records, MixerPlatform& platform, std::string applicationName,
              StartOptions startOptions);

  // Every message of the window, through the event table.
  EventResult HandleEvent(uint32_t message, uintptr_t wParam, intptr_t lParam) override;

  // WM_INITDIALOG: first the creation step (DirectInput; a dialog never sees WM_CREATE), which
  // ends the window with -1 when it fails; then brings the mixer up, ending the window when
  // there is no virtual joystick.
  void OnInitDialog();
  // WM_DESTROY: stops the worker, then releases the source joysticks and DirectInput.
  void OnDestroy();
  // WM_CLOSE: asks first; ends the window only on Yes.
  void OnClose();
  // WM_SYSCOMMAND: true when handled (the About and monitor items); false for the default
  // processing.
  bool OnSysCommand(uint32_t command);
  void OnCancel();
  // WM_MIXER_RESCAN: the worker lost a source; the listing is looked at once things settle.
  void OnMixerRescan();
  // WM_MIXER_LOOKED: the look at the listing is done; the table follows it.
  void OnLooked(uintptr_t number);
  // WM_DROPFILES: one dropped file is loaded as "&Load .ini" loads a chosen one; anything else
  // is refused with a message.
  void OnDropFiles(uintptr_t drop);
  // Minimised (the title bar, the system menu, Windows+Down): hidden, with the icon in the
  // notification area, while the worker keeps sending. False (nothing changed) when the shell
  // refused the icon: without one there would be no way back.
  bool GoToTray();
  void ShowFromTray();
  // WM_MIXER_TRAY: the icon's double click or Enter shows the window, its right click the menu.
  void OnTrayNotify(intptr_t event);
  // The taskbar started again: the icon comes back while the window is in the tray.
  void OnTaskbarCreated();
  bool InTray() const { return inTray_; }
  // WM_DEVICECHANGE: a HID device came or went; the listing is looked at once the burst is over.
  void OnDeviceChange(uintptr_t event);
  // The timer that gathers a burst: the joysticks are listed again and, only when they differ
  // from the source table, rescanned; during a rescan the look is put off, never nested.
  bool OnTimer(uintptr_t timer);
  // WM_CONTEXTMENU: the slot row menu; false when it is about no row.
  bool OnContextMenu(uintptr_t window, intptr_t point);

  MixerRecords& records;
  MixerPlatform& platform;
  const std::string applicationName;
  const StartOptions startOptions;
  MixerParts parts;

 private:
  // The creation step: false (after its own message) when DirectInput cannot be created.
  bool CreateInput();
  bool ShowTrayIcon();
  // "/vj N": feeds N when it is on offer, else says so and keeps the choice made.
  void ChooseNamedVirtualJoystick();
  // Puts back what an earlier run left hidden, adds the option to the system menu and hides
  // what the set-up reads when the option is on. The error of putting back, for a message.
  uint32_t StartHiding();
  // Brings what is hidden up to date; an error is shown only when the user asked (the menu).
  void FollowHiding(bool userAsked);
  // The menu item: checked when on, greyed with its reason without HidHide.
  void ShowHidingOption();

  bool inTray_ = false;
  bool lookAtListing_ = false;  // a device came or went since the last look
  bool lostPending_ = false;    // the worker lost a source that the listing still held
  bool hidingStarted_ = false;
  bool followingHiding_ = false;
  bool menuShown_ = false;
  bool menuChecked_ = false;
};

}  // namespace zevra
