#include "app/window/IntervalBox.h"

#include <cstdio>

#include "input/UpdateInterval.h"

namespace zevra {

void ApplyUpdateInterval(MainWindowPort& view, std::atomic<int32_t>& updateIntervalMs,
                         const std::string& typed) {
  // The box's text is read up to the length the interval may have, as the box holds it.
  const std::string text = typed.substr(0, kIntervalTextLimit);
  const ClampedInterval interval = ClampInterval(ParseIntervalText(text.c_str()));
  // The typed text stays as the user wrote it unless it had to be raised.
  if (interval.raised) view.ShowInterval("5");
  updateIntervalMs.store(interval.milliseconds, std::memory_order_relaxed);
}

void SetUpdateInterval(MainWindowPort& view, std::atomic<int32_t>& updateIntervalMs,
                       int32_t milliseconds) {
  const ClampedInterval interval = ClampInterval(milliseconds);
  updateIntervalMs.store(interval.milliseconds, std::memory_order_relaxed);
  char text[16];
  std::snprintf(text, sizeof text, "%d", interval.milliseconds);
  view.ShowInterval(text);
}

}  // namespace zevra
