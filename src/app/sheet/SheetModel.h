// The sheet of a set-up as plain values, for any writer: a section per controller (each control it
// uses, what that control does in each mode) and a section per thing fed (each virtual joystick's
// rows, the mode changes: where each comes from in each mode). Modes are columns; a mode's cell
// that says what Default's says is marked so, and a line the mode takes from its parent says so.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/sheet/SheetBindings.h"
#include "mapping/Setup.h"

namespace zevra {

struct SheetLine {
  std::string what;           // "Virtual joystick 1: X Axis", or "Flight Stick: Y Axis"
  std::string how;            // "toggle", or empty
  std::string inheritedFrom;  // the parent mode's name when the mode does not hold the row itself
};

struct SheetCell {
  std::vector<SheetLine> lines;  // none: nothing in that mode
  bool sameAsDefault = false;    // a mode's cell whose lines are Default's
};

struct SheetRow {
  std::string name;              // "X Axis", "Hat 1 Up"
  std::vector<SheetCell> cells;  // one a mode, Default first
};

// Which of a controller's controls the set-up uses, with a short label each (empty: unused), for
// a drawing of the controller.
struct ControllerDrawing {
  std::array<std::string, kSourceAxisCount> axes{};
  std::array<std::string, kSourceButtonCount> buttons{};
  std::array<std::array<std::string, kHatDirectionCount>, kSourceHatCount> hats{};
};

struct SheetSection {
  std::string title;     // the controller's name, "Virtual joystick 2"
  std::string identity;  // what identifies a controller: its USB IDs, its instance GUID
  std::vector<SheetRow> rows;
  ControllerDrawing drawing;  // controllers only
};

struct SheetMode {
  std::string name;
  std::string parent;  // empty for Default
};

struct Sheet {
  std::string title;  // the set-up's name
  std::string date;   // when the sheet was written, as given
  std::vector<SheetMode> modes;
  std::vector<SheetSection> controllers;
  std::vector<SheetSection> fed;
};

// The set-up's name from its file: "Flight" for "C:\Games\Flight.ini"; "Unsaved set-up" for none.
std::string SetupNameOf(const std::string& file);

// "USB 044F:B10A, instance {...}": what identifies a controller the set-up names.
std::string ControllerIdentity(const Setup& setup, const Guid& controller);

// The sheet of a set-up.
Sheet BuildSheet(const Setup& setup, const std::string& name, const std::string& date);

}  // namespace zevra
