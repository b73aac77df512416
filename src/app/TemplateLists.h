// The items that template 102 puts into its combo boxes before the window's initialisation:
// "Virtual joystick 1" to "Virtual joystick 16" in list 1018 and the source element lists in
// every element box, each with item data 0.
#pragma once

#include "platform/ChoiceListPort.h"

namespace zevra {

inline constexpr int kTemplateVirtualJoysticks = 16;

void FillTemplateLists(ChoiceListPort& lists);

}  // namespace zevra
