// DirectInput 5 (DIRECTINPUT_VERSION 0x0500) behind the input port: thin wrappers that own one
// COM interface each and return its results unchanged.
#pragma once

#include "platform/InputPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32DirectInput final : public DirectInputPort {
 public:
  // The instance handle for DirectInputCreateA and the window for SetCooperativeLevel.
  Win32DirectInput(void* instance, const Win32MainWindow& window)
      : instance_(instance), window_(window) {}
  HResult Create(uint32_t version, InputInterface** input) override;

 private:
  void* instance_;
  const Win32MainWindow& window_;
};

}  // namespace zevra
