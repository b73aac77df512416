// The "Modes" dialog: the set-up's modes beside Default (add, rename, remove, each one's parent)
// and the changes that switch between them, each from a controller's button, hat direction or
// axis zone, chosen from lists or with Detect. It shows what it is given and hands back what the
// user chose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Modes.h"

namespace zevra {

// A mode beside Default: its name and the mode it falls back to (0, Default, or another one's
// number: its position in ModesRequest::modes plus one).
struct ModeEntry {
  std::string name;
  int32_t parent = 0;
  int32_t was = 0;  // its number when the dialog opened; 0 for a mode added in it
};

// One change: its kind, its mode (hold and switch; 0 is Default) or the modes it cycles through
// in their order, and its source: a controller (a position in ModesRequest::controllers, or -1),
// an element (a position in ModesRequest::elements, or -1) and, for an axis zone, its level in
// percent as typed.
struct ModeChangeEntry {
  ModeChangeKind kind = ModeChangeKind::Hold;
  int32_t mode = 1;
  std::vector<int32_t> cycle;
  int32_t controller = -1;
  int32_t element = -1;
  std::string level = "50";
};

struct ModesRequest {
  std::vector<ModeEntry> modes;          // in and out: modes 1 to 7
  std::vector<ModeChangeEntry> changes;  // in and out
  std::vector<std::string> controllers;  // the controllers to choose from
  // The sources to choose from: "Button 1" to "Button 32", "Hat 1 Up" to "Hat 4 Left", then for
  // each axis "X axis above" and "X axis below" (from firstZoneElement on, which take a level).
  std::vector<std::string> elements;
  int32_t firstZoneElement = 0;
  bool notice = true;  // in and out: "Show the mode's name on screen at a change"
};

// What is wrong with the request (on OK) or with a change being added or edited, or null.
using ModesProblemCheck = const char* (*)(const ModesRequest&);
using ModeChangeProblemCheck = const char* (*)(const ModesRequest&, const ModeChangeEntry&);
// A change as the dialog's list shows it ("hold Combat: Stick, Button 4").
using ModeChangeDescription = std::string (*)(const ModesRequest&, const ModeChangeEntry&);

// Detect in a change's dialog: waits for the user to press a button, push a hat or move an axis
// and hands back its controller and element positions (and an axis zone's level text); false
// when nothing was picked.
class ModeSourceDetect {
 public:
  virtual ~ModeSourceDetect() = default;
  virtual bool Detect(ModeChangeEntry& change) = 0;
};

// What the dialog asks of the program: its checks, the text of a change, and the rules of adding
// and removing a mode (app/modes/ModesEditor.h), so that the dialog itself only shows and hands
// on.
struct ModesDialogRules {
  ModesProblemCheck modes = nullptr;
  ModeChangeProblemCheck change = nullptr;
  ModeChangeDescription describe = nullptr;
  // A mode added: its number, or 0 when there is no room.
  int32_t (*add)(ModesRequest&) = nullptr;
  // A mode removed: the mode selected then.
  int32_t (*remove)(ModesRequest&, int32_t) = nullptr;
};

class ModesDialogPort {
 public:
  virtual ~ModesDialogPort() = default;
  // Shows the dialog until OK with modes in which rules.modes finds nothing wrong (true, the
  // request holding the choices; a problem is shown and the dialog stays) or Cancel (false). A
  // change's own dialog takes a change only when rules.change finds nothing wrong with it.
  virtual bool Run(ModesRequest& request, const ModesDialogRules& rules,
                   ModeSourceDetect& detect) = 0;
};

}  // namespace zevra
