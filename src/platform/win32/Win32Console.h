// Standard error of a program built for the Windows subsystem: the handle it was given (a
// redirection, a pipe), else the console of the program that started it (a command prompt),
// attached to for the write.
#pragma once

#include "platform/ConsolePort.h"

namespace zevra {

class Win32Console final : public ConsolePort {
 public:
  void SayError(const std::string& text) override;
};

}  // namespace zevra
