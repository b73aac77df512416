// The elements a mode change or an axis tool's button is chosen from: every button and hat
// direction, then each axis above and below a level.
#pragma once

#include <string>
#include <vector>

namespace zevra {

// "Button 1" to "Button 32", "Hat 1 Up" to "Hat 4 Left", then "X Axis above", "X Axis below" and
// so on for each axis (from kButtonChoiceCount on, the zones).
std::vector<std::string> ButtonSourceElements();

}  // namespace zevra
