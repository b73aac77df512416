// The items the main window's lists hold before the program fills them: "Virtual joystick 1" to
// "Virtual joystick 16" (each with the value 0) in the virtual joystick list, and the source
// elements of its kind in every row's element box.
#pragma once

#include "platform/MainWindowPort.h"

namespace zevra {

inline constexpr int kTemplateVirtualJoysticks = 16;

void FillTemplateLists(MainWindowPort& view);

}  // namespace zevra
