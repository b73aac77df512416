// Runs the main window from dialog template 102 and delivers its messages, through its event
// table, as named events; also the About box (template 100), the system menu and the icons.
#pragma once

#include <windows.h>

#include "platform/DialogHostPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32DialogHost final : public DialogHostPort {
 public:
  Win32DialogHost(void* instance, Win32MainWindow& window);

  int RunModal(MainWindowEvents& events) override;
  void EndDialog(int result) override;
  bool AppendSystemMenuItem(const char* text, MenuCommand command) override;
  bool AppendSystemMenuText(const char* text, MenuCommand command) override;
  bool SetSystemMenuItem(MenuCommand command, const char* text, bool checked,
                         bool enabled) override;
  std::string AboutMenuText() override;
  void SetWindowIcons() override;
  void RunAboutBox() override;
  MessageAnswer ShowMessageWithoutOwner(const char* text, const char* caption,
                                        MessageKind kind) override;

  // While set, every attempt to show the main window is turned down, the dialog's own first
  // showing included: the window stays hidden until it is shown on purpose.
  void KeepHidden(bool hidden) { keepHidden_ = hidden; }

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void* instance_;
  Win32MainWindow& window_;
  void* icon_;
  HWND hwnd_ = nullptr;
  MainWindowEvents* events_ = nullptr;
  UINT taskbarCreated_;  // "TaskbarCreated", as the shell broadcasts it
  bool keepHidden_ = false;
};

}  // namespace zevra
