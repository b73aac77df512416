// Message boxes owned by the main window, in the program's words: what kind of message it is,
// which decides its icon and its buttons, and what the user answered.
#pragma once

namespace zevra {

enum class MessageKind {
  Plain,        // OK alone, no icon: a file that could not be read or written
  Problem,      // OK, with the exclamation mark: what could not be taken, and the rest goes on
  Information,  // OK, with the information mark
  Fatal,        // OK, with the stop sign: the program cannot go on
  Question,     // Yes and No, with the question mark
};

enum class MessageAnswer { Ok, Yes, No };

class MessageBoxPort {
 public:
  virtual ~MessageBoxPort() = default;
  // A modal message box owned by the main window; what the user answered.
  virtual MessageAnswer ShowMessage(const char* text, const char* caption, MessageKind kind) = 0;
};

}  // namespace zevra
