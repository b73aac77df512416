// What a set-up binds, as lines of words: for each thing a control of a controller does in a mode,
// one binding that names the control, the mode, what it feeds and how. Both views of the sheet
// (by controller, and by what is fed) are drawn from this one list, so that a new kind of row is
// added to the sheet here alone: its bindings in BindingsOf, its words beside the others'.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mapping/Setup.h"
#include "mapping/SetupRows.h"
#include "platform/Guid.h"

namespace zevra {

// A controller's control, in the order of a controller's rows: its axes, its buttons, then its
// hats' directions.
enum class ControlKind { Axis, Button, Hat };

struct Control {
  ControlKind kind = ControlKind::Axis;
  int32_t index = 0;      // axis 0 to 7, button 0 to 31, hat 0 to 3
  int32_t direction = 0;  // a hat's: up, right, down, left

  bool operator<(const Control& other) const;
  bool operator==(const Control& other) const {
    return kind == other.kind && index == other.index && direction == other.direction;
  }
};

// "X Axis", "Button 5", "Hat 1 Up", as the row boxes name them.
std::string ControlName(const Control& control);

struct SheetBinding {
  Guid controller;
  Control control;
  int32_t mode = 0;
  // The mode takes the row from its parent rather than holding its own.
  bool inherited = false;
  // Where it goes on the fed side: a section (a virtual joystick, the mode changes) in the
  // sections' order, and its row there in the rows' order.
  int32_t groupOrder = 0;
  std::string group;  // "Virtual joystick 1"
  int32_t outputOrder = 0;
  std::string output;  // "X Axis", "Change 1"
  // Seen from the controller: what the control does ("Virtual joystick 1: X Axis", "Mode: hold
  // Combat") and a short label for the drawing ("VJ1 X Axis").
  std::string does;
  std::string label;
  // Seen from the fed side: where it comes from ("Flight Stick: Y Axis"); empty for a binding the
  // fed side does not list again (a merge's second axis, said in its first one's words).
  std::string from;
  // How, in a few words: "toggle", "inverted, dead zone 5% centre", "above 90%".
  std::string how;
};

// The name the sheet gives a controller: its name from the set-up's devices, or its GUID.
std::string ControllerName(const Setup& setup, const Guid& controller);

// Every binding of the rows (taken from a set-up, its modes resolved), in the order of the
// joysticks, their modes and their rows, then the mode changes.
std::vector<SheetBinding> BindingsOf(const Setup& setup, const SetupRows& rows);

}  // namespace zevra
