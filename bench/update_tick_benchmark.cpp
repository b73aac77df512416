// One update tick with 16 source joysticks and all 24 slots of 1, 2 or 4 virtual joysticks bound
// (buttons on buttons, on hat directions, or on hat directions and axis zones, plain or on every
// behaviour; axes plain,
// shaped, merged with a second joystick's axis, or on tools), against a control device stand-in
// that only counts: with no snapshot exchange, with one nobody reads (the program with its monitor
// closed) and with one a window reads (the monitor open, or a detection running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>

#include "input/UpdateWorker.h"
#include "mapping/KeyText.h"
#include "mapping/MappingTable.h"
#include "mapping/MixPlanBuilder.h"
#include "mapping/SetupRows.h"
#include "support/FakeMainWindow.h"
#include "support/FixedHandleDevicePort.h"
#include "support/PreparedDeviceBase.h"
#include "support/ScriptedThreading.h"
#include "support/SlotSetups.h"

namespace zevra {
namespace {

class StillDevice final : public test::PreparedDeviceBase {
 public:
  HResult Poll() override { return kDiOk; }
  HResult ReadState(JoystickState& state) override {
    state.axes[0] += 1;
    // For behaviours: every button pressed and let go every `pressEvery` reads.
    if (pressEvery > 0 && ++reads % pressEvery == 0) {
      for (uint8_t& button : state.buttons) button ^= 0x80;
    }
    return kDiOk;
  }
  uint32_t pressEvery = 0;  // none: the buttons stay as they are
  uint32_t reads = 0;
};

class CountingDriver final : public test::FixedHandleDevicePort {
 public:
  uint32_t Control(DeviceHandle, uint32_t, const void* input, uint32_t, void*, uint32_t,
                   uint32_t*) override {
    benchmark::DoNotOptimize(input);
    ++requests;
    return 0;
  }
  int64_t requests = 0;
};

// Every axis shaped: inverted, both dead zones, and a 16-point curve.
AxisResponse FullResponse() {
  AxisResponse response;
  response.invert = true;
  response.centreDeadzone = 0.05;
  response.endDeadzone = 0.02;
  response.curvePointCount = kMaxCurvePoints;
  for (int i = 0; i < kMaxCurvePoints; ++i) {
    const double x = -1 + 2.0 * i / (kMaxCurvePoints - 1);
    response.curve[i] = {x, x * x * x};
  }
  return response;
}

// What the buttons read: source buttons, hat directions, or every other one an axis zone.
enum class ButtonsOn { Buttons, Hats, HatsAndZones };

struct TickSetUp {
  bool shaped = false;
  ButtonsOn buttonsOn = ButtonsOn::Buttons;
  bool merged = false;      // every axis merged with the next joystick's, the modes in turn
  int joysticks = 1;        // virtual joysticks fed, each with every slot bound
  bool behaviours = false;  // every button row on a behaviour, the kinds in turn
  uint32_t pressEvery = 8;  // with behaviours: the source buttons change every that many ticks
  int modes = 1;            // Default and more, every row of each its own; a cycle through them
  bool keyRows = false;     // 64 key rows and 8 mouse rows besides, sent to a counting port
  bool tools = false;       // every axis row on a tool: trim, buttons, split, smoothing in turn
};

// Takes every key and mouse event and counts them.
class CountingKeyboardMouse final : public KeyboardMousePort {
 public:
  int32_t Send(const OutputEvent* events, int32_t count) override {
    benchmark::DoNotOptimize(events);
    sent += count;
    return count;
  }
  int64_t sent = 0;
};

// Every key row (chords, macros, repeats and behaviours in turn) on the sources' buttons, and
// every mouse row: motion from two axes, buttons and the wheel.
void AddKeyRows(SetupRows& rows) {
  const char* const sends[] = {"Ctrl+Shift+F1", "macro Ctrl+C 10 Ctrl+V", "Up",
                               "macro +Shift A -Shift", "Num5"};
  for (int k = 0; k < kMaxKeyRows; ++k) {
    SlotRecord& source = rows.keys.KeySource(k);
    source.joyIndex = k % kMaxSourceJoysticks;
    source.joyGuid.Data1 = 1;
    source.element = k % kSourceButtonCount;
    if (k % 7 == 3) source.behaviour = {BehaviourKind::Turbo, 10};
    if (k % 7 == 5) source.behaviour = {BehaviourKind::Pulse, 20};
    (void)ParseKeySendsText(sends[k % 5], rows.keys.keys[k].sends);
    if (k % 9 == 4) rows.keys.keys[k].repeatMs = 50;
  }
  for (int m = 0; m < kMaxMouseRows; ++m) {
    const bool moves = m < 2;
    SlotRecord& source = rows.keys.MouseSource(m, moves);
    source.joyIndex = m;
    source.joyGuid.Data1 = 1;
    source.element = m;
    rows.keys.mice[m] = {moves        ? (m == 0 ? MouseAction::MoveX : MouseAction::MoveY)
                         : m % 3 == 0 ? MouseAction::WheelUp
                                      : MouseAction::Button,
                         400, static_cast<MouseButton>(m % kMouseButtonCount)};
  }
}

// An axis row's tools, in turn by slot: a trim on two buttons and a third for its centre, an axis
// on two hat directions (its own axis then unread), the lower half smoothed, the upper half
// smoothed and trimmed.
void AddTools(SlotRecord& record, int slot) {
  const auto button = [](int32_t joyIndex, int32_t element) {
    ToolButton tool;
    tool.joyGuid.Data1 = 1;
    tool.joyIndex = joyIndex;
    tool.element = element;
    return tool;
  };
  const AxisTrim trim{button(slot, 0), button(slot, 1), button(slot, 2), 2, 20};
  switch (slot % 4) {
    case 0:
      record.trim = trim;
      break;
    case 1:
      record.buttons = {button(slot, HatChoice(0, HatDirection::Up)),
                        button(slot, HatChoice(0, HatDirection::Down)), 50, ButtonAxisStart::Low};
      break;
    case 2:
      record.split = AxisSplit::Lower;
      record.smoothMs = 30;
      break;
    default:
      record.split = AxisSplit::Upper;
      record.smoothMs = 100;
      record.trim = trim;
      break;
  }
}

// Every joystick's rows in every mode but Default its own, each reading other elements, and a
// change cycling through the modes on the first controller's last button.
void AddEveryMode(SetupRows& rows, const TickSetUp& setUp) {
  for (int mode = 1; mode < setUp.modes; ++mode) {
    rows.modes.modes.push_back({"Mode " + std::to_string(mode), mode - 1});
  }
  for (int32_t number = 1; number <= setUp.joysticks; ++number) {
    for (int mode = 1; mode < setUp.modes; ++mode) {
      ModeRows& modeRows = rows.ModeRowsOf(number)[mode];
      modeRows.table = rows.Of(number);
      for (SlotRecord& slot : modeRows.table.slots) {
        if (slot.kind == SlotKind::Axis) slot.element = (slot.at + mode) % kSourceAxisCount;
        if (slot.kind == SlotKind::Button && slot.element < kSourceButtonCount) {
          slot.element = (slot.element + mode) % kSourceButtonCount;
        }
      }
      modeRows.own.set();
    }
  }
  ModeChange cycle{ModeChangeKind::Cycle, 0, {}};
  for (int mode = 0; mode < setUp.modes; ++mode) cycle.cycle.push_back(mode);
  rows.modes.changes.push_back(cycle);
  SlotRecord& source = rows.modes.sources.Slot(SlotKind::Button, 0);
  source.joyIndex = 0;
  source.joyGuid.Data1 = 1;
  source.element = kSourceButtonCount - 1;
}

// Every slot of one virtual joystick's rows bound as the set-up asks; each row reads a controller.
void BindEverySlot(MappingTable& mapping, const SourceJoystickTable& sources,
                   MixPlanExchange& plans, const TickSetUp& setUp) {
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    SlotRecord& record = mapping.Slot(SlotKind::Axis, slot);
    if (setUp.shaped) record.response = FullResponse();
    if (setUp.merged) {
      record.merge = {static_cast<MergeMode>(slot % kMergeModeCount), {}, slot + 8, 7 - slot};
    }
    if (setUp.tools) AddTools(record, slot);
    test::SetSlotByHand(mapping, sources, plans, SlotKind::Axis, slot, slot, slot);
  }
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    int32_t element = slot;
    if (setUp.buttonsOn != ButtonsOn::Buttons) element = kFirstHatChoice + slot;
    if (setUp.buttonsOn == ButtonsOn::HatsAndZones && slot % 2 == 1) {
      mapping.Slot(SlotKind::Button, slot).zone = {slot % kSourceAxisCount, slot % 4 == 1,
                                                   slot * 6};
      element = kZoneChoice;
    }
    test::SetSlotByHand(mapping, sources, plans, SlotKind::Button, slot, slot, element);
  }
  for (SlotRecord& slot : mapping.slots) slot.joyGuid.Data1 = 1;  // a controller: fed
  if (!setUp.behaviours) return;
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const auto kind = static_cast<BehaviourKind>(1 + slot % (kBehaviourKindCount - 1));
    const int32_t amount = !TakesAmount(kind) ? 0 : AmountInHertz(kind) ? 10 : 100;
    mapping.Slot(SlotKind::Button, slot).behaviour = {kind, amount};
  }
}

