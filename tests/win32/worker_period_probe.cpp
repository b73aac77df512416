// Measures the period at which the real update worker sends, with the real StopEvent, thread and
// timer resolution, at 5 and 25 ms: prints the mean and the 99th percentile of the gaps between
// sends. Usage: worker_period_probe [sends per interval]
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "input/MixPlanExchange.h"
#include "input/UpdateWorker.h"
#include "mapping/MixPlanBuilder.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32StopEvent.h"
#include "platform/win32/Win32WorkerThread.h"
#include "support/FixedHandleDevicePort.h"

namespace zevra {
namespace {

// A control device that timestamps each request; it stops recording when full.
class TimestampingDevice final : public test::FixedHandleDevicePort {
 public:
  explicit TimestampingDevice(size_t capacity) { stamps_.reserve(capacity); }
  uint32_t Control(DeviceHandle, uint32_t, const void*, uint32_t, void*, uint32_t,
                   uint32_t*) override {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    if (stamps_.size() < stamps_.capacity()) stamps_.push_back(now.QuadPart);
    count_.store(static_cast<int>(stamps_.size()));
    return 0;
  }
  int Count() const { return count_.load(); }
  const std::vector<int64_t>& Stamps() const { return stamps_; }

 private:
  std::vector<int64_t> stamps_;
  std::atomic<int> count_{0};
};

// A main window that exists but drops what is posted to it.
class DroppingWindow final : public WindowPostPort {
 public:
  bool IsAvailable() const override { return true; }
  bool Post(WindowNotice, intptr_t) override { return false; }
};

void Measure(int32_t intervalMs, int sends) {
  TimestampingDevice device(static_cast<size_t>(sends) + 1);
  DroppingWindow window;
  Win32StopEvent stopEvent;
  stopEvent.Create();
  Win32WorkerThread thread;
  MixPlanExchange plans;
  PublishMixPlan(MappingTable{}, SourceJoystickTable{}, plans);  // virtual joystick 1 fed
  VirtualJoystickOutputs outputs;
  std::atomic<int32_t> interval{intervalMs};
  Win32Clock clock;
  UpdateWorkerContext context{plans,    outputs,   LinkPorts{device, window},
                              interval, stopEvent, &clock};
  UpdateWorker worker{context, thread};
  worker.StartUpdateWorker();
  while (device.Count() < sends + 1) Sleep(10);
  worker.StopUpdateWorker();

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  std::vector<double> gaps;
  const auto& stamps = device.Stamps();
  for (size_t i = 1; i < stamps.size(); ++i) {
    gaps.push_back(1000.0 * static_cast<double>(stamps[i] - stamps[i - 1]) /
                   static_cast<double>(frequency.QuadPart));
  }
  double sum = 0;
  for (double gap : gaps) sum += gap;
  std::sort(gaps.begin(), gaps.end());
  const double p99 = gaps[std::min(gaps.size() - 1, gaps.size() * 99 / 100)];
  std::printf("interval %d ms: %zu periods, mean %.3f ms, p99 %.3f ms, max %.3f ms\n", intervalMs,
              gaps.size(), sum / static_cast<double>(gaps.size()), p99, gaps.back());
}

}  // namespace
}  // namespace zevra

int main(int argc, char** argv) {
  const int sends = argc > 1 ? std::max(10, std::atoi(argv[1])) : 400;
  zevra::Measure(5, sends);
  zevra::Measure(25, sends / 5);
  return 0;
}
