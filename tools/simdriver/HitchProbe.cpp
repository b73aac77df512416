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

// Well within the 1024 records a unit keeps, at the shortest interval.
constexpr uint32_t kReadEveryMs = 1000;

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
    // The unit keeps the last records only: read it often enough to see every gap.
    std::vector<double> gaps;
    int64_t last = 0;
    bool readable = true;
    for (uint32_t waited = 0; readable && waited < settleMs; waited += kReadEveryMs) {
      Sleep(kReadEveryMs);
      readable = simulator.ReadUnit(unit, *report) && report->frequency > 0;
      for (uint32_t i = 0; readable && i < report->historyCount; ++i) {
        const int64_t stamp = report->timestamps[i];
        if (stamp <= last) continue;
        if (last != 0) {
          gaps.push_back(1000.0 * static_cast<double>(stamp - last) /
                         static_cast<double>(report->frequency));
        }
        last = stamp;
      }
    }
    const double slowest = watch.Stop();
    if (!readable || gaps.empty()) break;
    samples.longestGapMs.push_back(*std::max_element(gaps.begin(), gaps.end()));
    samples.usualGapMs.push_back(Median(gaps));
    samples.slowestAnswerMs.push_back(slowest);
  }
  return samples;
}

}  // namespace zevra::simulator