void RunTicks(benchmark::State& bench, SnapshotExchange* exchange, TickSetUp setUp = {}) {
  CountingDriver driver;
  test::FakeMainWindow window;
  SourceJoystickTable sources;
  SetupRows rows;
  MixPlanExchange plans;
  VirtualJoystickOutputs outputs;
  std::atomic<int32_t> interval{5};
  test::ScriptedStopEvent stopEvent;
  UpdateWorkerContext context{plans, outputs, LinkPorts{driver, window}, interval, stopEvent};
  context.snapshot = exchange;
  CountingKeyboardMouse keyboardMouse;
  if (setUp.keyRows) context.keyboardMouse = &keyboardMouse;
  StillDevice devices[kMaxSourceJoysticks];
  for (auto& device : devices) {
    device.pressEvery =
        setUp.behaviours || setUp.modes > 1 || setUp.keyRows || setUp.tools ? setUp.pressEvery : 0;
    sources.entries[sources.count++].device.reset(&device);
  }
  ++sources.listing;
  for (int32_t number = 1; number <= setUp.joysticks; ++number) {
    BindEverySlot(rows.Of(number), sources, plans, setUp);
  }
  if (setUp.modes > 1) AddEveryMode(rows, setUp);
  if (setUp.keyRows) AddKeyRows(rows);
  PublishMixPlan(rows, 1, sources, plans);
  RunUpdateTick(context);  // the worker follows the devices, then reads these states
  // Values across the range, so that a curve is read at every one of its segments.
  for (int j = 0; j < kMaxSourceJoysticks; ++j) {
    JoystickState& read = context.state.readings.states[j];
    for (int a = 0; a < kSourceAxisCount; ++a) read.axes[a] = 1 + (j * 8 + a) * 255;
    // Hats at every position, centred ones too.
    for (int h = 0; h < kSourceHatCount; ++h) {
      read.pov[h] = (j + h) % 9 == 8 ? 0xFFFFFFFF : (j + h) % 9 * 4500;
    }
  }
  for (int32_t number = 1; number <= setUp.joysticks; ++number) {
    window.DeliverStatusTexts(number);
  }
  window.RefusePosts(true);  // a mode change's word to the window is a post, not a queue
  for (auto _ : bench) {
    benchmark::DoNotOptimize(RunUpdateTick(context));
  }
  bench.counters["sends"] = static_cast<double>(driver.requests);
  if (setUp.keyRows) bench.counters["key events"] = static_cast<double>(keyboardMouse.sent);
  for (SourceJoystick& entry : sources.entries) entry.device.reset();
}
void BM_UpdateTick16Sources24Slots(benchmark::State& bench) {
  RunTicks(bench, nullptr);
}
BENCHMARK(BM_UpdateTick16Sources24Slots);

