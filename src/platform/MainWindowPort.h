// What the program shows in its main window, in its own words: the title, the virtual joysticks
// on offer and the one fed, each row's controller and element, the status line and the interval.
// Lists take their items whole; a choice comes back as the item's value (MainWindowEvents). Rows
// are numbered 0 to 23: the 8 axes, then the 16 buttons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/MessageBoxPort.h"
#include "platform/WindowPostPort.h"

namespace zevra {

// The value of no choice, and of the "<clear>" item.
inline constexpr int32_t kNoChoice = -1;

struct ListItem {
  std::string text;
  int32_t value;
};

class MainWindowPort : public WindowPostPort, public MessageBoxPort {
 public:
  virtual void SetTitle(const char* text) = 0;
  // The virtual joystick list holds these items (in this order) and shows none chosen.
  virtual void ShowVirtualJoysticks(const std::vector<ListItem>& items) = 0;
  // The item with this value is shown chosen (the last such one); none for another value.
  virtual void ShowChosenVirtualJoystick(int32_t value) = 0;
  // Every row's controller box holds these items; they are sorted by their text as a user
  // reads them. No row shows a controller afterwards.
  virtual void ShowControllers(const std::vector<ListItem>& items) = 0;
  // The row shows the controller item with this value (the last such one), or none.
  virtual void ShowRowController(int row, int32_t value) = 0;
  // The row's element box holds these items, in this order, and shows none chosen.
  virtual void ShowRowElements(int row, const std::vector<std::string>& items) = 0;
  // The row shows the element at this position, or none for kNoChoice.
  virtual void ShowRowElement(int row, int32_t position) = 0;
  // The mode list holds these items (in this order); the one with this value is shown chosen.
  virtual void ShowModes(const std::vector<ListItem>& items, int32_t chosen) = 0;
  // The row shows its binding as taken from the mode's parent (greyed), or as its own.
  virtual void ShowRowInherited(int row, bool inherited) = 0;
  virtual void ShowStatus(const char* text) = 0;
  virtual void ShowInterval(const char* text) = 0;
};

}  // namespace zevra
