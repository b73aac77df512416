#include "input/UpdateWorker.h"

#include "input/UpdateInterval.h"
#include "platform/WindowMessages.h"

namespace zevra {
namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// The source state a slot reads, or null when the slot is unbound. JoyIndex is checked against
// the count too, so a stale index can never read outside the table.
const JoystickState* SlotSource(const SourceJoystickTable& sources, int32_t joyIndex) {
  if (joyIndex < 0 || joyIndex >= sources.count || joyIndex >= kMaxSourceJoysticks) return nullptr;
  return &sources.entries[joyIndex].state;
}

void MixAxes(const SourceJoystickTable& sources, const SlotBindings& mapping,
             VirtualJoystickState& state) {
  for (int slot = 0; slot < kAxisSlotCount; ++slot) {
    const JoystickState* source = SlotSource(sources, mapping.AxisJoyIndex[slot].load(kRelaxed));
    const int32_t element = mapping.AxisIndex[slot].load(kRelaxed);
    if (source == nullptr || element < 0 || element >= kSourceAxisCount) continue;
    state.SetAxis(slot, source->axes[element]);
  }
}

void MixButtons(const SourceJoystickTable& sources, const SlotBindings& mapping,
                VirtualJoystickState& state) {
  for (int slot = 0; slot < kButtonSlotCount; ++slot) {
    const JoystickState* source = SlotSource(sources, mapping.ButtonJoyIndex[slot].load(kRelaxed));
    const int32_t element = mapping.ButtonIndex[slot].load(kRelaxed);
    if (source == nullptr || element < 0 || element >= kSourceButtonCount) continue;
    state.SetButton(slot, static_cast<uint8_t>(source->buttons[element] >> 7));
  }
}

int32_t WorkerEntry(void* context) {
  return RunUpdateWorker(*static_cast<UpdateWorkerContext*>(context));
}

}  // namespace

TickOutcome RunUpdateTick(UpdateWorkerContext& context) {
  SourceJoystickTable& sources = context.sources;
  for (int32_t i = 0; i < sources.count; ++i) {
    sources.entries[i].device->Poll();
  }
  for (int32_t i = 0; i < sources.count; ++i) {
    SourceJoystick& entry = sources.entries[i];
    if (entry.device->ReadState(entry.state) == kDiErrInputLost) {
      context.ports.window.Post(WM_MIXER_RESCAN, 0, 0);
      return TickOutcome::InputLost;
    }
  }
  MixAxes(sources, context.mapping, context.state);
  MixButtons(sources, context.mapping, context.state);
  SendState(context.link, context.state, context.ports);
  return TickOutcome::Sent;
}

int32_t RunUpdateWorker(UpdateWorkerContext& context) {
  for (;;) {
    const int32_t interval = context.updateIntervalMs.load(kRelaxed);
    // The interval is at least 5 once applied; the guard keeps a wait from ever going negative.
    const uint32_t wait =
        static_cast<uint32_t>(interval < kMinimumIntervalMs ? kMinimumIntervalMs : interval);
    if (context.stopEvent.Wait(wait) != WaitResult::TimedOut) return kWorkerExitStopped;
    if (context.stopRequested.load(std::memory_order_acquire)) return kWorkerExitStopped;
    if (RunUpdateTick(context) == TickOutcome::InputLost) return kWorkerExitInputLost;
  }
}

int32_t UpdateWorker::StartUpdateWorker() {
  ResetState(context_.state);
  context_.stopRequested.store(false, std::memory_order_release);
  hasThread_ = false;
  if (!threads_.Start(&WorkerEntry, &context_)) {
    boxes_.ShowMessageBox(kThreadStartFailedText, applicationName_, kMbOk);
    return kWorkerStartFailed;
  }
  hasThread_ = true;
  return 0;
}

void UpdateWorker::StopUpdateWorker() {
  if (!hasThread_) return;
  // Should the signal fail, the flag ends the thread after its current wait instead.
  if (!context_.stopEvent.Set()) context_.stopRequested.store(true, std::memory_order_release);
  lastExitCode_ = threads_.Join();
  hasThread_ = false;
  context_.stopEvent.Reset();
}

}  // namespace zevra