// The same rows fed to 1, 2 and 4 virtual joysticks.
void BM_UpdateTickJoysticks(benchmark::State& bench) {
  RunTicks(bench, nullptr, {false, ButtonsOn::Buttons, false, static_cast<int>(bench.range(0))});
}
BENCHMARK(BM_UpdateTickJoysticks)->Arg(1)->Arg(2)->Arg(4);

// Every button row of 1 and 4 joysticks on a behaviour (toggle, pulse, flip, short, long, turbo in
// turn), every source button pressed or let go every 8 ticks.
void BM_UpdateTickJoysticksBehaviours(benchmark::State& bench) {
  TickSetUp setUp;
  setUp.joysticks = static_cast<int>(bench.range(0));
  setUp.behaviours = true;
  RunTicks(bench, nullptr, setUp);
}
BENCHMARK(BM_UpdateTickJoysticksBehaviours)->Arg(1)->Arg(4);

// The same on four joysticks with the source buttons held as they are: every timed row's step
// only compares, as on most ticks of a real cockpit.
void BM_UpdateTickFourJoysticksBehavioursSteady(benchmark::State& bench) {
  TickSetUp setUp;
  setUp.joysticks = 4;
  setUp.behaviours = true;
  setUp.pressEvery = 0;
  RunTicks(bench, nullptr, setUp);
}
BENCHMARK(BM_UpdateTickFourJoysticksBehavioursSteady);

