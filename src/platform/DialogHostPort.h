// What the main window's logic needs of the framework that hosts it: the modal run, the system
// menu, the icons, the About box and a message box that has no owner window.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/MainWindowEvents.h"
#include "platform/MessageBoxPort.h"

namespace zevra {

// What the main dialog ends with when it is closed (the value of Cancel).
inline constexpr int kDialogClosed = 2;

class DialogHostPort {
 public:
  virtual ~DialogHostPort() = default;
  // Creates the main window and runs it modally, telling the events what happens to it; returns
  // the window's result (-1 when it could not be created).
  virtual int RunModal(MainWindowEvents& events) = 0;
  // Ends the modal run with this result once the event at hand is handled.
  // kDialogClosed: the window is closed, as by its Cancel.
  virtual void EndDialog(int result) = 0;
  // Appends a separator and an item to the system menu; false when the window has no system
  // menu or the menu refused an item.
  virtual bool AppendSystemMenuItem(const char* text, MenuCommand command) = 0;
  // The same without the separator: an item that belongs with the one before it.
  virtual bool AppendSystemMenuText(const char* text, MenuCommand command) = 0;
  // Gives an appended item this text, a check mark or none, and greys it or not; false when the
  // window has no system menu or no such item.
  virtual bool SetSystemMenuItem(MenuCommand command, const char* text, bool checked,
                                 bool enabled) = 0;
  // The About item's text from the program's resources; empty when there is none.
  virtual std::string AboutMenuText() = 0;
  // The program's icon as the window's large and small icon.
  virtual void SetWindowIcons() = 0;
  // The About box, modal over the main window.
  virtual void RunAboutBox() = 0;
  // A message box of its own, before the window is there or after it is gone.
  virtual MessageAnswer ShowMessageWithoutOwner(const char* text, const char* caption,
                                                MessageKind kind) = 0;
};

}  // namespace zevra
