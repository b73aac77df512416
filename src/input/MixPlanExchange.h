// The mix plan handed from the window thread to the update worker without a lock: three plans
// preallocated, the index of the newest and the index of the one the worker holds. The window
// thread writes only a plan that is neither, so the worker never sees half a plan and no plan is
// rewritten while the worker may still read it. Nothing is allocated after construction.
#pragma once

#include <array>
#include <atomic>
#include <memory>

#include "input/MixPlan.h"

namespace zevra {

class MixPlanExchange {
 public:
  MixPlanExchange() : plans_(std::make_unique<std::array<MixPlan, kPlans>>()) {}

  // Window thread: the plan to write the next publication into, neither the newest nor the one
  // the worker holds; what it held before is still in it. Valid until Publish.
  MixPlan& Draft();
  // Window thread: the draft becomes the plan the worker takes from its next tick on.
  void Publish();
  // Window thread: a copy of this plan, published.
  void Publish(const MixPlan& plan);
  // Window thread: the next plan published puts the records back to rest first.
  void RestRecordWithNextPlan() { ++restNumber_; }
  // Window thread: the next plan published keeps every pressed button on the source it was
  // pressed with until that source lets go (MixPlan::keepHeldNumber).
  void KeepHeldButtonsWithNextPlan() { ++keepHeldNumber_; }
  // Worker: the newest whole plan; it stays valid until the worker's next Take.
  const MixPlan& Take();

 private:
  static constexpr int kPlans = 3;
  // On the heap: a plan holds every virtual joystick's feeds and responses. Every plan feeds
  // nothing until one is published.
  std::unique_ptr<std::array<MixPlan, kPlans>> plans_;
  std::atomic<int> newest_{0};
  std::atomic<int> held_{0};
  int draft_ = -1;               // window thread; -1 until Draft chooses one
  uint32_t restNumber_ = 0;      // window thread
  uint32_t publications_ = 0;    // window thread
  uint32_t keepHeldNumber_ = 0;  // window thread
};

}  // namespace zevra
