// The dialogs that give a slot row a source beyond one element: "axis as button" (a
// controller's axis above or below a level presses the row's button) and "merge with" (a second
// axis, of any controller, merged into the row's axis); and the one that sets how a button row
// presses its button ("behaviour"). Each shows the lists it is given and the choices it starts
// from, and hands back what the user chose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AxisToolsDialogPort.h"

namespace zevra {

// What the user may type in a level or an amount box.
inline constexpr size_t kLevelTextSize = 16;

// The lists to choose from; positions in them are the choices.
struct SourceLists {
  std::vector<std::string> controllers;
  std::vector<std::string> axes;
};

struct ZoneRequest {
  std::string title;
  SourceLists lists;
  int32_t controller = -1;  // in and out: positions, or -1 for none
  int32_t axis = -1;
  bool above = true;
  std::string level;  // in and out: the level in percent as typed
};

struct MergeRequest {
  std::string title;
  SourceLists lists;
  std::vector<std::string> modes;  // the first: not merged
  int32_t mode = 0;                // in and out: positions, or -1 for none
  int32_t controller = -1;
  int32_t axis = -1;
};

// A kind of behaviour as the dialog offers it: its name, a sentence that says what it does, the
// label of its amount (empty when it takes none) and what the amount starts from.
struct BehaviourKindChoice {
  std::string name;
  std::string sentence;
  std::string amountLabel;
  std::string amountDefault;
};

struct BehaviourRequest {
  std::string title;
  std::vector<BehaviourKindChoice> kinds;
  int32_t kind = 0;    // in and out: a position
  std::string amount;  // in and out: as typed
};

// What is wrong with the choices, or null when OK may close the dialog.
using ZoneProblemCheck = const char* (*)(const ZoneRequest&);
using MergeProblemCheck = const char* (*)(const MergeRequest&);
using BehaviourProblemCheck = const char* (*)(const BehaviourRequest&);

class SourceDialogPort {
 public:
  virtual ~SourceDialogPort() = default;
  // Shows the dialog until OK with choices in which `problem` finds nothing wrong (true, with the
  // request holding them; a problem is shown and the dialog stays) or Cancel (false).
  virtual bool RunZone(ZoneRequest& request, ZoneProblemCheck problem) = 0;
  virtual bool RunMerge(MergeRequest& request, MergeProblemCheck problem) = 0;
  virtual bool RunBehaviour(BehaviourRequest& request, BehaviourProblemCheck problem) = 0;
  // An axis row's tools (AxisToolsDialogPort.h): until OK with nothing wrong, or Cancel.
  virtual bool RunAxisTools(AxisToolsRequest& request, const AxisToolsRules& rules,
                            ToolSourceDetect& detect) = 0;
};

}  // namespace zevra
