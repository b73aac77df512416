/*
 * Unplugs and replugs one of two simulated joysticks of the same name, round after round, and
 * checks that its virtual axis is fed again while the other one's still follows. Two distinct X
 * values first show which virtual axis each twin drives. Each round then waits out the time away,
 * starts a listener for the system's arrival announcement, plugs the joystick back, moves both
 * twins and looks for the new values in the unit's records. Plug, announcement and record are
 * compared on the performance counter. A failure text ends the run but keeps the rounds counted
 * before it.
 */
#include "ReplugRounds.h"

#include <windows.h>
// windows.h first: the device broadcast structures build on its types.
#include <dbt.h>

#include <memory>
#include <thread>

#include "AttachedControllers.h"
#include "driverlink/VirtualJoystickState.h"

namespace zevra::simulator {
namespace {

constexpr int32_t kCentre = 16384;
constexpr DWORD kNeverMs = 10000;
// A record later than this after the announcement makes the round a miss, although its times are
// still kept.
constexpr double kFedWithinMs = 1000.0;

int64_t Now() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

int64_t Frequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

double Milliseconds(int64_t ticks) {
  return 1000.0 * static_cast<double>(ticks) / static_cast<double>(Frequency());
}

bool MoveX(SimulatorClient& simulator, uint32_t index, int32_t x) {
  int32_t axes[8];
  for (int32_t& axis : axes) axis = kCentre;
  axes[0] = x;
  return simulator.SetController(index, axes, 0);
}

// Reads the unit until `done` holds for its report or the time runs out; true when it held.
template <typename Done>
bool WaitForRecord(SimulatorClient& simulator, uint32_t unit, ZevraSimUnitReport& report,
                   DWORD timeoutMs, Done done) {
  const DWORD start = GetTickCount();
  // Reads at least once, whatever the timeout, and leaves the last reading in `report` for the
  // caller to use.
  do {
    if (!simulator.ReadUnit(unit, report)) return false;
    // With nothing received yet there is no record to judge, so `done` is not asked.
    if (report.received != 0 && done(report)) return true;
    Sleep(1);
  } while (GetTickCount() - start < timeoutMs);
  return false;
}

bool WaitForCount(const std::string& name, size_t count) {
  const DWORD start = GetTickCount();
  while (CountAttached(name) != count) {
    if (GetTickCount() - start > kNeverMs) return false;
    Sleep(20);
  }
  return true;
}

// When the system announces a HID device's arrival, as it does to every program that asks: the
// moment Wine lists the plugged controller. Listens on a thread of its own from construction;
// At() waits for the announcement (0 when none came within 10 s).
class ArrivalListener {
 public:
  ArrivalListener() : ready_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    // Started in the body because arrivedAt_ is declared after thread_: from the initializer list,
    // the thread could run before that member is set.
    thread_ = std::thread([this] { Listen(); });
    // Returns once the notification has been requested, so that a plug made afterwards is not
    // missed.
    WaitForSingleObject(ready_, kNeverMs);
  }
  ~ArrivalListener() {
    // Nothing cancels the listening, so leaving a round early waits here until an arrival or the
    // 10 s limit ends the thread.
    if (thread_.joinable()) thread_.join();
    CloseHandle(ready_);
  }
  ArrivalListener(const ArrivalListener&) = delete;
  ArrivalListener& operator=(const ArrivalListener&) = delete;

  int64_t At() {
    // The join also makes the thread's write to arrivedAt_ visible here, which is why it needs no
    // lock or atomic.
    if (thread_.joinable()) thread_.join();
    return arrivedAt_;
  }

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICECHANGE && wParam == DBT_DEVICEARRIVAL) {
      auto* self = reinterpret_cast<ArrivalListener*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      // Keeps the first arrival only; a device that announces several interfaces would otherwise
      // move the time.
      if (self != nullptr && self->arrivedAt_ == 0) self->arrivedAt_ = Now();
      return TRUE;
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  void Listen() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ZevraSimArrivals";
    RegisterClassA(&windowClass);  // fails harmlessly when a round before registered it
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                  nullptr, windowClass.hInstance, nullptr);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    DEV_BROADCAST_DEVICEINTERFACE_A filter{};
    filter.dbcc_size = sizeof filter;
    filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
    filter.dbcc_classguid = kHidInterfaceClass;
    // A message-only window gets no broadcasts, so the arrivals have to be requested for it
    // explicitly.
    HDEVNOTIFY notification =
        RegisterDeviceNotificationA(window, &filter, DEVICE_NOTIFY_WINDOW_HANDLE);
    SetEvent(ready_);
    const DWORD start = GetTickCount();
    while (arrivedAt_ == 0 && GetTickCount() - start < kNeverMs) {
      // Wakes at least every 10 ms, so the time limit is checked even when no message comes.
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      MSG message;
      while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }
    if (notification != nullptr) UnregisterDeviceNotification(notification);
    DestroyWindow(window);
  }

  // GUID_DEVINTERFACE_HID.
  static constexpr GUID kHidInterfaceClass = {
      0x4D1E55B2, 0xF16F, 0x11CF, {0x88, 0xCB, 0x00, 0x11, 0x11, 0x00, 0x00, 0x30}};
  HANDLE ready_;
  std::thread thread_;
  int64_t arrivedAt_ = 0;  // written by the listening thread alone until it is joined
};

}  // namespace

