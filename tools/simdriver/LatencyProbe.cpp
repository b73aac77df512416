/*
 * Times a simulated stick by giving its X a distinctive value and polling a virtual unit until its
 * last record carries that value. The latency is the unit's newest timestamp minus a performance
 * counter reading taken just before the change, so both must count the same clock. For plain moves
 * the unit's received count must also have grown by exactly one since the last reading without the
 * value, or the newest timestamp could belong to a later record. The replug measurement also times
 * when the controller is listed, within the same deadline as the record.
 */
#include "LatencyProbe.h"

#include <windows.h>

#include <memory>
#include <random>

#include "AttachedControllers.h"
#include "driverlink/VirtualJoystickState.h"

namespace zevra::simulator {
namespace {

constexpr int32_t kCentre = 16384;

int32_t SentX(const ZevraSimUnitReport& report) {
  return RecordAxis(report.last, 0);
}

}  // namespace

LatencySamples MeasureLatency(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                              int moves, uint32_t spreadMs) {
  LatencySamples samples;
  auto report = std::make_unique<ZevraSimUnitReport>();
  // The fixed seed repeats the same pauses in each run, which keeps runs comparable.
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> pause(0, spreadMs);
  for (int move = 0; move < moves; ++move) {
    // Alternates between the two halves of the range, so every move changes the value.
    const int32_t value = (move % 2 == 0 ? 1000 : 20000) + move % 1000;
    Sleep(pause(random));
    if (!simulator.ReadUnit(unit, *report)) break;
    // The count at the latest reading that did not carry the value yet; the polling loop moves it
    // forward.
    uint32_t seenBefore = report->received;
    int32_t axes[8];
    for (int32_t& axis : axes) axis = kCentre;
    axes[0] = value;
    LARGE_INTEGER movedAt;
    QueryPerformanceCounter(&movedAt);
    if (!simulator.SetController(controller, axes, 0)) break;
    const DWORD start = GetTickCount();
    bool seen = false;
    // The unsigned difference stays right when the tick count wraps around to zero.
    while (GetTickCount() - start < 2000) {
      if (!simulator.ReadUnit(unit, *report)) break;
      if (SentX(*report) == value) {
        seen = true;
        break;
      }
      seenBefore = report->received;
      SwitchToThread();
    }
    // Without history there is no timestamp to take, and without a frequency no way to turn ticks
    // into milliseconds. With both, the counts decide: if the last reading without the value had
    // 50 records and this one has 51, the newest is the first carrier; with 52, record 51 may have
    // carried it already.
    if (!seen || report->historyCount == 0 || report->frequency <= 0) {
      ++samples.unseen;
    } else if (report->received != seenBefore + 1) {
      ++samples.ambiguous;  // the first carrying record is not the newest one
    } else {
      const int64_t ticks = report->timestamps[report->historyCount - 1] - movedAt.QuadPart;
      samples.milliseconds.push_back(1000.0 * static_cast<double>(ticks) /
                                     static_cast<double>(report->frequency));
    }
  }
  return samples;
}

std::vector<LatencySamples> MeasureLatencies(SimulatorClient& simulator, uint32_t controller,
                                             const std::vector<uint32_t>& units, int moves,
                                             uint32_t spreadMs) {
  // Sized up front, so a run that ends early still returns one entry for each unit, with the moves
  // finished so far.
  std::vector<LatencySamples> samples(units.size());
  auto report = std::make_unique<ZevraSimUnitReport>();
  std::mt19937 random(12345);
  std::uniform_int_distribution<uint32_t> pause(0, spreadMs);
  for (int move = 0; move < moves; ++move) {
    // Moves 0, 1 and 2 give 1000, 20001 and 1002; a value comes back only after 1000 moves, so the
    // previous move's record cannot pass for the new one.
    const int32_t value = (move % 2 == 0 ? 1000 : 20000) + move % 1000;
    Sleep(pause(random));
    std::vector<uint32_t> seenBefore(units.size());
    // All units are read before the clock starts, so that these reads do not count towards the
    // latency.
    for (size_t u = 0; u < units.size(); ++u) {
      if (!simulator.ReadUnit(units[u], *report)) return samples;
      seenBefore[u] = report->received;
    }
    int32_t axes[8];
    for (int32_t& axis : axes) axis = kCentre;
    axes[0] = value;
    LARGE_INTEGER movedAt;
    QueryPerformanceCounter(&movedAt);
    if (!simulator.SetController(controller, axes, 0)) return samples;
    // Each unit is read in turn until it carries the move; its first carrying record is the one
    // the driver timed when it came, unless another one came after it before it was read.
    std::vector<bool> done(units.size(), false);
    size_t left = units.size();
    const DWORD start = GetTickCount();
    while (left > 0 && GetTickCount() - start < 2000) {
      for (size_t u = 0; u < units.size(); ++u) {
        // A failed read here only skips the unit for this pass; it is tried again until the 2 s
        // are over.
        if (done[u] || !simulator.ReadUnit(units[u], *report)) continue;
        if (SentX(*report) != value) {
          seenBefore[u] = report->received;
          continue;
        }
        done[u] = true;
        --left;
        if (report->historyCount == 0 || report->frequency <= 0) {
          ++samples[u].unseen;
        } else if (report->received != seenBefore[u] + 1) {
          ++samples[u].ambiguous;
        } else {
          const int64_t ticks = report->timestamps[report->historyCount - 1] - movedAt.QuadPart;
          samples[u].milliseconds.push_back(1000.0 * static_cast<double>(ticks) /
                                            static_cast<double>(report->frequency));
        }
      }
      SwitchToThread();
    }
    for (size_t u = 0; u < units.size(); ++u) {
      // With this, each finished move adds exactly one outcome per unit: a time, an ambiguous or
      // an unseen.
      if (!done[u]) ++samples[u].unseen;
    }
  }
  return samples;
}

LatencySamples MeasurePlugLatency(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                                  const std::string& name, int times) {
  LatencySamples samples;
  auto report = std::make_unique<ZevraSimUnitReport>();
  const std::wstring wideName(name.begin(), name.end());
  for (int plug = 0; plug < times; ++plug) {
    // Gives 3000, 25001, 3002 and so on, so the value left in the unit from the plug before is not
    // mistaken for this one.
    const int32_t value = (plug % 2 == 0 ? 3000 : 25000) + plug;
    if (!simulator.PlugController(controller, false)) break;
    // Waits up to about 5 s for the listing to drop the controller, and goes on after that even if
    // it is still there.
    for (int wait = 0; wait < 100 && CountAttached(name) != 0; ++wait) Sleep(50);
    Sleep(1000);  // the program's own look at the listing, and its rescan
    int32_t axes[8];
    for (int32_t& axis : axes) axis = kCentre;
    axes[0] = value;
    LARGE_INTEGER pluggedAt;
    QueryPerformanceCounter(&pluggedAt);
    if (!simulator.PlugController(controller, true, wideName.c_str()) ||
        !simulator.SetController(controller, axes, 0)) {
      break;
    }
    // One start serves both loops below: if the listing uses up the 10 s, the record is not looked
    // for and the plug counts as unseen, so a listedAt that only marks the timeout is not
    // reported.
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000 && CountAttached(name) == 0) Sleep(1);
    LARGE_INTEGER listedAt;
    QueryPerformanceCounter(&listedAt);
    bool seen = false;
    while (GetTickCount() - start < 10000) {
      if (!simulator.ReadUnit(unit, *report)) break;
      if (SentX(*report) == value) {
        seen = true;
        break;
      }
      Sleep(1);
    }
    if (!seen || report->historyCount == 0 || report->frequency <= 0) {
      ++samples.unseen;
      continue;
    }
    // Pushed together with the record's time below, so equal indices in the two lists belong to
    // the same plug.
    samples.listedMilliseconds.push_back(
        1000.0 * static_cast<double>(listedAt.QuadPart - pluggedAt.QuadPart) /
        static_cast<double>(report->frequency));
    const int64_t ticks = report->timestamps[report->historyCount - 1] - pluggedAt.QuadPart;
    samples.milliseconds.push_back(1000.0 * static_cast<double>(ticks) /
                                   static_cast<double>(report->frequency));
  }
  return samples;
}

}  // namespace zevra::simulator
