// The shell around the main window through the real Win32 calls: dropped files (DragQueryFile),
// the notification area icon (Shell_NotifyIcon) and its menu, hiding and showing the window, a
// page opened with the program files of its type open with (ShellExecute).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ShellPort.h"
#include "platform/win32/Win32DialogHost.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

// The names a WM_DROPFILES carries (its wParam), in order, each cut to the longest path; the drop
// is finished (DragFinish) whatever it held.
std::vector<std::string> TakeDroppedFiles(uintptr_t drop);

class Win32Shell final : public ShellPort {
 public:
  Win32Shell(void* instance, Win32MainWindow& window, Win32DialogHost& host);

  void AcceptDroppedFiles() override;
  bool IsFolder(const char* path) override;
  bool ShowTrayIcon(const char* tooltip) override;
  void RemoveTrayIcon() override;
  void ShowTrayMenu() override;
  void HideWindow() override;
  void RestoreWindow() override;
  void StartHidden() override;
  // ShellExecute's "open" of that file, the one path given and nothing else.
  bool OpenPage(const char* path) override;

 private:
  Win32MainWindow& window_;
  Win32DialogHost& host_;
  void* icon_;
};

}  // namespace zevra
