// Standard error, for a run from a command prompt or a script that opens no window.
#pragma once

#include <string>

namespace zevra {

class ConsolePort {
 public:
  virtual ~ConsolePort() = default;
  // The text and a line end on standard error: the handle the program was given, else the console
  // of the program that started it; nowhere when it has neither.
  virtual void SayError(const std::string& text) = 0;
};

}  // namespace zevra
