#include "input/MixPlanExchange.h"

namespace zevra {

MixPlan& MixPlanExchange::Draft() {
  if (draft_ < 0) {
    const int newest = newest_.load(std::memory_order_relaxed);  // this thread alone stores it
    const int held = held_.load(std::memory_order_seq_cst);
    int free = 0;
    while (free == newest || free == held) ++free;
    draft_ = free;
  }
  return (*plans_)[draft_];
}

void MixPlanExchange::Publish() {
  MixPlan& plan = Draft();
  plan.restNumber = restNumber_;
  plan.publication = ++publications_;
  plan.keepHeldNumber = keepHeldNumber_;
  newest_.store(draft_, std::memory_order_seq_cst);
  draft_ = -1;
}

void MixPlanExchange::Publish(const MixPlan& plan) {
  Draft() = plan;
  Publish();
}

const MixPlan& MixPlanExchange::Take() {
  // The worker says which plan it holds before it reads it, and reads it only if that plan is
  // still the newest afterwards: a publication that chose this plan to write would have had to
  // make another one the newest first.
  int newest = newest_.load(std::memory_order_seq_cst);
  for (;;) {
    held_.store(newest, std::memory_order_seq_cst);
    const int again = newest_.load(std::memory_order_seq_cst);
    if (again == newest) return (*plans_)[newest];
    newest = again;
  }
}

}  // namespace zevra
