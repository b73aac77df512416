/*
 * Times two recoveries by polling a unit's report until a wanted record appears, then taking that
 * record's time from the history. The duration is the driver's timestamp minus a counter reading
 * made here, so the polling interval does not add to it. A round that completes adds either a
 * duration or one to the unseen count, while a refused restart, button change or plug command ends
 * the loop with the samples gathered so far.
 */
#include "HealProbe.h"

#include <memory>

#include "AttachedControllers.h"
#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoystickState.h"

namespace zevra::simulator {
namespace {

constexpr DWORD kLimitMs = 5000;
constexpr int32_t kCentre = 16384;

int64_t Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

double Milliseconds(int64_t ticks, int64_t frequency) {
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency);
}

// Waits until the unit's last record satisfies `done`; false after the limit.
template <typename Done>
bool WaitForRecord(SimulatorClient& simulator, uint32_t unit, ZevraSimUnitReport& report, Done done,
                   DWORD limitMs = kLimitMs) {
  // The unsigned subtraction stays right when the tick count wraps. A failed read is simply
  // retried until the limit, and `done` is not asked before the unit has received a record.
  for (const DWORD start = GetTickCount(); GetTickCount() - start < limitMs; Sleep(1)) {
    if (simulator.ReadUnit(unit, report) && report.received > 0 && done(report)) return true;
  }
  return false;
}

// The time of the first record in the history at or after `from`, or -1.
int64_t FirstRecordAfter(const ZevraSimUnitReport& report, int64_t from) {
  for (uint32_t i = 0; i < report.historyCount; ++i) {
    if (report.timestamps[i] >= from) return report.timestamps[i];
  }
  return -1;
}

}  // namespace

HealSamples MeasureRestartHeal(SimulatorClient& simulator, uint32_t unit, int times) {
  HealSamples samples;
  auto report = std::make_unique<ZevraSimUnitReport>();
  for (int round = 0; round < times; ++round) {
    if (!WaitForRecord(simulator, unit, *report, [](const ZevraSimUnitReport&) { return true; })) {
      ++samples.unseen;
      continue;
    }
    Sleep(1000);
    simulator.ClearUnit(unit);
    if (!simulator.RestartUnit(unit)) break;
    // Once the restart is done: a record on its way before it is not counted.
    const int64_t restartedAt = Now();
    const bool again = WaitForRecord(simulator, unit, *report, [&](const ZevraSimUnitReport& r) {
      return FirstRecordAfter(r, restartedAt) >= 0;
    });
    if (!again || report->frequency <= 0) {
      ++samples.unseen;
      continue;
    }
    // The report still holds the read that ended the wait, so this finds the same record the wait
    // did.
    const int64_t first = FirstRecordAfter(*report, restartedAt);
    if (first < 0) {
      ++samples.unseen;
      continue;
    }
    samples.milliseconds.push_back(Milliseconds(first - restartedAt, report->frequency));
  }
  return samples;
}

HealSamples MeasureUnplugRest(SimulatorClient& simulator, uint32_t controller, uint32_t unit,
                              const std::string& name, int times) {
  HealSamples samples;
  auto report = std::make_unique<ZevraSimUnitReport>();
  const std::wstring wideName(name.begin(), name.end());
  int32_t axes[8];
  for (int32_t& axis : axes) axis = kCentre;
  // X at 30000 and button 1 down both differ from rest, so a fed record cannot be mistaken for a
  // rested one.
  axes[0] = 30000;
  for (int round = 0; round < times; ++round) {
    if (!simulator.SetController(controller, axes, 1)) break;
    // This wait allows 15 s, not 5, and from the second round on it also covers the program taking
    // up the controller again after the replug.
    const bool fed = WaitForRecord(
        simulator, unit, *report,
        [](const ZevraSimUnitReport& r) {
          return RecordAxis(r.last, 0) == 30000 && r.last[ZEVRA_STATE_OFFSET_BUTTONS] != 0;
        },
        15000);
    if (!fed) {
      ++samples.unseen;
      break;  // the program does not feed from this controller
    }
    Sleep(200);
    // Read before the unplug command, so the time that command takes is part of the sample.
    const int64_t unpluggedAt = Now();
    if (!simulator.PlugController(controller, false)) break;
    const bool rested = WaitForRecord(simulator, unit, *report, [](const ZevraSimUnitReport& r) {
      return (r.buttons[r.historyCount - 1] & 1u) == 0 && RecordAxis(r.last, 0) == kCentre;
    });
    if (rested && report->frequency > 0) {
      int64_t at = -1;
      for (uint32_t i = 0; i < report->historyCount; ++i) {
        // The wait needed X centred as well, but the sample is the first record with button 1 up,
        // even if X came to rest in a later one.
        if (report->timestamps[i] >= unpluggedAt && (report->buttons[i] & 1u) == 0) {
          at = report->timestamps[i];
          break;
        }
      }
      if (at >= 0) {
        samples.milliseconds.push_back(Milliseconds(at - unpluggedAt, report->frequency));
      } else {
        ++samples.unseen;
      }
    } else {
      ++samples.unseen;
    }
    // Gives DirectInput about 5 s (100 times 50 ms) to drop the controller. Replugging sooner
    // could let the wait below end at once on the old listing.
    for (int wait = 0; wait < 100 && CountAttached(name) != 0; ++wait) Sleep(50);
    if (!simulator.PlugController(controller, true, wideName.c_str())) break;
    for (int wait = 0; wait < 100 && CountAttached(name) == 0; ++wait) Sleep(50);
  }
  return samples;
}

}  // namespace zevra::simulator
