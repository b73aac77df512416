// The mix plan handed from the window thread to the update worker without a lock: three plans
// preallocated, the index of the newest and the index of the one the worker holds. The window
// thread writes only a plan that is neither, so the worker never sees half a plan and no plan is
// rewritten while the worker may still read it. Nothing is allocated after construction.
#pragma once

#include <array>
#include <atomic>

#include "input/MixPlan.h"

namespace zevra {

class MixPlanExchange {
 public:
  // Window thread: the plan the worker takes from its next tick on.
  void Publish(const MixPlan& plan);
  // Window thread: the next plan published puts the record back to rest first.
  void RestRecordWithNextPlan() { ++restNumber_; }
  // Worker: the newest whole plan; it stays valid until the worker's next Take.
  const MixPlan& Take();

 private:
  static constexpr int kPlans = 3;
  std::array<MixPlan, kPlans> plans_{};  // every plan feeds nothing until one is published
  std::atomic<int> newest_{0};
  std::atomic<int> held_{0};
  uint32_t restNumber_ = 0;  // window thread
};

}  // namespace zevra
