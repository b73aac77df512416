#include "app/IntervalBox.h"

#include "../res/resource.h"
#include "input/UpdateInterval.h"

namespace zevra {

void ApplyUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs) {
  char text[kIntervalTextLimit + 1] = {};
  window.GetControlText(IDC_UPDATE_INTERVAL, text, sizeof text);
  const ClampedInterval interval = ClampInterval(ParseIntervalText(text));
  if (interval.raised) window.SetControlText(IDC_UPDATE_INTERVAL, "5");
  updateIntervalMs.store(interval.milliseconds, std::memory_order_relaxed);
}

}  // namespace zevra
