// The real main window from the real template, run by the real dialog host on a thread of its
// own, with the stand-in driver (a bus listing virtual joysticks 1 and 2) and stand-in
// controllers behind it, so that a test can look at and drive the window from outside.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/MixerApp.h"
#include "platform/portable/IniFileStore.h"
#include "platform/win32/Win32ChoiceLists.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32DetectDialog.h"
#include "platform/win32/Win32DeviceChanges.h"
#include "platform/win32/Win32DialogHost.h"
#include "platform/win32/Win32MainWindow.h"
#include "platform/win32/Win32MonitorWindow.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SlotMenu.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"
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
  Win32MainWindow window_;
  Win32ChoiceLists lists_{window_};
  Win32DialogHost host_{GetModuleHandleA(nullptr), window_};
  IniFileStore settings_;
  Win32StopEvent stopEvent_;
  Win32WorkerThread workerThread_;
  Win32Shell shell_{GetModuleHandleA(nullptr), window_, host_};
  Win32Clock clock_;
  Win32DeviceChanges deviceChanges_{window_};
  Win32MonitorWindow monitor_{GetModuleHandleA(nullptr), window_};
  Win32DetectDialog detect_{GetModuleHandleA(nullptr), window_};
  Win32SlotMenu slotMenu_{window_};
  MixerPlatform platform_{driver,    input,          window_,    lists_,        host_,
                          settings_, fileDialogs,    stopEvent_, workerThread_, shell_,
                          clock_,    deviceChanges_, monitor_,   detect_,       slotMenu_};
  std::thread thread_;
  HWND hwnd_ = nullptr;
};

}  // namespace zevra::test
