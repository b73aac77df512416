/*
 * Adds and removes modes in the dialog's request, where a mode is known by its position in `modes`
 * plus one, so a removal has to rewrite the parents, changes and cycles that hold such numbers.
 */
#include "app/modes/ModesEditor.h"

#include <string>
#include <vector>

namespace zevra {
namespace {

// A number that named the removed mode names `instead`; the later ones move down one.
int32_t Renumbered(int32_t mode, int32_t removed, int32_t instead) {
  // The replacement is shifted too: with mode 2 removed and its parent 4, a child of 2 becomes 4
  // here and 3 on the next line.
  if (mode == removed) mode = instead;
  return mode > removed ? mode - 1 : mode;
}

}  // namespace

int32_t AddMode(ModesRequest& request) {
  auto& modes = request.modes;
  const int number = static_cast<int>(modes.size()) + 1;
  if (number >= kMaxModeCount) return 0;
  std::string name;
  for (int n = number;; ++n) {
    name = "Mode " + std::to_string(n);
    bool taken = false;
    for (const ModeEntry& mode : modes) taken = taken || mode.name == name;
    if (!taken) break;
  }
  modes.push_back({name, kDefaultMode, 0});
  return number;
}

int32_t RemoveMode(ModesRequest& request, int32_t removed) {
  auto& modes = request.modes;
  if (removed <= 0 || removed > static_cast<int32_t>(modes.size())) return removed;
  // Read before the erase, which puts the next mode in this place.
  const int32_t grandparent = modes[static_cast<size_t>(removed - 1)].parent;
  modes.erase(modes.begin() + (removed - 1));
  for (ModeEntry& mode : modes) mode.parent = Renumbered(mode.parent, removed, grandparent);
  for (ModeChangeEntry& change : request.changes) {
    change.mode = Renumbered(change.mode, removed, kDefaultMode);
    std::vector<int32_t> cycle;
    for (const int32_t mode : change.cycle) {
      if (mode != removed) cycle.push_back(Renumbered(mode, removed, kDefaultMode));
    }
    change.cycle = cycle;
  }
  const auto left = static_cast<int32_t>(modes.size());
  // Removing 3 of 3 gives 2.
  return removed <= left ? removed : left;
}

}  // namespace zevra
