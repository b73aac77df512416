// The snapshot the worker publishes for the monitor and detection: what it holds, and that a
// reader on another thread only ever gets a whole snapshot of one tick while the worker goes on.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>

#include "input/InputSnapshot.h"

namespace zevra {
namespace {

// The states a worker read from its sources.
struct ReadStates {
  int32_t count = 0;
  std::array<JoystickState, kMaxSourceJoysticks> states{};
};

// A plan that feeds virtual joysticks 1 and 3.
std::unique_ptr<MixPlan> PlanFeedingOneAndThree() {
  auto plan = std::make_unique<MixPlan>();
  plan->joystickCount = 2;
  plan->joysticks[0].number = 1;
  plan->joysticks[1].number = 3;
  return plan;
}

void FillTick(ReadStates& sources, VirtualJoystickState& state, int32_t value) {
  for (int32_t i = 0; i < sources.count; ++i) {
    for (int32_t& axis : sources.states[i].axes) axis = value;
    sources.states[i].buttons[31] = static_cast<uint8_t>(value);
  }
  for (int axis = 0; axis < 8; ++axis) state.SetAxis(axis, value);
}

TEST(InputSnapshot, HoldsTheStatesReadAndTheRecordOfEveryJoystickFed) {
  SnapshotExchange exchange;
  InputSnapshot snapshot;
  EXPECT_FALSE(exchange.Read(snapshot)) << "nothing published yet";
  ReadStates sources;
  sources.count = 3;
  VirtualJoystickOutputs outputs;
  const std::unique_ptr<MixPlan> plan = PlanFeedingOneAndThree();
  FillTick(sources, outputs.State(1), 1234);
  outputs.State(3).SetAxis(5, 4321);
  exchange.Publish(sources.states.data(), sources.count, *plan, outputs);
  ASSERT_TRUE(exchange.Read(snapshot));
  EXPECT_EQ(snapshot.tick, 1u);
  EXPECT_EQ(snapshot.sourceCount, 3);
  EXPECT_EQ(snapshot.states[2].axes[7], 1234);
  ASSERT_NE(SentRecordOf(snapshot, 1), nullptr);
  EXPECT_EQ(RecordAxis(SentRecordOf(snapshot, 1), 5), 1234);
  ASSERT_NE(SentRecordOf(snapshot, 3), nullptr);
  EXPECT_EQ(RecordAxis(SentRecordOf(snapshot, 3), 5), 4321);
  EXPECT_EQ(SentRecordOf(snapshot, 2), nullptr) << "not fed";
  FillTick(sources, outputs.State(1), 99);
  exchange.Publish(sources.states.data(), sources.count, *plan, outputs);
  ASSERT_TRUE(exchange.Read(snapshot));
  EXPECT_EQ(snapshot.tick, 2u);
  EXPECT_EQ(snapshot.states[0].axes[0], 99);
}

TEST(InputSnapshot, AReaderOnlyEverSeesOneWholeTick) {
  SnapshotExchange exchange;
  ReadStates sources;
  sources.count = kMaxSourceJoysticks;
  VirtualJoystickOutputs outputs;
  const std::unique_ptr<MixPlan> plan = PlanFeedingOneAndThree();
  std::atomic<bool> stop{false};
  std::thread worker([&] {
    for (int32_t value = 1; !stop.load(); ++value) {
      FillTick(sources, outputs.State(1), value);
      FillTick(sources, outputs.State(3), value);
      exchange.Publish(sources.states.data(), sources.count, *plan, outputs);
    }
  });
  int whole = 0;
  // Until enough whole snapshots were checked (the worker may start late).
  for (long read = 0; whole < 5000 && read < 100000000; ++read) {
    InputSnapshot snapshot;
    if (!exchange.Read(snapshot)) continue;
    ++whole;
    const int32_t value = snapshot.states[0].axes[0];
    for (int32_t i = 0; i < snapshot.sourceCount; ++i) {
      for (int32_t axis : snapshot.states[i].axes) ASSERT_EQ(axis, value) << "a torn snapshot";
      ASSERT_EQ(snapshot.states[i].buttons[31], static_cast<uint8_t>(value));
    }
    ASSERT_EQ(RecordAxis(SentRecordOf(snapshot, 1), 7), value);
    ASSERT_EQ(RecordAxis(SentRecordOf(snapshot, 3), 7), value);
  }
  stop = true;
  worker.join();
  EXPECT_EQ(whole, 5000);
}

}  // namespace
}  // namespace zevra
