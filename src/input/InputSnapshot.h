// What the update worker last read and sent, for the windows that show input or detect a moved
// control: published after every tick while a reader wants it, read without the worker ever
// waiting for a reader. Two slots, each guarded by a sequence number (odd while being written):
// the worker writes the older slot, a reader copies the newer one and keeps the copy only when the
// number was even and unchanged around it. Every word is an atomic, so no access is a data race.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoystickOutputs.h"
#include "input/MixPlan.h"
#include "input/SourceJoystickTable.h"
#include "platform/JoystickState.h"
#include "platform/KeyboardMousePort.h"

namespace zevra {

// The trim of each axis of each joystick fed, in tenths of a percent of the full range, in the
// order of the records sent.
using FedTrims = std::array<std::array<int16_t, kAxisSlotCount>, kMaxFedJoysticks>;

// The keys and mouse buttons the key and mouse rows hold down now, for the monitor: the first
// kSnapshotHeldKeys keys, and the mouse buttons as bits (MouseButton's order).
inline constexpr int kSnapshotHeldKeys = 16;
struct HeldOutputs {
  int32_t keyCount = 0;
  std::array<KeyCode, kSnapshotHeldKeys> keys{};
  uint8_t buttons = 0;
};

struct InputSnapshot {
  uint32_t tick = 0;  // publications so far; 0: none yet
  int32_t sourceCount = 0;
  // The records last sent, one for each virtual joystick fed, with its number, and their trims.
  int32_t sentCount = 0;
  std::array<int32_t, kMaxFedJoysticks> sentNumbers{};
  FedTrims trims{};
  HeldOutputs held{};
  std::array<JoystickState, kMaxSourceJoysticks> states{};
  std::array<std::array<uint8_t, ZEVRA_STATE_RECORD_SIZE>, kMaxFedJoysticks> sent{};
};

// The record last sent to virtual joystick `number`, or null when the snapshot holds none for it.
const uint8_t* SentRecordOf(const InputSnapshot& snapshot, int32_t number);
// The trim of its axis, in tenths of a percent; 0 when it holds none.
int32_t TrimOf(const InputSnapshot& snapshot, int32_t number, int axis);

class SnapshotExchange {
 public:
  // Window thread: an open monitor or detection wants snapshots; the worker publishes only then.
  void AddReader() { readers_.fetch_add(1, std::memory_order_relaxed); }
  void RemoveReader() { readers_.fetch_sub(1, std::memory_order_relaxed); }
  bool Wanted() const { return readers_.load(std::memory_order_relaxed) > 0; }

  // Worker thread: the sources' states (count of them) and the records of the joysticks the plan
  // feeds; never waits, allocates nothing.
  void Publish(const JoystickState* states, int32_t count, const MixPlan& plan,
               const VirtualJoystickOutputs& outputs, const FedTrims* trims = nullptr,
               const HeldOutputs* held = nullptr);
  // Any thread: the newest whole snapshot; false (snapshot untouched) when there is none yet or
  // the worker overwrote it during every try.
  bool Read(InputSnapshot& snapshot) const;

 private:
  static constexpr size_t kWords = (sizeof(InputSnapshot) + 7) / 8;
  struct Slot {
    std::atomic<uint32_t> sequence{0};
    std::array<std::atomic<uint64_t>, kWords> words{};
  };

  std::array<Slot, 2> slots_{};
  std::atomic<uint32_t> newest_{0};
  std::atomic<int> readers_{0};
  uint32_t published_ = 0;   // worker only
  InputSnapshot staging_{};  // worker only
};

}  // namespace zevra
