#include "platform/win32/Win32Processes.h"

#include <windows.h>

namespace zevra {

uint64_t ProcessStartTime(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return 0;
  return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

ProcessStamp Win32Processes::Current() {
  return ProcessStamp{GetCurrentProcessId(), ProcessStartTime(GetCurrentProcess())};
}

bool Win32Processes::Runs(const ProcessStamp& process) {
  // The least right there is: also granted for most processes of other users.
  HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process.id);
  // No process has the ID (ERROR_INVALID_PARAMETER); one this process may not look at runs.
  if (handle == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  // A process that ended is still found while another holds a handle to it.
  DWORD code = 0;
  const bool running = GetExitCodeProcess(handle, &code) && code == STILL_ACTIVE;
  const uint64_t started = ProcessStartTime(handle);
  CloseHandle(handle);
  // The same ID with another start time is a new process: the owner has ended.
  return running && (started == 0 || started == process.started);
}

}  // namespace zevra