ReplugRoundResults RunReplugRounds(SimulatorClient& simulator, const ReplugTwins& twins,
                                   int rounds) {
  ReplugRoundResults results;
  auto report = std::make_unique<ZevraSimUnitReport>();
  const std::wstring wideName(twins.name.begin(), twins.name.end());

  // Which row each twin feeds.
  if (!MoveX(simulator, twins.replugged, 1111) || !MoveX(simulator, twins.twin, 2222)) {
    results.failure = "the simulated joysticks cannot be moved";
    return results;
  }
  int repluggedAxis = -1;
  // The result is not needed: repluggedAxis stays -1 when the time runs out. Both values must
  // stand in the same record, so 1111 on X with 2222 on Y gives axis 0 and leaves axis 1 to the
  // twin.
  WaitForRecord(simulator, twins.unit, *report, 5000, [&](const ZevraSimUnitReport& r) {
    const int32_t x = RecordAxis(r.last, 0);
    const int32_t y = RecordAxis(r.last, 1);
    if (x == 1111 && y == 2222) repluggedAxis = 0;
    if (x == 2222 && y == 1111) repluggedAxis = 1;
    return repluggedAxis >= 0;
  });
  if (repluggedAxis < 0) {
    results.failure = "the twins do not feed the virtual X and Y, one each";
    return results;
  }
  const int twinAxis = 1 - repluggedAxis;

  for (int round = 0; round < rounds; ++round) {
    // Every round moves both to values no earlier round used.
    const int32_t value = (round % 2 == 0 ? 3000 : 25000) + round;
    // Round 0 uses 3000 and 20000, round 1 uses 25001 and 6001: the twins' values differ within a
    // round, so neither axis can be taken for the other.
    const int32_t twinValue = (round % 2 == 0 ? 20000 : 6000) + round;
    // As a user does it: from pulling the plug to pushing it back in, whether or not everything
    // has seen it go.
    const DWORD unpluggedAt = GetTickCount();
    if (!simulator.PlugController(twins.replugged, false)) {
      results.failure = "the replugged joystick could not be unplugged";
      break;
    }
    // The unplug call's own time counts as time away: with awayMs at 500 and a call of 120 ms, 380
    // ms are left to sleep; after 600 ms there is no sleep.
    const DWORD gone = GetTickCount() - unpluggedAt;
    if (gone < twins.awayMs) Sleep(twins.awayMs - gone);
    // Made anew each round, as it holds a single arrival, and before the plug, so that it is
    // already listening.
    ArrivalListener arrival;
    const int64_t pluggedAt = Now();
    if (!simulator.PlugController(twins.replugged, true, wideName.c_str(), twins.product) ||
        !MoveX(simulator, twins.replugged, value) || !MoveX(simulator, twins.twin, twinValue)) {
      results.failure = "the replugged joystick could not be plugged back";
      break;
    }
    const bool fed = WaitForRecord(
        simulator, twins.unit, *report, kNeverMs,
        [&](const ZevraSimUnitReport& r) { return RecordAxis(r.last, repluggedAxis) == value; });
    // The newest record's timestamp at the reading that showed the value; without any history the
    // present moment is used. It counts only if the round was fed.
    const int64_t recordAt =
        report->historyCount != 0 ? report->timestamps[report->historyCount - 1] : Now();
    const int64_t listedAt = arrival.At();
    ++results.rounds;
    // Both twins carry the same name, so two listed means the replugged one is back beside the
    // other.
    if (listedAt == 0 || !WaitForCount(twins.name, 2)) {
      results.failure = "Wine did not list the replugged joystick again";
      ++results.misses;
      break;
    }
    if (!fed) {
      ++results.misses;
      ++results.neverFed;
    } else {
      const double plugToRecord = Milliseconds(recordAt - pluggedAt);
      // The record can be stamped before the announcement is; that counts as no delay, not as a
      // negative one.
      const double listedToRecord = recordAt > listedAt ? Milliseconds(recordAt - listedAt) : 0.0;
      results.plugToRecordMs.push_back(plugToRecord);
      results.listedToRecordMs.push_back(listedToRecord);
      if (listedToRecord > kFedWithinMs) ++results.misses;
    }
    // Asked even when the replugged twin was not fed, and counted apart from the misses: the twin
    // stayed plugged in and should not suffer from the other's return.
    if (!WaitForRecord(simulator, twins.unit, *report, 1000, [&](const ZevraSimUnitReport& r) {
          return RecordAxis(r.last, twinAxis) == twinValue;
        })) {
      ++results.twinLost;
    }
  }
  return results;
}

}  // namespace zevra::simulator
