// A set-up's modes: Default and up to seven more, each falling back to a parent, and the changes
// that switch between them, from any button source. Shared by the set-up, the plan the worker
// follows and the dialog that edits them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevra {

inline constexpr int kMaxModeCount = 8;         // Default and seven more
inline constexpr int kMaxModeChangeCount = 16;  // changes of one set-up
inline constexpr int32_t kDefaultMode = 0;
inline constexpr char kDefaultModeName[] = "Default";
inline constexpr size_t kMaxModeNameLength = 32;

// How a change changes the mode: hold (that mode while its source is pressed, the mode before
// when released), switch (a press goes to that mode), cycle (each press: the next of its modes),
// back (a press: the mode before the last change). In the order of these words.
enum class ModeChangeKind : int32_t { Hold, Switch, Cycle, Back };
inline constexpr int kModeChangeKindCount = 4;
inline constexpr const char* kModeChangeKindWords[kModeChangeKindCount] = {"hold", "switch",
                                                                           "cycle", "back"};

}  // namespace zevra
