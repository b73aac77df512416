#include "app/hiding/HidingOption.h"

#include <cstdio>
#include <string>

namespace zevra {

void HidingOption::Start() {
  leftBehind_ = parts_.hiding.Start();
  if (!parts_.hiding.Installed()) leftBehind_ = 0;
  parts_.host.AppendSystemMenuText(kHideMenuText, MenuCommand::HideControllers);
  started_ = true;
  FollowAsked(false);
}

void HidingOption::SayLeftBehind() {
  const ControllerHiding& hiding = parts_.hiding;
  const MessageKind kind = MessageKind::Problem;
  // Moved aside, a record is not found again: this is the one time it is said.
  if (!hiding.SetAside().empty()) {
    std::string text = kUnreadableRecordsText;
    for (size_t i = 0; i < hiding.SetAside().size(); ++i) {
      text += (i == 0 ? "" : "\n") + hiding.SetAside()[i];
    }
    text += kUnreadableRecordsAdvice;
    parts_.messages.Say(text.c_str(), parts_.applicationName, kind);
  }
  // Without HidHide nothing can have been hidden, nor can anything be.
  if (!hiding.Installed()) return;
  if (!hiding.HasRecordFolder()) {
    parts_.messages.Say(kNoRecordFolderText, parts_.applicationName, kind);
  }
  if (leftBehind_ == kErrorHidHideLocked) {
    parts_.messages.Say(kHidingLockedAtStartText, parts_.applicationName, kind);
  } else if (leftBehind_ != 0) {
    char text[256];
    std::snprintf(text, sizeof text, kHidingNotPutBackFormat, static_cast<unsigned>(leftBehind_));
    parts_.messages.Say(text, parts_.applicationName, kind);
  }
  leftBehind_ = 0;
}

void HidingOption::Follow() {
  if (started_) FollowAsked(false);
}

void HidingOption::Toggle() {
  // Greyed without HidHide; a keyboard or a message can still ask, and nothing happens.
  if (!started_ || !parts_.hiding.Installed()) return;
  parts_.on = !parts_.on;
  FollowAsked(true);
}

void HidingOption::Stop() {
  if (started_) parts_.hiding.Stop();
  started_ = false;
}

void HidingOption::FollowAsked(bool userAsked) {
  const uint32_t error = parts_.hiding.Follow(parts_.on, parts_.sources, parts_.rows);
  if (error != 0 && userAsked) {
    char text[256];
    parts_.messages.Say(HidingErrorText(error, text, sizeof text), parts_.applicationName,
                        MessageKind::Problem);
    // Turned on and refused: the option goes off again, and what was done is put back.
    parts_.on = false;
    parts_.hiding.Follow(false, parts_.sources, parts_.rows);
  }
  ShowItem();
}

void HidingOption::ShowItem() {
  const bool installed = parts_.hiding.Installed();
  const bool checked = installed && parts_.on;
  if (itemShown_ && checked == itemChecked_) return;
  itemShown_ = true;
  itemChecked_ = checked;
  parts_.host.SetSystemMenuItem(MenuCommand::HideControllers,
                                installed ? kHideMenuText : kHideUnavailableMenuText, checked,
                                installed);
}

}  // namespace zevra
