/*
 * Turns the tools of an axis row into settings text and back. A trim or button axis is cut at its
 * commas, each piece is read by its own parser into a copy, and the caller's value is replaced
 * once every piece has passed. Formatting joins the same pieces in the same order, so a change to
 * one direction needs the same change in the other.
 */
#include "mapping/AxisToolText.h"

#include <vector>

#include "mapping/ModeChangeText.h"
#include "mapping/PlainText.h"

namespace zevra {
namespace {

// The parts between commas, without the blanks around them.
std::vector<std::string> Parts(const std::string& text) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at = text.find(','); at != std::string::npos; at = text.find(',', from)) {
    parts.push_back(WithoutBlanksAround(text.substr(from, at - from)));
    from = at + 1;
  }
  // What follows the last comma is a part too, even when empty: "a,,b" gives three parts and an
  // empty text gives one, so the callers' count checks notice a missing or extra comma.
  parts.push_back(WithoutBlanksAround(text.substr(from)));
  return parts;
}

// A whole number from low to high, in up to four digits.
bool ParseWhole(const std::string& text, int32_t low, int32_t high, int32_t& number) {
  // Four digits keep the value at 9999 or less, so the sum below cannot overflow. Signs, blanks
  // and points fail the digit test, while leading zeros pass: "0050" reads as 50.
  if (text.empty() || text.size() > 4) return false;
  int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return false;
  number = value;
  return true;
}

std::string Lower(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

}  // namespace

bool ValidTrimAmounts(int32_t stepPercent, int32_t ratePercent) {
  // Either amount may be 0 but not both, as such a trim would never move: 0 and 50 pass, 0 and 0
  // do not.
  return stepPercent >= 0 && stepPercent <= kMostTrimStepPercent && ratePercent >= 0 &&
         ratePercent <= kMostToolRatePercent && (stepPercent > 0 || ratePercent > 0);
}

bool ValidButtonAxisRate(int32_t ratePercent) {
  return ratePercent >= 1 && ratePercent <= kMostToolRatePercent;
}

bool ValidSmoothMs(int32_t ms) {
  return ms >= kLeastSmoothMs && ms <= kMostSmoothMs;
}

bool ParseToolButtonText(const std::string& text, ToolButton& button) {
  SlotRecord source;
  source.kind = SlotKind::Button;
  if (!ParseControllerSourceText(text.c_str(), source)) return false;
  button.joyGuid = source.joyGuid;
  // The text names the controller by its GUID alone, so an index the button held before is cleared
  // rather than left pointing at another controller.
  button.joyIndex = kNone;
  button.element = source.element;
  // A zone belongs to the zone choice only; for any other element it goes back to its default, so
  // none is left over from the button's earlier value.
  button.zone = source.element == kZoneChoice ? source.zone : ButtonZone{};
  return true;
}

std::string FormatToolButtonText(const ToolButton& button) {
  if (!button.IsSet()) return {};
  SlotRecord source;
  source.kind = SlotKind::Button;
  source.joyGuid = button.joyGuid;
  source.element = button.element;
  source.zone = button.zone;
  return FormatControllerSourceText(source);
}

bool ParseTrimText(const std::string& text, AxisTrim& trim) {
  const std::vector<std::string> parts = Parts(text);
  if (parts.size() != 4) return false;
  // Starts from the caller's trim, so that fields this text does not carry keep their values and a
  // failure halfway changes nothing.
  AxisTrim read = trim;
  if (!ParseToolButtonText(parts[0], read.up) || !ParseToolButtonText(parts[1], read.down) ||
      !ParseWhole(parts[2], 0, kMostTrimStepPercent, read.stepPercent) ||
      !ParseWhole(parts[3], 0, kMostToolRatePercent, read.ratePercent) ||
      !ValidTrimAmounts(read.stepPercent, read.ratePercent)) {
    return false;
  }
  trim = read;
  return true;
}

std::string FormatTrimText(const AxisTrim& trim) {
  if (!trim.IsSet()) return {};
  return FormatToolButtonText(trim.up) + ", " + FormatToolButtonText(trim.down) + ", " +
         std::to_string(trim.stepPercent) + ", " + std::to_string(trim.ratePercent);
}

bool ParseButtonAxisText(const std::string& text, ButtonAxis& axis) {
  const std::vector<std::string> parts = Parts(text);
  if (parts.size() != 4) return false;
  ButtonAxis read = axis;
  if (!ParseToolButtonText(parts[0], read.up) || !ParseToolButtonText(parts[1], read.down) ||
      !ParseWhole(parts[2], 1, kMostToolRatePercent, read.ratePercent)) {
    return false;
  }
  const std::string start = Lower(parts[3]);
  bool known = false;
  // A word's place in the table is its enum value: "centre" is found at 1 and becomes the start
  // numbered 1. Reordering either one alone would change what saved files mean.
  for (int at = 0; at < kButtonAxisStartCount; ++at) {
    if (start != kButtonAxisStartWords[at]) continue;
    read.start = static_cast<ButtonAxisStart>(at);
    known = true;
  }
  if (!known) return false;
  axis = read;
  return true;
}

std::string FormatButtonAxisText(const ButtonAxis& axis) {
  if (!axis.IsSet()) return {};
  const auto start = static_cast<int>(axis.start);
  // A start outside the enum's range is written as the first word, which keeps the table read
  // within bounds and the text readable by the parser.
  return FormatToolButtonText(axis.up) + ", " + FormatToolButtonText(axis.down) + ", " +
         std::to_string(axis.ratePercent) + ", " +
         kButtonAxisStartWords[start >= 0 && start < kButtonAxisStartCount ? start : 0];
}

bool ParseSplitText(const std::string& text, AxisSplit& split) {
  const std::string word = Lower(WithoutBlanksAround(text));
  if (word != "lower" && word != "upper") return false;
  split = word == "lower" ? AxisSplit::Lower : AxisSplit::Upper;
  return true;
}

std::string FormatSplitText(AxisSplit split) {
  return split == AxisSplit::Lower ? "lower" : split == AxisSplit::Upper ? "upper" : "";
}

bool ParseSmoothText(const std::string& text, int32_t& ms) {
  return ParseWhole(WithoutBlanksAround(text), kLeastSmoothMs, kMostSmoothMs, ms);
}

}  // namespace zevra
