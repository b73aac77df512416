#include "app/hiding/HidingOption.h"

#include <cstdio>

namespace zevra {

void HidingOption::Start() {
  leftBehind_ = parts_.hiding.Start();
  if (!parts_.hiding.Installed()) leftBehind_ = 0;
  parts_.host.AppendSystemMenuText(kHideMenuText, MenuCommand::HideControllers);
  started_ = true;
  FollowAsked(false);
}

void HidingOption::SayLeftBehind() {
  if (leftBehind_ == 0) return;
  char text[256];
  std::snprintf(text, sizeof text, kHidingNotPutBackFormat, static_cast<unsigned>(leftBehind_));
  parts_.messages.Say(text, parts_.applicationName, kMbOk | kMbIconExclamation);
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
  const uint32_t error = parts_.hiding.Follow(parts_.on, parts_.sources, parts_.mapping);
  if (error != 0 && userAsked) {
    char text[256];
    parts_.messages.Say(HidingErrorText(error, text, sizeof text), parts_.applicationName,
                        kMbOk | kMbIconExclamation);
    // Turned on and refused: the option goes off again, and what was done is put back.
    parts_.on = false;
    parts_.hiding.Follow(false, parts_.sources, parts_.mapping);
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
