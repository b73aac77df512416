// A tick (poll, read, mix, successful send) must not touch the heap. This executable replaces the
// global allocation functions to count the allocations made while a tick runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "input/UpdateWorker.h"
#include "mapping/KeyText.h"
#include "mapping/MappingTable.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SetupRows.h"
#include "support/FakeDirectInput.h"
#include "support/FakeMainWindow.h"
#include "support/FixedHandleDevicePort.h"
#include "support/PreparedDeviceBase.h"
#include "support/ScriptedThreading.h"
#include "support/SlotSetups.h"

// The replacements below pair malloc with free by design; GCC cannot see that they are a set.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting.load()) ++g_allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_counting.load()) ++g_allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace zevra {
namespace {

// A device whose reads are plain copies, so only the program's own code can allocate.
class SilentDevice final : public test::PreparedDeviceBase {
 public:
  HResult Poll() override { return kDiOk; }
  HResult ReadState(JoystickState& state) override {
    state.axes[0] = ++reads;
    state.buttons[0] = 0x80;
    state.buttons[1] = (reads / 3) % 2 != 0 ? 0x80 : 0;  // no row reads it; a mode change does
    return kDiOk;
  }
  int32_t reads = 0;
};

// A control device that keeps only the last record, in a fixed buffer.
class LastRecordDriver final : public test::FixedHandleDevicePort {
 public:
  uint32_t Control(DeviceHandle, uint32_t, const void* input, uint32_t inputSize, void*, uint32_t,
                   uint32_t*) override {
    if (inputSize == sizeof last) std::memcpy(last, input, sizeof last);
    ++requests;
    return 0;
  }
  uint8_t last[54] = {};
  int requests = 0;
};

// Takes every key and mouse event, counting them, into nothing of its own.
class CountingKeyboardMouse final : public KeyboardMousePort {
 public:
  int32_t Send(const OutputEvent*, int32_t count) override {
    events += count;
    return count;
  }
  int events = 0;
};

// Every key row and mouse row bound: chords, macros, repeats and behaviours on the sources'
// first button (held) and second (pressed and let go every few ticks), motion from axis 1.
void AddKeyRows(SetupRows& rows) {
  const char* const sends[] = {"Ctrl+Shift+F1", "macro Ctrl+C 10 Ctrl+V", "Up",
                               "macro +Shift A -Shift", "Num5"};
  for (int k = 0; k < kMaxKeyRows; ++k) {
    SlotRecord& source = rows.keys.KeySource(k);
    source.joyIndex = k % 16;
    source.joyGuid = test::TestGuid(1);
    source.element = k % 2;
    if (k % 7 == 3) source.behaviour = {BehaviourKind::Turbo, 10};
    if (k % 7 == 5) source.behaviour = {BehaviourKind::Pulse, 20};
    (void)ParseKeySendsText(sends[k % 5], rows.keys.keys[k].sends);
    if (k % 9 == 4) rows.keys.keys[k].repeatMs = 20;
  }
  for (int m = 0; m < kMaxMouseRows; ++m) {
    const bool moves = m < 2;
    SlotRecord& source = rows.keys.MouseSource(m, moves);
    source.joyIndex = m;
    source.joyGuid = test::TestGuid(1);
    source.element = moves ? 0 : m % 2;
    rows.keys.mice[m] = {moves        ? (m == 0 ? MouseAction::MoveX : MouseAction::MoveY)
                         : m % 3 == 0 ? MouseAction::WheelUp
                                      : MouseAction::Button,
                         400, static_cast<MouseButton>(m % kMouseButtonCount)};
  }
}

// With no snapshot exchange, and with one a window reads (every tick then publishes).
class TickAllocation : public ::testing::TestWithParam<bool> {};

// Four virtual joysticks fed, every row of each bound.
TEST_P(TickAllocation,
       ASteadyTickWithAllSlotsOfFourJoysticksBoundEveryBehaviourAndEveryAxisToolAllocatesNothing) {
  constexpr int kJoysticks = 4;
  LastRecordDriver driver;
  test::FakeMainWindow window;
  SourceJoystickTable sources;
  SetupRows rows;
  MixPlanExchange plans;
  VirtualJoystickOutputs outputs;
  std::atomic<int32_t> interval{5};
  test::ScriptedStopEvent stopEvent;
  UpdateWorkerContext context{plans, outputs, LinkPorts{driver, window}, interval, stopEvent};
  CountingKeyboardMouse keyboardMouse;
  context.keyboardMouse = &keyboardMouse;
  SnapshotExchange exchange;
  if (GetParam()) {
    exchange.AddReader();
    context.snapshot = &exchange;
  }
  SilentDevice devices[kMaxSourceJoysticks];
  for (auto& device : devices) sources.entries[sources.count++].device.reset(&device);
  for (int32_t number = 1; number <= kJoysticks; ++number) {
    MappingTable& mapping = rows.Of(number);
    for (int slot = 0; slot < kAxisSlotCount; ++slot) {
      test::SetSlotByHand(mapping, sources, plans, SlotKind::Axis, slot, (slot * 2 + number) % 16,
                          slot);
    }
    for (int slot = 0; slot < kButtonSlotCount; ++slot) {
      test::SetSlotByHand(mapping, sources, plans, SlotKind::Button, slot, slot, slot * 2);
    }
    for (SlotRecord& slot : mapping.slots) slot.joyGuid = test::TestGuid(1);  // read: fed
    // Every behaviour in turn on the buttons (the first normal), so their timing runs too.
    for (int slot = 1; slot < kButtonSlotCount; ++slot) {
      const auto kind = static_cast<BehaviourKind>(slot % kBehaviourKindCount);
      const int32_t amount = !TakesAmount(kind) ? 0 : AmountInHertz(kind) ? 10 : 100;
      mapping.Slot(SlotKind::Button, slot).behaviour = {kind, amount};
    }
    // Every axis on a tool in turn: a trim on buttons 1 and 2 (1 held, 2 pressed and let go),
    // an axis on them, a split and a smoothing.
    for (int slot = 0; slot < kAxisSlotCount; ++slot) {
      SlotRecord& axis = mapping.Slot(SlotKind::Axis, slot);
      ToolButton up;
      up.joyGuid = test::TestGuid(1);
      up.joyIndex = slot;
      up.element = 0;
      ToolButton down = up;
      down.element = 1;
      if (slot % 4 == 0) axis.trim = {up, down, {}, 2, 20};
      if (slot % 4 == 1) axis.buttons = {up, down, 50, ButtonAxisStart::Spring};
      if (slot % 4 == 2) axis.split = AxisSplit::Lower;
      if (slot % 4 != 1) axis.smoothMs = 30;
    }
  }
  AddKeyRows(rows);
  PublishMixPlan(rows, 1, sources, plans);
  // The opens and the first successes post their status texts, which carry heap copies.
  RunUpdateTick(context);
  for (int32_t number = 1; number <= kJoysticks; ++number) {
    window.DeliverStatusTexts(outputs.Link(number).Number);
  }

  g_allocations = 0;
  g_counting = true;
  for (int tick = 0; tick < 100; ++tick) RunUpdateTick(context);
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(keyboardMouse.events, 0) << "the key and mouse rows sent";
  EXPECT_EQ(driver.requests, 101 * kJoysticks);
  EXPECT_EQ(devices[15].reads, 101);
  EXPECT_EQ(driver.last[38], 1) << "button 1 pressed";
  InputSnapshot snapshot;
  EXPECT_EQ(exchange.Read(snapshot), GetParam());
  if (GetParam()) {
    EXPECT_EQ(snapshot.tick, 101u) << "one publication a tick";
    EXPECT_EQ(snapshot.sentCount, kJoysticks);
  }
  for (SourceJoystick& entry : sources.entries) entry.device.reset();
}

INSTANTIATE_TEST_SUITE_P(Snapshot, TickAllocation, ::testing::Bool());

// Eight modes of four joysticks, every row of every mode its own, and the mode cycling every six
// ticks: the change, the held buttons and the mode's rows allocate nothing either.
TEST(TickAllocationModes, TicksThatChangeBetweenEightModesOfFourJoysticksAllocateNothing) {
  constexpr int kJoysticks = 4;
  LastRecordDriver driver;
  test::FakeMainWindow window;
  SourceJoystickTable sources;
  SetupRows rows;
  MixPlanExchange plans;
  VirtualJoystickOutputs outputs;
  std::atomic<int32_t> interval{5};
  test::ScriptedStopEvent stopEvent;
  UpdateWorkerContext context{plans, outputs, LinkPorts{driver, window}, interval, stopEvent};
  CountingKeyboardMouse keyboardMouse;
  context.keyboardMouse = &keyboardMouse;
  SilentDevice devices[kMaxSourceJoysticks];
  for (auto& device : devices) sources.entries[sources.count++].device.reset(&device);
  AddKeyRows(rows);
  ModeChange cycle{ModeChangeKind::Cycle, 0, {}};
  for (int mode = 0; mode < kMaxModeCount; ++mode) {
    if (mode > 0) rows.modes.modes.push_back({"Mode " + std::to_string(mode), mode - 1});
    cycle.cycle.push_back(mode);
  }
  rows.modes.changes.push_back(cycle);
  SlotRecord& source = rows.modes.sources.Slot(SlotKind::Button, 0);
  source.joyIndex = 3;
  source.joyGuid = test::TestGuid(1);
  source.element = 1;
  for (int32_t number = 1; number <= kJoysticks; ++number) {
    MappingTable& mapping = rows.Of(number);
    for (int slot = 0; slot < kAxisSlotCount; ++slot) {
      test::SetSlotByHand(mapping, sources, plans, SlotKind::Axis, slot, slot, slot);
    }
    for (int slot = 0; slot < kButtonSlotCount; ++slot) {
      test::SetSlotByHand(mapping, sources, plans, SlotKind::Button, slot, slot, 0);
    }
    for (SlotRecord& slot : mapping.slots) slot.joyGuid = test::TestGuid(1);
    for (int mode = 1; mode < kMaxModeCount; ++mode) {
      ModeRows& modeRows = rows.ModeRowsOf(number)[mode];
      modeRows.table = mapping;
      for (int slot = 0; slot < kButtonSlotCount; ++slot) {
        modeRows.table.Slot(SlotKind::Button, slot).joyIndex = (slot + mode) % 16;
      }
      modeRows.own.set();
    }
  }
  PublishMixPlan(rows, 1, sources, plans);
  RunUpdateTick(context);
  for (int32_t number = 1; number <= kJoysticks; ++number) {
    window.DeliverStatusTexts(outputs.Link(number).Number);
  }
  window.RefusePosts(true);  // the real window's post queue is the system's

  g_allocations = 0;
  g_counting = true;
  int changes = 0;
  for (int tick = 0; tick < 100; ++tick) {
    const int32_t before = context.state.modes.mode;
    RunUpdateTick(context);
    if (context.state.modes.mode != before) ++changes;
  }
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GE(changes, 15);
  EXPECT_EQ(driver.last[38], 1) << "button 1, pressed in every mode, stays pressed";
  for (SourceJoystick& entry : sources.entries) entry.device.reset();
}

}  // namespace
}  // namespace zevra
