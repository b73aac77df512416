// What the program needs of the desktop shell around its main window: files dropped on it from
// Explorer, its icon in the notification area while the window is hidden there, and a page it
// wrote opened in the user's browser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

class ShellPort {
 public:
  virtual ~ShellPort() = default;
  // The main window accepts files dragged onto it (DragAcceptFiles).
  virtual void AcceptDroppedFiles() = 0;
  virtual bool IsFolder(const char* path) = 0;

  // The program's icon in the notification area with this tooltip, telling the window
  // of clicks on it (MainWindowEvents): added, or its tooltip changed when it is there. False when
  // the shell refused.
  virtual bool ShowTrayIcon(const char* tooltip) = 0;
  virtual void RemoveTrayIcon() = 0;
  // The icon's menu, "&Show" and "E&xit", at the pointer; a choice comes as ShowAsked or
  // CloseAsked.
  virtual void ShowTrayMenu() = 0;

  // Hides the window; it stays hidden, whatever else would show it, until RestoreWindow.
  virtual void HideWindow() = 0;
  // Shows the window again, restored from minimised and in front.
  virtual void RestoreWindow() = 0;
  // The window's first showing (at the start of its modal run) is skipped: it starts hidden.
  virtual void StartHidden() = 0;

  // Opens a file the program wrote (the sheet's page) in the program the user opens such files
  // with, the default browser for a page; false when the shell could not.
  virtual bool OpenPage(const char* path) = 0;
};

}  // namespace zevra
