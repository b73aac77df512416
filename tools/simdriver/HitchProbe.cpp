#include "HitchProbe.h"
// After windows.h, which the header includes first: DROPFILES builds on it.
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>

#include "driverlink/VirtualJoystickState.h"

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
// A load takes well under a second under Wine; a window that has not answered in this long is
// stuck (in a message box, say).
constexpr UINT kDropAnswerMs = 30000;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double NowMs() {
  LARGE_INTEGER frequency;
  LARGE_INTEGER now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One change made on a thread of its own, so that the unit is read while it takes its time.
struct ChangeRun {
  const std::function<bool(int)>* change;
  int turn;
  bool made = false;
  double ms = 0;

  static DWORD WINAPI Entry(void* run) {
    auto& self = *static_cast<ChangeRun*>(run);
    const double start = NowMs();
    self.made = (*self.change)(self.turn);
    self.ms = NowMs() - start;
    return 0;
  }
};

// The gaps between the unit's records, read as often as it takes.
class GapReader {
 public:
  GapReader(SimulatorClient& simulator, uint32_t unit)
      : simulator_(simulator), unit_(unit), report_(std::make_unique<ZevraSimUnitReport>()) {}
  bool Read() {
    if (!simulator_.ReadUnit(unit_, *report_) || report_->frequency <= 0) return false;
    for (uint32_t i = 0; i < report_->historyCount; ++i) {
      const int64_t stamp = report_->timestamps[i];
      if (stamp <= last_) continue;
      if (last_ != 0) {
        gaps.push_back(1000.0 * static_cast<double>(stamp - last_) /
                       static_cast<double>(report_->frequency));
      }
      last_ = stamp;
    }
    return true;
  }
  int32_t LastAxis(int axis) const { return RecordAxis(report_->last, axis); }

  std::vector<double> gaps;

 private:
  SimulatorClient& simulator_;
  uint32_t unit_;
  std::unique_ptr<ZevraSimUnitReport> report_;
  int64_t last_ = 0;
};

// A DROPFILES block naming one file, as the shell hands it to a window.
std::string DropBlock(const std::string& file) {
  std::string block(sizeof(DROPFILES), '\0');
  DROPFILES header{};
  header.pFiles = sizeof(DROPFILES);
  header.fWide = FALSE;
  std::memcpy(&block[0], &header, sizeof header);
  block += file + '\0';
  block += '\0';
  return block;
}

// Puts the block into the window's process, where DragQueryFile reads it; null when it cannot.
// Done before the measurement: writing into another process under Wine asks that process's
// threads to run a call for it, which would show as a hitch of the program's own.
void* PlaceBlock(HANDLE process, const std::string& block) {
  void* remote = VirtualAllocEx(process, nullptr, block.size(), MEM_COMMIT, PAGE_READWRITE);
  if (remote == nullptr) return nullptr;
  if (WriteProcessMemory(process, remote, block.data(), block.size(), nullptr) != FALSE) {
    return remote;
  }
  VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  return nullptr;
}

// Sends the drop of a placed block; true once the window has dealt with it.
bool Drop(HWND window, void* remote) {
  DWORD_PTR answer = 0;
  return remote != nullptr &&
         SendMessageTimeoutA(window, WM_DROPFILES, reinterpret_cast<WPARAM>(remote), 0, SMTO_NORMAL,
                             kDropAnswerMs, &answer) != 0;
}

}  // namespace

HitchSamples MeasureAroundChanges(SimulatorClient& simulator, uint32_t unit, HWND window, int times,
                                  uint32_t settleMs, int axis,
                                  const std::function<bool(int)>& change) {
  HitchSamples samples;
  for (int turn = 0; turn < times; ++turn) {
    if (!simulator.ClearUnit(unit)) break;
    AnswerWatch watch(window);
    GapReader reader(simulator, unit);
    Sleep(200);  // records before the change, for the gap that spans it
    ChangeRun run{&change, turn};
    HANDLE thread = CreateThread(nullptr, 0, &ChangeRun::Entry, &run, 0, nullptr);
    if (thread == nullptr) break;
    // The unit keeps the last records only: read it often enough to see every gap.
    bool readable = true;
    while (WaitForSingleObject(thread, kReadEveryMs) == WAIT_TIMEOUT) {
      if (!reader.Read()) readable = false;
    }
    CloseHandle(thread);
    if (!reader.Read()) readable = false;
    const int32_t axisAtChange = axis >= 0 ? reader.LastAxis(axis) : 0;
    for (uint32_t waited = 0; readable && waited < settleMs; waited += kReadEveryMs) {
      Sleep(std::min(kReadEveryMs, settleMs - waited));
      readable = reader.Read();
    }
    const double slowest = watch.Stop();
    if (!run.made || !readable || reader.gaps.empty()) break;
    if (axis >= 0 && reader.LastAxis(axis) == axisAtChange) ++samples.axisStill;
    samples.longestGapMs.push_back(*std::max_element(reader.gaps.begin(), reader.gaps.end()));
    samples.usualGapMs.push_back(Median(reader.gaps));
    samples.slowestAnswerMs.push_back(slowest);
    samples.changeMs.push_back(run.ms);
  }
  return samples;
}

HitchSamples MeasureHitches(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                            const std::string& name, HWND window, int times, uint32_t settleMs) {
  const std::wstring wideName(name.begin(), name.end());
  return MeasureAroundChanges(simulator, unit, window, 2 * times, settleMs, -1, [&](int turn) {
    const bool plug = turn % 2 == 0;
    return simulator.PlugController(controller, plug, plug ? wideName.c_str() : nullptr);
  });
}

HitchSamples MeasureLoadHitches(SimulatorClient& simulator, uint32_t unit, int axis, HWND window,
                                const std::string& file, int times, uint32_t settleMs) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, id);
  if (process == nullptr) return {};
  const std::string block = DropBlock(file);
  std::vector<void*> placed;
  for (int turn = 0; turn < times; ++turn) placed.push_back(PlaceBlock(process, block));
  // A block sent without an answer is left where it is: the window may still read it.
  std::vector<bool> unanswered(placed.size(), false);
  HitchSamples samples =
      MeasureAroundChanges(simulator, unit, window, times, settleMs, axis, [&](int turn) {
        const bool answered = Drop(window, placed[turn]);
        unanswered[turn] = !answered;
        return answered;
      });
  for (size_t turn = 0; turn < placed.size(); ++turn) {
    if (placed[turn] != nullptr && !unanswered[turn]) {
      VirtualFreeEx(process, placed[turn], 0, MEM_RELEASE);
    }
  }
  CloseHandle(process);
  return samples;
}

}  // namespace zevra::simulator
