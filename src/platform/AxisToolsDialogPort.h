// The "Axis tools" dialog of an axis row: two buttons that trim the axis or are the axis (with a
// third that puts the trim back), each a controller's button, hat direction or axis zone chosen
// from lists or with Detect; the half of its source it takes; its smoothing. It shows what it is
// given and hands back what the user chose, as typed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

// A button source: a controller (a position in AxisToolsRequest::controllers, or -1 for none), an
// element (a position in AxisToolsRequest::elements, or -1) and, for an axis zone, its level in
// percent as typed.
struct ToolSourceEntry {
  int32_t controller = -1;
  int32_t element = -1;
  std::string level = "50";
};

enum class ToolSourceRole { Up, Down, Centre };
inline constexpr int kToolSourceRoles = 3;

// What the buttons do: nothing, trim the row's axis, or be its axis.
enum class ToolButtonsUse { None, Trim, Axis };

struct AxisToolsRequest {
  std::string title;
  std::vector<std::string> controllers;
  // "Button 1" to "Button 32", "Hat 1 Up" to "Hat 4 Left", then for each axis "X Axis above" and
  // "X Axis below" (from firstZoneElement on, which take a level).
  std::vector<std::string> elements;
  int32_t firstZoneElement = 0;
  std::vector<std::string> uses;    // in ToolButtonsUse's order
  std::vector<std::string> starts;  // in ButtonAxisStart's order
  std::vector<std::string> splits;  // whole, lower half, upper half
  // In and out.
  int32_t use = 0;
  std::array<ToolSourceEntry, kToolSourceRoles> sources{};  // by ToolSourceRole
  std::string step = "2";                                   // percent of the full range a press
  std::string rate = "20";                                  // percent a second
  int32_t start = 0;
  int32_t split = 0;
  std::string smooth;  // ms; empty: not smoothed
};

// Which box mends a problem.
enum class AxisToolsField { Use, Up, Down, Centre, Step, Rate, Smooth };
struct AxisToolsProblem {
  const char* text = nullptr;  // null: fine
  AxisToolsField field = AxisToolsField::Use;
};

// What the dialog asks of the program: the check of OK, and the sentences it shows beside the
// split and the smoothing as they are chosen ("centre to maximum gives low to high", "adds about
// 30 ms of delay").
struct AxisToolsRules {
  AxisToolsProblem (*check)(const AxisToolsRequest&) = nullptr;
  std::string (*splitNote)(int32_t split) = nullptr;
  std::string (*smoothNote)(const std::string& smooth) = nullptr;
};

// Detect for one of the sources: waits for the user to press a button, push a hat or move an axis
// and hands back its controller and element positions; false when nothing was picked.
class ToolSourceDetect {
 public:
  virtual ~ToolSourceDetect() = default;
  virtual bool Detect(ToolSourceRole role, ToolSourceEntry& source) = 0;
};

}  // namespace zevra
