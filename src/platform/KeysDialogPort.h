// The "Keys and mouse" dialog: the key and mouse rows of the mode the window edits, each line its
// source, behaviour and what it sends, added, edited and removed; a row's source chosen from lists
// or with Detect, its key pressed in a hot-key box or chosen from the list of every key. It shows
// what it is given and hands back what the user chose; what is typed is read by the program's
// checks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

// One row as the dialog edits it. A key row: its source (a controller, a position in
// KeysRequest::controllers, and an element, a position in KeysRequest::elements with an axis
// zone's level as typed), its behaviour (a position in KeysRequest::behaviours, and its amount as
// typed), what it sends ("Ctrl+F1", "macro A 50 B") and its repeat in ms ("" for none). A mouse
// row: its action (a position in KeysRequest::mouseActions; those before firstButtonAction move
// the pointer and read an axis, a position in KeysRequest::axes, as element) and its speed as
// typed (pixels or notches a second; a button takes none).
struct KeyRowEntry {
  bool mouse = false;
  int32_t row = -1;  // the set-up's row it was; -1 for one added in the dialog
  int32_t controller = -1;
  int32_t element = -1;
  std::string level = "50";
  int32_t behaviour = 0;
  std::string amount;
  std::string sends;
  std::string repeat;
  int32_t mouseAction = 0;
  std::string speed;
};

struct KeysRequest {
  std::string title;                     // "Keys and mouse: Default"
  std::vector<KeyRowEntry> rows;         // in and out
  std::vector<std::string> controllers;  // the controllers to choose from
  // A key row's or a mouse button's sources: "Button 1" to "Hat 4 Left", then the axis zones
  // ("X axis above", "X axis below") from firstZoneElement on, which take a level.
  std::vector<std::string> elements;
  int32_t firstZoneElement = 0;
  std::vector<std::string> axes;  // a mouse motion's source: "X axis" to "Slider 2"
  std::vector<std::string> behaviours;
  std::vector<std::string> amountLabels;  // per behaviour; empty for one without an amount
  KeyRowEntry added;                      // the row Add starts from
  std::vector<std::string> keyNames;      // every key, for the list
  std::vector<std::string> mouseActions;
  int32_t firstButtonAction = 0;
};

// The box a problem is mended in.
enum class KeyRowField : uint8_t {
  None,
  Controller,
  Element,
  Level,
  Behaviour,
  Amount,
  Sends,
  Repeat,
  MouseAction,
  Speed
};
struct KeyRowProblem {
  const char* text = nullptr;  // null: nothing wrong
  KeyRowField at = KeyRowField::None;
};

// What the dialog asks of the program (app/keys/KeysEditor.h): what is wrong with a row being
// added or edited beside the others, a row as the list shows it, and the chord of a key pressed
// in the hot-key box (its virtual key, the box's modifiers and whether it is an extended key),
// empty when the program has no name for it.
struct KeysDialogRules {
  KeyRowProblem (*check)(const KeysRequest& others, const KeyRowEntry& row) = nullptr;
  std::string (*describe)(const KeysRequest&, const KeyRowEntry&) = nullptr;
  std::string (*hotKeyText)(uint8_t vk, bool ctrl, bool shift, bool alt, bool extended) = nullptr;
};

// Detect in a row's dialog: waits for the user to press a button, push a hat or move an axis (a
// mouse motion's) and sets the row's controller and element; false when nothing was picked.
class KeyRowDetect {
 public:
  virtual ~KeyRowDetect() = default;
  virtual bool Detect(KeyRowEntry& row) = 0;
};

class KeysDialogPort {
 public:
  virtual ~KeysDialogPort() = default;
  // True on OK, the request's rows as the user left them; false on Cancel, untouched.
  virtual bool Run(KeysRequest& request, const KeysDialogRules& rules, KeyRowDetect& detect) = 0;
};

}  // namespace zevra
