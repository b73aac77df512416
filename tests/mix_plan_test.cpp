// The mix plan: what each slot record makes the worker read, and its hand-over from the window
// thread to the worker, which must never see half a plan (run under ThreadSanitizer too).
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include "mapping/MixPlanBuilder.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

struct FeedCase {
  SlotKind kind;
  int32_t joyIndex;
  int32_t element;
  SourceElement expected;
};

class SlotFeedTest : public ::testing::TestWithParam<FeedCase> {};

SourceElement FedBy(const MixPlan& plan, SlotKind kind, int at) {
  switch (kind) {
    case SlotKind::Axis:
      return plan.joysticks[0].axes[at].source;
    case SlotKind::Button:
      return plan.joysticks[0].buttons[at].source;
  }
  return {};
}

TEST_P(SlotFeedTest, ASlotFeedsOnlyWithAJoystickAndAnElementOfItsKind) {
  MappingTable mapping;
  SlotRecord& slot = mapping.Slot(GetParam().kind, 3);
  slot.joyIndex = GetParam().joyIndex;
  slot.element = GetParam().element;
  const auto plan = std::make_unique<MixPlan>();
  BuildMixPlan(mapping, 1, SourceJoystickTable{}, *plan);
  const SourceElement fed = FedBy(*plan, GetParam().kind, 3);
  EXPECT_EQ(fed.joyIndex, GetParam().expected.joyIndex);
  EXPECT_EQ(fed.element, GetParam().expected.element);
  int feeding = 0;
  for (const SlotRecord& other : mapping.slots) {
    feeding += FedBy(*plan, other.kind, other.at).joyIndex != kNone ? 1 : 0;
  }
  EXPECT_EQ(feeding, GetParam().expected.joyIndex != kNone ? 1 : 0) << "no other slot feeds";
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotFeedTest,
                         ::testing::Values(FeedCase{SlotKind::Axis, 2, 7, {2, 7}},
                                           FeedCase{SlotKind::Axis, 2, 8, {kNone, kNone}},
                                           FeedCase{SlotKind::Axis, kNone, 1, {kNone, kNone}},
                                           FeedCase{SlotKind::Axis, 0, kNone, {kNone, kNone}},
                                           FeedCase{SlotKind::Button, 15, 31, {15, 31}},
                                           FeedCase{SlotKind::Button, 1, 32, {1, 32}},
                                           FeedCase{SlotKind::Button, 1, 47, {1, 47}},
                                           FeedCase{SlotKind::Button, 1, 48, {kNone, kNone}},
                                           FeedCase{SlotKind::Button, 1, -5, {kNone, kNone}}));

void PublishPlanFeedingAxis0From(MixPlanExchange& exchange, int32_t joyIndex) {
  MixPlan& plan = exchange.Draft();
  plan.joystickCount = 1;
  plan.joysticks[0].axes[0].source = {joyIndex, 0};
  exchange.Publish();
}

TEST(MixPlanExchange, ThePlanTheWorkerHoldsIsNeverRewritten) {
  MixPlanExchange exchange;
  PublishPlanFeedingAxis0From(exchange, 1);
  const MixPlan& held = exchange.Take();
  for (int32_t n = 2; n < 50; ++n) PublishPlanFeedingAxis0From(exchange, n);
  EXPECT_EQ(held.joysticks[0].axes[0].source.joyIndex, 1) << "publications go to the other plans";
  EXPECT_EQ(exchange.Take().joysticks[0].axes[0].source.joyIndex, 49)
      << "the next take is the newest";
  EXPECT_EQ(exchange.Take().publication, 49u) << "each publication numbered";
}

TEST(MixPlanExchange, BeforeAnyPublicationNothingIsFed) {
  MixPlanExchange exchange;
  const MixPlan& plan = exchange.Take();
  EXPECT_EQ(plan.joystickCount, 0);
  EXPECT_EQ(plan.publication, 0u);
}

// Plan p feeds virtual axis i from source (p + i) % 16, its axis i, and every button from
// source p % 2, of which source 0 holds every button and source 1 none. A record mixed from
// one whole plan therefore names its plan in axis 1 and agrees with it everywhere else.
void MakePlan(MappingTable& mapping, int p) {
  for (int i = 0; i < kAxisSlotCount; ++i) {
    mapping.Slot(SlotKind::Axis, i).joyIndex = (p + i) % kMaxSourceJoysticks;
    mapping.Slot(SlotKind::Axis, i).element = i;
  }
  for (int b = 0; b < kButtonSlotCount; ++b) {
    mapping.Slot(SlotKind::Button, b).joyIndex = p % 2;
    mapping.Slot(SlotKind::Button, b).element = b;
  }
}

// The plan a record was mixed from, or -1 when it mixes two.
int PlanOf(const test::FakeDriver::Record& record) {
  const int first = (RecordAxis(record.data(), 0) - 1) / 1000;
  for (int i = 0; i < kAxisSlotCount; ++i) {
    const int32_t value = RecordAxis(record.data(), i);
    if (value != 1000 * ((first + i) % kMaxSourceJoysticks) + i + 1) return -1;
  }
  for (int b = 0; b < kButtonSlotCount; ++b) {
    if (RecordButton(record.data(), b) != (first % 2 == 0 ? 1 : 0)) return -1;
  }
  return first;
}

TEST(MixPlanExchange, EveryRecordComesFromOneWholePlanWhileTenThousandArePublished) {
  test::WorkerRecords<test::ScriptedStopEvent> r;
  for (int j = 0; j < kMaxSourceJoysticks; ++j) {
    test::FakeSourceDevice& source = r.AddSource();
    for (int e = 0; e < kSourceAxisCount; ++e) source.SetAxis(e, 1000 * j + e + 1);
    for (int b = 0; b < kSourceButtonCount; ++b) source.SetButton(b, j == 0 ? 0x80 : 0);
  }
  MakePlan(r.mapping, 0);
  PublishMixPlan(r.mapping, r.sources, r.records.plans);

  std::atomic<bool> done{false};
  std::atomic<int> ticks{0};
  std::thread worker([&] {
    while (!done.load()) {
      RunUpdateTick(r.context);
      ++ticks;
    }
  });
  for (int p = 1; p <= 10000; ++p) {
    MakePlan(r.mapping, p);
    PublishMixPlan(r.mapping, r.sources, r.records.plans);
    // Every tenth plan waits for a tick, so that the two threads meet a thousand times.
    const int seen = ticks.load();
    while (p % 10 == 0 && ticks.load() == seen) std::this_thread::yield();
  }
  done = true;
  worker.join();
  RunUpdateTick(r.context);

  const auto records = r.Received();
  std::set<int> plansSeen;
  for (const auto& record : records) {
    const int plan = PlanOf(record);
    ASSERT_GE(plan, 0) << "a record mixed from two plans";
    plansSeen.insert(plan);
  }
  EXPECT_EQ(PlanOf(records.back()), 10000 % kMaxSourceJoysticks) << "the last plan is fed";
  EXPECT_GT(plansSeen.size(), 1u) << "the worker took new plans while they came";
  r.window.DeliverStatusTexts(r.link.Number);
}

}  // namespace
}  // namespace zevra
