// The real main window from the real template, run by the real dialog host on a thread of its
// own, with the stand-in driver (a bus listing virtual joysticks 1 and 2) and stand-in
// controllers behind it, so that a test can look at and drive the window from outside.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/MixerApp.h"
#include "main/Win32Platform.h"
#include "support/FakeDirectInput.h"
#include "support/FakeDriver.h"
#include "support/FakeFileDialogs.h"

namespace zevra::test {

class MixerUnderTest {
 public:
  MixerUnderTest();
  ~MixerUnderTest();

  // Starts the program on its own thread and waits for its main window; false if none came.
  bool Start(const std::string& commandLineTail = "");
  // Ends the window with Cancel and waits for the program to end.
  void Stop();
  HWND Window() const { return hwnd_; }
  HWND Control(int id) const { return GetDlgItem(hwnd_, id); }
  std::string Text(HWND hwnd) const;

  FakeDriver driver;
  FakeDirectInput input;  // used on the program's thread only once started
  FakeFileDialogs fileDialogs;

 private:
  Win32Platform win32_{GetModuleHandleA(nullptr)};
  MixerPlatform platform_ = win32_.PortsWith(driver, input, fileDialogs);
  std::thread thread_;
  HWND hwnd_ = nullptr;
};

}  // namespace zevra::test
