// Detect's source: the worker's snapshots fed to a Detector, timed by the program's clock.
#pragma once

#include <cstdint>

#include "app/dialogs/Detector.h"
#include "input/InputSnapshot.h"
#include "platform/ClockPort.h"
#include "platform/DetectDialogPort.h"

namespace zevra {

// Feeds the worker's snapshots to a Detector and turns its outcome into the dialog's steps. Begin
// must come first, as it registers a reader and sets the start time, and End takes that reader off
// again. Pick has a meaning once Step has returned Picked.
class DetectSession final : public DetectSource {
 public:
  DetectSession(SnapshotExchange& exchange, ClockPort& clock, SlotKind kind)
      : exchange_(exchange), clock_(clock), detector_(kind) {}
  void Begin() override {
    exchange_.AddReader();
    start_ = clock_.NowMicroseconds();
  }
  DetectStep Step() override {
    const auto elapsed = static_cast<uint32_t>((clock_.NowMicroseconds() - start_) / 1000);
    InputSnapshot snapshot;
    DetectOutcome outcome =
        elapsed >= kDetectTimeoutMs ? DetectOutcome::NothingMoved : DetectOutcome::Waiting;
    // A snapshot replaces the timeout verdict: the detector gets the elapsed time and decides, so
    // the limit above counts only when none could be read.
    if (exchange_.Read(snapshot)) outcome = detector_.Feed(snapshot, elapsed);
    if (outcome == DetectOutcome::Picked) return DetectStep::Picked;
    return outcome == DetectOutcome::NothingMoved ? DetectStep::NothingMoved : DetectStep::Waiting;
  }
  void End() override { exchange_.RemoveReader(); }
  DetectPick Pick() const { return detector_.Pick(); }

 private:
  SnapshotExchange& exchange_;
  ClockPort& clock_;
  Detector detector_;
  int64_t start_ = 0;
};

}  // namespace zevra
