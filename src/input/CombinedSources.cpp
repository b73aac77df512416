/*
 * Derives buttons from hats and axis zones, and one axis from two, by integer arithmetic alone.
 * Nothing is remembered here: ZonePressed gets the button's previous state from its caller, with a
 * threshold in axis units such as ZoneThreshold gives.
 */
#include "input/CombinedSources.h"

namespace zevra {
namespace {

constexpr uint32_t kCentredLowWord = 0xFFFF;
constexpr uint32_t kWholeTurn = 36000;
constexpr uint32_t kEighthTurn = kWholeTurn / 8;
constexpr int64_t kCentre = 16384;
constexpr int kPercent = 100;

int32_t Limited(int64_t value) {
  return static_cast<int32_t>(value < kAxisLowest    ? kAxisLowest
                              : value > kAxisHighest ? kAxisHighest
                                                     : value);
}

}  // namespace

bool HatPresses(uint32_t pov, HatDirection direction) {
  if ((pov & 0xFFFF) == kCentredLowWord || pov >= kWholeTurn) return false;
  // 0 up, 1 up-right, 2 right, ... 7 up-left.
  const uint32_t position = (pov + kEighthTurn / 2) / kEighthTurn % 8;
  // Doubling puts the four directions on the even positions. A POV of 31500 is position 7, at
  // distance 7 from up and 1 from left, so it presses both.
  const uint32_t straight = static_cast<uint32_t>(direction) * 2;
  const uint32_t distance = (position + 8 - straight) % 8;
  return distance == 0 || distance == 1 || distance == 7;
}

int32_t ZoneThreshold(int32_t levelPercent) {
  const int64_t level = levelPercent < 0 ? 0 : levelPercent > kPercent ? kPercent : levelPercent;
  // Half of 100 is added to round to the nearest: 50 % gives 1 + 16383 = 16384.
  return static_cast<int32_t>(kAxisLowest +
                              ((kAxisHighest - kAxisLowest) * level + kPercent / 2) / kPercent);
}

bool ZonePressed(int32_t value, int32_t threshold, bool above, bool wasPressed) {
  // Widened so that adding or taking the hysteresis of 655 cannot overflow. Above 16384, a pressed
  // button holds down to 15729.
  const int64_t v = value;
  const int64_t t = threshold;
  if (above) return wasPressed ? v >= t - kZoneHysteresis : v >= t;
  return wasPressed ? v <= t + kZoneHysteresis : v <= t;
}

int32_t MergeAxes(int32_t a, int32_t b, MergeMode mode) {
  const int64_t x = a;
  const int64_t y = b;
  switch (mode) {
    case MergeMode::Difference:
      // Full against released, 32767 and 1, gives 16384 + 16383 = 32767.
      return Limited(kCentre + (x - y) / 2);
    case MergeMode::Average:
      return Limited((x + y) / 2);
    case MergeMode::Larger:
      return Limited(x > y ? x : y);
    case MergeMode::Sum:
      return Limited(kCentre + (x - kCentre) + (y - kCentre));
  }
  return Limited(x);
}

}  // namespace zevra
