#include "app/window/StatusLine.h"

#include <cstdio>

namespace zevra {

void ShowPostedStatus(MainWindowPort& view, VirtualJoystickOutputs& outputs, int32_t shown,
                      intptr_t value) {
  int32_t number = 0;
  const std::unique_ptr<char[]> text = TakePostedStatus(outputs, value, &number);
  // Each joystick's link tells its own status; the line shows the one of the joystick shown.
  if (text != nullptr && number == NumberIndex(shown)) view.ShowStatus(text.get());
}

void ShowReadFailure(MainWindowPort& view, uint32_t code) {
  char text[96];
  std::snprintf(text, sizeof text, kStatusReadErrorFormat, code);
  view.ShowStatus(text);
}

void ShowPostedStatus(MainWindowPort& view, StatusTextCopies& copies, intptr_t value) {
  const std::unique_ptr<char[]> text = copies.Take(value);
  if (text != nullptr) view.ShowStatus(text.get());
}

}  // namespace zevra
