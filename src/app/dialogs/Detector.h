// Detection of the control a user moves to bind a slot row, from the worker's snapshots: a
// baseline of every attached controller first, then the first button pressed from released, or
// the axis that moved furthest from its baseline once one moved more than a quarter of its range.
#pragma once

#include <array>
#include <cstdint>

#include "input/InputSnapshot.h"
#include "mapping/SlotKinds.h"

namespace zevra {

inline constexpr uint32_t kDetectBaselineMs = 250;
inline constexpr uint32_t kDetectTimeoutMs = 10000;
inline constexpr int32_t kDetectAxisTravel = (32767 - 1) / 4;  // a quarter of the range

enum class DetectOutcome { Waiting, Picked, NothingMoved };

struct DetectPick {
  int32_t joyIndex = kNone;
  int32_t element = kNone;
};

class Detector {
 public:
  explicit Detector(SlotKind kind) : kind_(kind) {}

  // A snapshot and the time since detection began. During the baseline a button held is
  // ignored until it is released, an axis that wanders more than a quarter of its range is
  // ignored throughout; controllers that come or go start the baseline again.
  DetectOutcome Feed(const InputSnapshot& snapshot, uint32_t elapsedMs);
  DetectPick Pick() const { return pick_; }

 private:
  void StartBaseline(const InputSnapshot& snapshot, uint32_t elapsedMs);
  // The element of the slot's kind that the user moved, once one did.
  DetectOutcome PickMoved(const InputSnapshot& snapshot);
  DetectOutcome PickButton(const InputSnapshot& snapshot);
  DetectOutcome PickAxis(const InputSnapshot& snapshot);

  SlotKind kind_;
  bool started_ = false;
  uint32_t baselineStart_ = 0;
  int32_t count_ = 0;
  std::array<std::array<int32_t, kSourceAxisCount>, kMaxSourceJoysticks> base_{};
  std::array<std::array<int32_t, kSourceAxisCount>, kMaxSourceJoysticks> low_{};
  std::array<std::array<int32_t, kSourceAxisCount>, kMaxSourceJoysticks> high_{};
  // Per button choice: the buttons, then the hat directions.
  std::array<std::array<bool, kButtonChoiceCount>, kMaxSourceJoysticks> held_{};
  std::array<std::array<bool, kButtonChoiceCount>, kMaxSourceJoysticks> wasPressed_{};
  DetectPick pick_;
};

}  // namespace zevra
