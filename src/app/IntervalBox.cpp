/*
 * Sets the update interval from the dialog's box or from a given number, clamping it before it
 * goes into the shared atomic.
 */
#include "app/IntervalBox.h"

#include <cstdio>

#include "../res/resource.h"
#include "input/UpdateInterval.h"

namespace zevra {

void ApplyUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs) {
  char text[kIntervalTextLimit + 1] = {};
  window.GetControlText(IDC_UPDATE_INTERVAL, text, sizeof text);
  const ClampedInterval interval = ClampInterval(ParseIntervalText(text));
  // The typed text stays as the user wrote it unless it had to be raised.
  if (interval.raised) window.SetControlText(IDC_UPDATE_INTERVAL, "5");
  // Relaxed order is enough for publishing the number alone; it orders no other data.
  updateIntervalMs.store(interval.milliseconds, std::memory_order_relaxed);
}

void SetUpdateInterval(MainWindowPort& window, std::atomic<int32_t>& updateIntervalMs,
                       int32_t milliseconds) {
  const ClampedInterval interval = ClampInterval(milliseconds);
  updateIntervalMs.store(interval.milliseconds, std::memory_order_relaxed);
  char text[16];
  std::snprintf(text, sizeof text, "%d", interval.milliseconds);
  // Shows the clamped value, so box and atomic agree even when the number passed in was out of
  // range.
  window.SetControlText(IDC_UPDATE_INTERVAL, text);
}

}  // namespace zevra
