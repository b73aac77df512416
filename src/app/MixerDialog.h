// The main window's behaviour: its creation, initialisation, the ways it ends, the About box
// and its destruction. Every event reaches it through the event table (EventTable.h).
#pragma once

#include <string>

#include "app/MixerRecords.h"
#include "input/SourceJoystickSet.h"
#include "input/UpdateWorker.h"
#include "mapping/Rescan.h"
#include "mapping/SettingsFile.h"
#include "mapping/SlotChoices.h"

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
inline constexpr int kAboutMenuTextId = 101;
inline constexpr char kInitialIntervalText[] = "25";

class MixerDialog {
 public:
  MixerDialog(MixerRecords& records, MixerPlatform& platform, std::string applicationName,
              std::string commandLineTail);

  // WM_CREATE: false (after its own message) when DirectInput cannot be created.
  bool OnCreate();
  // WM_INITDIALOG: brings the mixer up; ends the window when there is no virtual joystick.
  void OnInitDialog();
  // WM_DESTROY: stops the worker, then releases the source joysticks and DirectInput.
  void OnDestroy();
  // WM_CLOSE: asks first; ends the window only on Yes.
  void OnClose();
  // WM_SYSCOMMAND: true when handled (the About item); false for the default processing.
  bool OnSysCommand(uint32_t command);
  void OnCancel();
  void OnMixerRescan();

  MixerRecords& records;
  MixerPlatform& platform;
  const std::string applicationName;
  const std::string commandLineTail;
  LinkPorts linkPorts;
  UpdateWorker worker;
  SourceJoystickSet sourceSet;
  SlotChoices choices;
  RescanParts rescan;
  SettingsParts settings;
};

}  // namespace zevra
