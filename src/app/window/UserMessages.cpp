#include "app/window/UserMessages.h"

#include <utility>

namespace zevra {

void UserMessages::Say(const char* text, const char* caption, uint32_t flags) {
  pending_.push_back({text, caption, flags});
}

void UserMessages::ShowPending() {
  if (showing_) return;
  showing_ = true;
  while (!pending_.empty()) {
    const Message message = std::move(pending_.front());
    pending_.pop_front();
    boxes_.ShowMessageBox(message.text.c_str(), message.caption.c_str(), message.flags);
  }
  showing_ = false;
}

}  // namespace zevra
