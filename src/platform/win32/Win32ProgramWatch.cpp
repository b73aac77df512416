/*
 * Finds out which programs are in front and running, and prompts the main window to look again.
 * Front, Running and FrontRunsAbove are single looks that open the processes concerned and close
 * them again before returning. Watch sets up a timer on the main window and a foreground hook
 * whose callback posts that same timer message, so one handler there serves both. The callback has
 * no object to work with and takes its target from the global window handle, which is set only
 * while watching.
 */
#include "platform/win32/Win32ProgramWatch.h"

#include <shlobj.h>
#include <tlhelp32.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/win32/MixerMessages.h"
#include "platform/win32/Win32Processes.h"

namespace zevra {
namespace {

// The window the hook posts to; one main window per program.
std::atomic<HWND> gWatchingWindow{nullptr};

// The hook is set out of context, so this runs on the thread that called Watch, while that thread
// takes its messages.
void CALLBACK ForegroundChanged(HWINEVENTHOOK, DWORD, HWND, LONG, LONG, DWORD, DWORD) {
  const HWND window = gWatchingWindow.load();
  if (window != nullptr) PostMessageW(window, WM_TIMER, kProgramWatchTimer, 0);
}

// Asks for the size first, then converts. The length is given without an ending null, so none ends
// up in the result; empty input or a failed conversion gives an empty string.
std::string Narrow(const wchar_t* text, int length) {
  if (length <= 0) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

// The process's image path and start time; false when it may not be looked at.
bool ProcessOf(DWORD id, std::string& path, uint64_t& started) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (process == nullptr) return false;
  wchar_t name[MAX_PATH * 2] = {};
  // Goes in as the buffer's room in characters (520) and comes back as the path's length without
  // the null. A longer path makes the query fail, and the process then counts as unnamed.
  DWORD size = static_cast<DWORD>(sizeof name / sizeof name[0]);
  const bool named = QueryFullProcessImageNameW(process, 0, name, &size) != 0;
  started = ProcessStartTime(process);
  CloseHandle(process);
  if (!named) return false;
  path = Narrow(name, static_cast<int>(size));
  return true;
}

// Passed through EnumChildWindows: frame is the process that owns the frame, found the first other
// process met, 0 while there is none.
struct FrameLook {
  DWORD frame;
  DWORD found;
};

BOOL CALLBACK FindHostedProgram(HWND child, LPARAM lParam) {
  auto* look = reinterpret_cast<FrameLook*>(lParam);
  DWORD id = 0;
  GetWindowThreadProcessId(child, &id);
  if (id != 0 && id != look->frame) {
    look->found = id;
    // FALSE ends the enumeration at the first hit.
    return FALSE;
  }
  return TRUE;
}

// Compares the end of the path without regard to ASCII case. The name has 24 characters, so for
// C:\Windows\System32\ApplicationFrameHost.exe, 44 long, the comparison starts at index 20.
bool IsFrameHost(const std::string& path) {
  constexpr char kHost[] = "applicationframehost.exe";
  constexpr size_t kLength = sizeof kHost - 1;
  if (path.size() < kLength) return false;
  for (size_t i = 0; i < kLength; ++i) {
    char c = path[path.size() - kLength + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kHost[i]) return false;
  }
  return true;
}

}  // namespace

Win32ProgramWatch::~Win32ProgramWatch() {
  Watch(false);
}

// seen is filled only at the end, so a false return leaves it untouched.
bool Win32ProgramWatch::Front(ProgramSeen& seen) {
  const HWND window = GetForegroundWindow();
  if (window == nullptr) return false;
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  if (id == 0) return false;
  char windowClass[256] = {};
  GetClassNameA(window, windowClass, sizeof windowClass);
  std::string path;
  uint64_t started = 0;
  if (!ProcessOf(id, path, started)) return false;
  if (IsFrameHost(path)) {
    // A Store app's frame: the app's own window is a child of another process.
    FrameLook look{id, 0};
    EnumChildWindows(window, &FindHostedProgram, reinterpret_cast<LPARAM>(&look));
    if (look.found != 0 && ProcessOf(look.found, path, started)) id = look.found;
  }
  seen.process = ProcessStamp{id, started};
  seen.path = path;
  seen.windowClass = windowClass;
  return true;
}

// Appends to both lists without clearing them. Entry i of one belongs to entry i of the other, so
// a process without any name is skipped before either push.
void Win32ProgramWatch::Running(std::vector<std::string>& paths,
                                std::vector<ProcessStamp>& processes) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the size is set beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    std::string path;
    uint64_t started = 0;
    ProcessStamp process{entry.th32ProcessID, 0};
    if (ProcessOf(entry.th32ProcessID, path, started)) {
      process.started = started;
    } else {
      // A process that cannot be opened is still listed, by its bare file name from the snapshot.
      path = Narrow(entry.szExeFile, static_cast<int>(wcsnlen(entry.szExeFile, MAX_PATH)));
      process.id = 0;  // not to be looked at again
    }
    if (path.empty()) continue;
    paths.push_back(path);
    processes.push_back(process);
  }
  CloseHandle(snapshot);
}

