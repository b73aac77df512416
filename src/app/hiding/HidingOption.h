// The system menu's "&Hide controllers from games": the item (checked while on, greyed with its
// reason without HidHide), turning it on and off, and what is hidden following the rows. Window
// thread only.
#pragma once

#include <cstdint>

#include "app/hiding/ControllerHiding.h"
#include "app/window/UserMessages.h"
#include "input/SourceJoystickTable.h"
#include "mapping/SetupRows.h"
#include "platform/DialogHostPort.h"

namespace zevra {

inline constexpr char kHidingNotPutBackFormat[] =
    "HidHide's lists could not be put back as they were before ZevraMix last ended (error %u).\n\n"
    "ZevraMix will try again when it next ends or starts.";
inline constexpr char kHidingLockedAtStartText[] =
    "HidHide's lists could not be put back as they were before ZevraMix last ended: another "
    "ZevraMix was changing them and did not finish in time.\n\nZevraMix will try again when it "
    "next starts.";
// Followed by the records' paths, one a line.
inline constexpr char kUnreadableRecordsText[] =
    "ZevraMix cannot read its record of what an earlier run changed in HidHide's lists, so it "
    "cannot put those changes back. The record was moved aside to:\n\n";
inline constexpr char kUnreadableRecordsAdvice[] =
    "\n\nLook at HidHide's lists in its configuration program and take out what ZevraMix added "
    "there; then the record can be deleted.";
inline constexpr char kNoRecordFolderText[] =
    "ZevraMix has no folder for its record of what it changes in HidHide's lists (ZevraMix in "
    "the local application data folder), so it cannot hide controllers from games.";

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct HidingOptionParts {
  ControllerHiding& hiding;
  bool& on;  // the option, as the set-up holds it
  const SourceJoystickTable& sources;
  const SetupRows& rows;  // what every joystick's rows read
  DialogHostPort& host;
  UserMessages& messages;
  const char* applicationName;
};

class HidingOption {
 public:
  explicit HidingOption(HidingOptionParts parts) : parts_(parts) {}

  // Puts back what an earlier run left hidden, adds the item to the system menu and hides what
  // the set-up reads when the option is on. What could not be put back is said later
  // (SayLeftBehind).
  void Start();
  // Says what an earlier run left that could not be put back or read, and that there is no
  // folder for the records, once the rest is running.
  void SayLeftBehind();
  // What is hidden follows the rows; HidHide is spoken to only when the controllers read changed.
  // A failure is not said (the user did not ask): the monitor's line tells it.
  void Follow();
  // The item chosen: the option turns over; when turning on is refused, the message says why
  // and the option goes off again with what was done put back.
  void Toggle();
  // Everything shown again and HidHide's lists put back: the window is going.
  void Stop();

 private:
  void FollowAsked(bool userAsked);
  void ShowItem();

  HidingOptionParts parts_;
  bool started_ = false;
  uint32_t leftBehind_ = 0;  // the error of putting back an earlier run's record
  bool itemShown_ = false;
  bool itemChecked_ = false;
};

}  // namespace zevra
