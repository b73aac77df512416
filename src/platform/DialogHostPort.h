// What the main window's logic needs of the dialog framework that hosts it: ending the modal
// run, the system menu, string and icon resources, the About box, minimised painting, and a
// message box that has no owner window.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/DialogEventSink.h"

namespace zevra {

class DialogHostPort {
 public:
  virtual ~DialogHostPort() = default;
  // Creates the main window from its template and runs it modally, delivering its events to
  // the sink; returns the window's result (-1 when it could not be created).
  virtual int RunModal(DialogEventSink& events) = 0;
  // Ends the modal run with this result once the event at hand is handled.
  virtual void EndDialog(int result) = 0;
  // Appends a separator and a text item with this command to the system menu; false when the
  // window has no system menu or the menu refused an item.
  virtual bool AppendSystemMenuItem(const char* text, uint32_t command) = 0;
  // The same without the separator: an item that belongs with the one before it.
  virtual bool AppendSystemMenuText(const char* text, uint32_t command) = 0;
  // Gives an appended item this text, a check mark or none, and greys it or not; false when the
  // window has no system menu or no such item.
  virtual bool SetSystemMenuItem(uint32_t command, const char* text, bool checked,
                                 bool enabled) = 0;
  // A string resource, cut to size-1 characters; empty when there is none.
  virtual void LoadText(int id, char* buffer, size_t size) = 0;
  // The program's icon as the window's large and small icon.
  virtual void SetWindowIcons() = 0;
  // The About box, modal over the main window.
  virtual void RunAboutBox() = 0;
  // Draws the icon centred while the window is minimised; false (nothing done) otherwise.
  virtual bool PaintMinimisedIcon() = 0;
  // The image shown while the minimised window is dragged.
  virtual intptr_t DragIcon() = 0;
  virtual int ShowMessageBoxWithoutOwner(const char* text, const char* caption, uint32_t flags) = 0;
};

}  // namespace zevra
