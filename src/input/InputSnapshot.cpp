/*
 * Hands the worker's latest input and output to readers through two slots guarded by sequence
 * numbers. Publish builds the snapshot in staging_, copies the used words into the slot that is
 * not the newest, then points newest_ at it. Read copies the newest slot and starts over if its
 * number shows a write in between. Publish must stay on a single thread, because staging_,
 * published_ and the sequence update have no guard against a second writer.
 */
#include "input/InputSnapshot.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace zevra {
namespace {

static_assert(std::is_trivially_copyable<InputSnapshot>::value, "copied word by word");
constexpr int kReadTries = 4;

}  // namespace

const uint8_t* SentRecordOf(const InputSnapshot& snapshot, int32_t number) {
  // Bounded by the array size as well as the count, so an oversized sentCount cannot run past the
  // end.
  for (int32_t j = 0; j < snapshot.sentCount && j < kMaxFedJoysticks; ++j) {
    if (snapshot.sentNumbers[j] == number) return snapshot.sent[j].data();
  }
  return nullptr;
}

int32_t TrimOf(const InputSnapshot& snapshot, int32_t number, int axis) {
  for (int32_t j = 0; j < snapshot.sentCount && j < kMaxFedJoysticks; ++j) {
    if (snapshot.sentNumbers[j] == number && axis >= 0 && axis < kAxisSlotCount) {
      return snapshot.trims[j][axis];
    }
  }
  return 0;
}

void SnapshotExchange::Publish(const JoystickState* states, int32_t count, const MixPlan& plan,
                               const VirtualJoystickOutputs& outputs, const FedTrims* trims,
                               const HeldOutputs* held) {
  // The count goes up before use, so the first publication is tick 1, and its low bit picks the
  // slot below.
  staging_.tick = ++published_;
  count = count < 0 ? 0 : count > kMaxSourceJoysticks ? kMaxSourceJoysticks : count;
  staging_.sourceCount = count;
  const int32_t fed = plan.joystickCount < 0                  ? 0
                      : plan.joystickCount > kMaxFedJoysticks ? kMaxFedJoysticks
                                                              : plan.joystickCount;
  staging_.sentCount = fed;
  for (int32_t j = 0; j < fed; ++j) {
    const int32_t number = plan.joysticks[j].number;
    staging_.sentNumbers[j] = number;
    staging_.sent[j] = outputs.State(number).Bytes();
    staging_.trims[j] = trims != nullptr ? (*trims)[j] : std::array<int16_t, kAxisSlotCount>{};
  }
  staging_.held = held != nullptr ? *held : HeldOutputs{};
  for (int32_t i = 0; i < count; ++i) staging_.states[i] = states[i];
  // Only the words of the listed joysticks' states and of the records sent: the rest is never
  // read.
  const size_t statesEnd = offsetof(InputSnapshot, states) + sizeof(JoystickState) * count;
  // The first copy runs from the start through the listed states and so takes in the members
  // before them. A member added after `states` needs a copy range of its own.
  const size_t sentBegin = offsetof(InputSnapshot, sent);
  const size_t sentEnd = sentBegin + ZEVRA_STATE_RECORD_SIZE * static_cast<size_t>(fed);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&staging_);

  const uint32_t at = published_ & 1u;
  Slot& slot = slots_[at];
  const uint32_t sequence = slot.sequence.load(std::memory_order_relaxed);
  // The number turns odd before any word changes. With the fence, a reader that picked up a new
  // word also finds the number changed when it checks again.
  slot.sequence.store(sequence + 1, std::memory_order_relaxed);
  std::atomic_thread_fence(std::memory_order_release);
  const auto copy = [&](size_t from, size_t to) {
    // Widened outwards to whole 8-byte words, so bytes next to a range may be copied too.
    for (size_t w = from / 8; w < (to + 7) / 8 && w < kWords; ++w) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + 8 * w, sizeof word);
      slot.words[w].store(word, std::memory_order_relaxed);
    }
  };
  copy(0, statesEnd);
  copy(sentBegin, sentEnd);
  slot.sequence.store(sequence + 2, std::memory_order_release);
  // Switched last, so readers are sent to the slot only once it is complete.
  newest_.store(at, std::memory_order_release);
}

bool SnapshotExchange::Read(InputSnapshot& snapshot) const {
  for (int attempt = 0; attempt < kReadTries; ++attempt) {
    const Slot& slot = slots_[newest_.load(std::memory_order_acquire)];
    const uint32_t before = slot.sequence.load(std::memory_order_acquire);
    if (before == 0) return false;  // nothing published yet
    if ((before & 1u) != 0) continue;
    // Copied to a local first, so the caller's snapshot stays untouched when a try fails.
    uint64_t words[kWords];
    for (size_t w = 0; w < kWords; ++w) words[w] = slot.words[w].load(std::memory_order_relaxed);
    // Keeps the word loads ahead of the second look at the number; otherwise a torn copy could
    // pass as whole.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (slot.sequence.load(std::memory_order_relaxed) != before) continue;
    std::memcpy(&snapshot, words, sizeof snapshot);
    return true;
  }
  return false;
}

}  // namespace zevra
