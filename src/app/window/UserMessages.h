// The messages the program has for the user, shown after the work that found them, never in the
// middle of it: a message box runs a message loop of its own, in which other events are handled.
// Messages found while one is shown wait their turn, in order. Window thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "platform/MessageBoxPort.h"

namespace zevra {

class UserMessages {
 public:
  explicit UserMessages(MessageBoxPort& boxes) : boxes_(boxes) {}

  // Notes a message for the user; shown by the next ShowPending.
  void Say(const char* text, const char* caption, MessageKind kind);
  // Shows the noted messages, one box each, in order; while a box is shown it only returns, and
  // the messages noted meanwhile follow once the box is closed.
  void ShowPending();
  bool Pending() const { return !pending_.empty(); }

 private:
  struct Message {
    std::string text;
    std::string caption;
    MessageKind kind;
  };
  MessageBoxPort& boxes_;
  std::deque<Message> pending_;
  bool showing_ = false;
};

}  // namespace zevra
