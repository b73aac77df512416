// The text of an axis row's tools as the settings file holds them, beside a row's sources: a trim
// "UP, DOWN, STEP, RATE" and its centre "SOURCE", buttons that are the axis "UP, DOWN, RATE,
// low|centre|spring", a split "lower" or "upper", a smoothing "MS". A source is a controller's
// instance GUID and "button N", "hat H up|right|down|left" or "axis A above|below P", as a mode
// change's; STEP is percent of the full range (0 to 100), RATE percent a second (0 to 1000; a trim
// has a step or a rate, buttons a rate), MS 5 to 500.
#pragma once

#include <string>

#include "mapping/MappingTable.h"

namespace zevra {

// Each parse gives false, with its value untouched, for a text that is not one; each format gives
// an empty text for a value that is not set.
bool ParseToolButtonText(const std::string& text, ToolButton& button);
std::string FormatToolButtonText(const ToolButton& button);

bool ParseTrimText(const std::string& text, AxisTrim& trim);
std::string FormatTrimText(const AxisTrim& trim);

bool ParseButtonAxisText(const std::string& text, ButtonAxis& axis);
std::string FormatButtonAxisText(const ButtonAxis& axis);

// The words of the button axis's starts, in ButtonAxisStart's order, and of the split's halves.
inline constexpr const char* kButtonAxisStartWords[kButtonAxisStartCount] = {"low", "centre",
                                                                             "spring"};
bool ParseSplitText(const std::string& text, AxisSplit& split);
std::string FormatSplitText(AxisSplit split);

bool ParseSmoothText(const std::string& text, int32_t& ms);

// Whether the values are within their limits: what the dialog checks before it takes them.
bool ValidTrimAmounts(int32_t stepPercent, int32_t ratePercent);
bool ValidButtonAxisRate(int32_t ratePercent);
bool ValidSmoothMs(int32_t ms);

}  // namespace zevra
