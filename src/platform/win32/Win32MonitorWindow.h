// The monitor window: a modeless dialog from its own template, owned by the main window. The main
// window's modal loop knows nothing of it, so a message filter hook gives it the dialog keys
// (Tab, Escape) while it is open.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "platform/MonitorWindowPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32MonitorWindow final : public MonitorWindowPort {
 public:
  Win32MonitorWindow(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  ~Win32MonitorWindow() override { Close(); }
  Win32MonitorWindow(const Win32MonitorWindow&) = delete;
  Win32MonitorWindow& operator=(const Win32MonitorWindow&) = delete;

  bool Open(MonitorContent& content) override;
  void Close() override;

 private:
  static INT_PTR CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK MessageFilter(int code, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Refresh();
  void ShowSources(const std::vector<std::string>& names);
  void ShowJoysticks(const MonitorFrame& frame);
  void ShowAxis(int bar, int value, int32_t position);
  void ShowCheck(int id, bool checked);

  void* instance_;
  Win32MainWindow& owner_;
  HWND hwnd_ = nullptr;
  HHOOK hook_ = nullptr;
  MonitorContent* content_ = nullptr;
  MonitorFrame shown_;
  bool fresh_ = true;  // nothing shown yet: every control is set
  std::vector<std::string> listed_;
  int32_t chosen_ = -1;
  std::vector<std::string> joysticksListed_;
  int32_t chosenJoystick_ = -1;  // the number of the joystick chosen in the list, -1: none
};

}  // namespace zevra
