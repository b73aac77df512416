// Sources beyond one element copied: a hat direction as a button, an axis past a level as a
// button, and two axes merged into one. Plain functions of the values, for the worker's tick.
#pragma once

#include <cstdint>

namespace zevra {

enum class HatDirection : uint8_t { Up, Right, Down, Left };
inline constexpr int kHatDirectionCount = 4;

// Whether a hat's POV value (hundredths of a degree clockwise from up; centred when its low word
// is 0xFFFF) presses the direction. The value is taken to the nearest of the 8 positions, and a
// diagonal presses both of its neighbours; a centred hat, or a value beyond a whole turn,
// presses none.
bool HatPresses(uint32_t pov, HatDirection direction);

// The axis range the sources are read in, and the zone's hysteresis: 2 % of that range.
inline constexpr int32_t kAxisLowest = 1;
inline constexpr int32_t kAxisHighest = 32767;
inline constexpr int32_t kZoneHysteresis = (kAxisHighest - kAxisLowest) * 2 / 100;

// The axis value at a level in percent of the full range (0 to 100, limited to it).
int32_t ZoneThreshold(int32_t levelPercent);

// Whether a zone's button is pressed: "above" presses at the threshold or higher and lets go
// only below threshold - hysteresis; "below" presses at the threshold or lower and lets go only
// above threshold + hysteresis. wasPressed is the button's state so far.
bool ZonePressed(int32_t value, int32_t threshold, bool above, bool wasPressed);

enum class MergeMode : uint8_t { Difference, Average, Larger, Sum };
inline constexpr int kMergeModeCount = 4;

// Two axis values merged, limited to 1 .. 32767: difference 16384 + (a - b) / 2 (a rudder from
// two pedals), average (a + b) / 2, larger, sum 16384 + (a - 16384) + (b - 16384).
int32_t MergeAxes(int32_t a, int32_t b, MergeMode mode);

}  // namespace zevra
