/*
 * Queues messages and shows them oldest first, a flag keeping nested calls from opening a second
 * box.
 */
#include "app/window/UserMessages.h"

#include <utility>

namespace zevra {

void UserMessages::Say(const char* text, const char* caption, MessageKind kind) {
  pending_.push_back({text, caption, kind});
}

void UserMessages::ShowPending() {
  if (showing_) return;
  showing_ = true;
  while (!pending_.empty()) {
    // Taken off the queue first, since more may be added while the box is open.
    const Message message = std::move(pending_.front());
    pending_.pop_front();
    boxes_.ShowMessage(message.text.c_str(), message.caption.c_str(), message.kind);
  }
  showing_ = false;
}

}  // namespace zevra
