// What the program tests of switches read from the simulated driver's history and the program's
// windows: the time from a change to the first record pressing a button, with the longest gap
// between records around it, and the program's on-screen notice.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "SimulatorClient.h"

namespace zevra::test {

struct RecordTiming {
  double firstMs = -1;      // from the change to the first record that presses the button; -1: none
  double longestGapMs = 0;  // between records within a second of the change
};

// `from` is a QueryPerformanceCounter time; `button` is 1-based.
inline RecordTiming TimeToButton(const ZevraSimUnitReport& report, int64_t from, int button) {
  RecordTiming timing;
  const double perMs = static_cast<double>(report.frequency) / 1000.0;
  for (uint32_t i = 0; i < report.historyCount; ++i) {
    const double at = static_cast<double>(report.timestamps[i] - from) / perMs;
    if (i > 0 && at > -1000 && at < 1000) {
      const double gap =
          static_cast<double>(report.timestamps[i] - report.timestamps[i - 1]) / perMs;
      if (gap > timing.longestGapMs) timing.longestGapMs = gap;
    }
    if (timing.firstMs < 0 && at >= 0 && (report.buttons[i] & (1u << (button - 1))) != 0) {
      timing.firstMs = at;
    }
  }
  return timing;
}

// The program's notice window, found by its class among the process's top-level windows.
inline HWND NoticeWindowOf(DWORD process) {
  struct Look {
    DWORD process;
    HWND found;
  } look{process, nullptr};
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* look = reinterpret_cast<Look*>(lParam);
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        char name[64] = {};
        GetClassNameA(window, name, sizeof name);
        if (id != look->process || std::string(name) != "ZevraMixNotice") return TRUE;
        look->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&look));
  return look.found;
}

}  // namespace zevra::test
