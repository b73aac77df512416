#include "HitchProbe.h"

#include <algorithm>
#include <atomic>
#include <memory>

namespace zevra::simulator {
namespace {

// Asks the window for an answer every 5 ms on a thread of its own and keeps the slowest.
class AnswerWatch {
 public:
  explicit AnswerWatch(HWND window)
      : window_(window), thread_(CreateThread(nullptr, 0, &Entry, this, 0, nullptr)) {}
  ~AnswerWatch() { Stop(); }
  AnswerWatch(const AnswerWatch&) = delete;
  AnswerWatch& operator=(const AnswerWatch&) = delete;
  double Stop() {
    stop_ = true;
    if (thread_ != nullptr) {
      WaitForSingleObject(thread_, INFINITE);
      CloseHandle(thread_);
      thread_ = nullptr;
    }
    return slowestMs_;
  }

 private:
  static DWORD WINAPI Entry(void* watch) {
    static_cast<AnswerWatch*>(watch)->Run();
    return 0;
  }
  void Run() {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    while (!stop_) {
      LARGE_INTEGER before;
      LARGE_INTEGER after;
      QueryPerformanceCounter(&before);
      DWORD_PTR answer = 0;
      SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &answer);
      QueryPerformanceCounter(&after);
      const double ms = 1000.0 * static_cast<double>(after.QuadPart - before.QuadPart) /
                        static_cast<double>(frequency.QuadPart);
      slowestMs_ = std::max(slowestMs_, ms);
      Sleep(5);
    }
  }

  HWND window_;
  std::atomic<bool> stop_{false};
  double slowestMs_ = 0;
  HANDLE thread_;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

HitchSamples MeasureHitches(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                            const std::string& name, HWND window, int times, uint32_t settleMs) {
  HitchSamples samples;
  auto report = std::make_unique<ZevraSimUnitReport>();
  const std::wstring wideName(name.begin(), name.end());
  for (int event = 0; event < 2 * times; ++event) {
    const bool plug = event % 2 == 0;
    if (!simulator.ClearUnit(unit)) break;
    AnswerWatch watch(window);
    Sleep(200);  // records before the change, for the gap that spans it
    if (!simulator.PlugController(controller, plug, plug ? wideName.c_str() : nullptr)) break;
    Sleep(settleMs);
    const double slowest = watch.Stop();
    if (!simulator.ReadUnit(unit, *report) || report->historyCount < 2 || report->frequency <= 0) {
      break;
    }
    std::vector<double> gaps;
    for (uint32_t i = 1; i < report->historyCount; ++i) {
      gaps.push_back(1000.0 *
                     static_cast<double>(report->timestamps[i] - report->timestamps[i - 1]) /
                     static_cast<double>(report->frequency));
    }
    samples.longestGapMs.push_back(*std::max_element(gaps.begin(), gaps.end()));
    samples.usualGapMs.push_back(Median(gaps));
    samples.slowestAnswerMs.push_back(slowest);
  }
  return samples;
}

}  // namespace zevra::simulator