// Eight modes on four joysticks, every row of every mode bound, the source buttons pressed and
// let go every 8 ticks: the mode cycles every 16 ticks.
void BM_UpdateTickEightModesFourJoysticks(benchmark::State& bench) {
  TickSetUp setUp;
  setUp.joysticks = 4;
  setUp.modes = kMaxModeCount;
  setUp.pressEvery = static_cast<uint32_t>(bench.range(0));
  RunTicks(bench, nullptr, setUp);
}
BENCHMARK(BM_UpdateTickEightModesFourJoysticks)->Arg(0)->Arg(8);

// Four joysticks with every behaviour, and 64 key rows and 8 mouse rows besides: the source
// buttons held as they are (0) or pressed and let go every 8 ticks.
void BM_UpdateTickFourJoysticksKeyRows(benchmark::State& bench) {
  TickSetUp setUp;
  setUp.joysticks = 4;
  setUp.behaviours = true;
  setUp.keyRows = true;
  setUp.pressEvery = static_cast<uint32_t>(bench.range(0));
  RunTicks(bench, nullptr, setUp);
}
BENCHMARK(BM_UpdateTickFourJoysticksKeyRows)->Arg(0)->Arg(8);

void BM_UpdateTickFourJoysticksHatsZonesAndMerges(benchmark::State& bench) {
  RunTicks(bench, nullptr, {false, ButtonsOn::HatsAndZones, true, 4});
}
BENCHMARK(BM_UpdateTickFourJoysticksHatsZonesAndMerges);

void BM_UpdateTickAllAxesShaped(benchmark::State& bench) {
  RunTicks(bench, nullptr, {true});
}
BENCHMARK(BM_UpdateTickAllAxesShaped);

// Every axis row on a tool (AddTools), of 1 and 4 joysticks, the source buttons pressed and let go
// every 8 ticks.
void BM_UpdateTickAllAxesOnTools(benchmark::State& bench) {
  TickSetUp setUp;
  setUp.joysticks = static_cast<int>(bench.range(0));
  setUp.tools = true;
  RunTicks(bench, nullptr, setUp);
}
BENCHMARK(BM_UpdateTickAllAxesOnTools)->Arg(1)->Arg(4);

void BM_UpdateTickAllButtonsOnHats(benchmark::State& bench) {
  RunTicks(bench, nullptr, {false, ButtonsOn::Hats});
}
BENCHMARK(BM_UpdateTickAllButtonsOnHats);

void BM_UpdateTickHatsZonesAndMerges(benchmark::State& bench) {
  RunTicks(bench, nullptr, {false, ButtonsOn::HatsAndZones, true});
}
BENCHMARK(BM_UpdateTickHatsZonesAndMerges);

void BM_UpdateTickSnapshotUnread(benchmark::State& bench) {
  SnapshotExchange exchange;
  RunTicks(bench, &exchange);
}
BENCHMARK(BM_UpdateTickSnapshotUnread);

void BM_UpdateTickSnapshotRead(benchmark::State& bench) {
  SnapshotExchange exchange;
  exchange.AddReader();
  RunTicks(bench, &exchange);
}
BENCHMARK(BM_UpdateTickSnapshotRead);

}  // namespace
}  // namespace zevra

BENCHMARK_MAIN();