namespace {

// The integrity level of a process's token (its mandatory label's last sub-authority), or -1.
long IntegrityOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return -1;
  DWORD size = 0;
  // This call is only for the size: it fails for want of a buffer but fills in the bytes needed.
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<unsigned char> bytes(size);
  long level = -1;
  if (size > 0 && GetTokenInformation(token, TokenIntegrityLevel, bytes.data(), size, &size)) {
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(bytes.data());
    const UCHAR count = *GetSidSubAuthorityCount(label->Label.Sid);
    if (count > 0) level = static_cast<long>(*GetSidSubAuthority(label->Label.Sid, count - 1));
  }
  CloseHandle(token);
  return level;
}

}  // namespace

// True when the program in front has a higher integrity level than this one, for example high
// (12288) over medium (8192); equal levels give false. name may stay empty even then, if the
// process could not be looked at.
bool Win32ProgramWatch::FrontRunsAbove(std::string& name) {
  name.clear();
  // ZevraMix's own window in front (its check was asked for there): the program below it.
  DWORD id = 0;
  // Goes down the window order from the front, passing over hidden windows, tool windows and this
  // process's own.
  for (HWND window = GetForegroundWindow(); window != nullptr;
       window = GetWindow(window, GW_HWNDNEXT)) {
    if (!IsWindowVisible(window) || (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW))
      continue;
    DWORD owner = 0;
    if (GetWindowThreadProcessId(window, &owner) == 0 || owner == GetCurrentProcessId()) continue;
    id = owner;
    break;
  }
  if (id == 0) return false;
  std::string path;
  uint64_t started = 0;
  // Without a separator find_last_of gives npos, and npos + 1 is 0, so the whole text is kept.
  if (ProcessOf(id, path, started)) name = path.substr(path.find_last_of("\\/") + 1);
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  // Being refused counts as above; another error, such as a process that has ended meanwhile, does
  // not.
  if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
  const long front = IntegrityOf(process);
  CloseHandle(process);
  const long own = IntegrityOf(GetCurrentProcess());
  // A token this program may not even read belongs to a process above it.
  if (front < 0) return own >= 0;
  return own >= 0 && front > own;
}

// May be called with true repeatedly: the timer starts anew and the hook is set once. With no main
// window, true ends up in the switching off below.
void Win32ProgramWatch::Watch(bool on) {
  const HWND window = static_cast<HWND>(window_.Handle());
  if (on && window != nullptr) {
    // Stored before the hook is set, so that its first event already finds the window.
    gWatchingWindow.store(window);
    timer_ = SetTimer(window, kProgramWatchTimer, kProgramPollMs, nullptr) != 0;
    if (hook_ == nullptr) {
      hook_ = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr,
                              &ForegroundChanged, 0, 0,
                              WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    }
    return;
  }
  if (hook_ != nullptr) UnhookWinEvent(hook_);
  hook_ = nullptr;
  if (timer_ && window != nullptr) KillTimer(window, kProgramWatchTimer);
  timer_ = false;
  gWatchingWindow.store(nullptr);
}

// Creates the folder if needed, but not the file. An empty result means there is no folder to use.
std::string Win32ProgramWatch::RulesFile() {
  char folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, folder))) {
    return {};
  }
  std::string path = std::string(folder) + "\\ZevraMix";
  if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return path + "\\" + "Games.ini";
}

}  // namespace zevra
