// Starts the real ZevraMix.exe as a user would and finds its windows from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "WindowText.h"
namespace zevra::test {

// The path of ZevraMix.exe, as the build gives it (a Unix path under Wine is taken as Z:).
extern std::string g_program;

// A Unix path (as the build gives it) in Wine's view: drive Z: is the root.
inline std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

struct Found {
  DWORD process;
  const char* title;
  HWND window;
  bool hiddenToo;
};

inline BOOL CALLBACK FindByTitle(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<Found*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == found->process && WindowText(window) == found->title &&
      (found->hiddenToo || IsWindowVisible(window))) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// The process's top-level window with this title once it shows (or exists, with hiddenToo).
inline HWND WaitForWindow(DWORD process, const char* title, bool hiddenToo = false) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    Found found{process, title, nullptr, hiddenToo};
    EnumWindows(&FindByTitle, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr) return found.window;
    Sleep(20);
  }
  return nullptr;
}

inline std::string MessageBoxText(HWND box) {
  return ControlText(box, 0xFFFF);  // the text control of a message box
}

class ProgramRun {
 public:
  // showState: the show state a shortcut or "start /min" puts in the start-up information, or
  // SW_SHOWDEFAULT for none; standardError: an inheritable handle the program gets as its
  // standard error (a redirection), or none.
  explicit ProgramRun(const std::string& tail, WORD showState = SW_SHOWDEFAULT,
                      HANDLE standardError = nullptr) {
    std::string commandLine = "\"" + WindowsPath(g_program) + "\"";
    if (!tail.empty()) commandLine += " " + tail;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (showState != SW_SHOWDEFAULT) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = showState;
    }
    if (standardError != nullptr) {
      startup.dwFlags |= STARTF_USESTDHANDLES;
      startup.hStdError = standardError;
    }
    started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, standardError != nullptr, 0,
                              nullptr, nullptr, &startup, &process_) != FALSE;
  }
  ~ProgramRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }
  // Ends the program at once, as a crash or the task manager would, and waits for its end.
  void Kill() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 99);
    WaitForSingleObject(process_.hProcess, 20000);
  }
  DWORD Id() const { return process_.dwProcessId; }
  // True when the program ended by itself within the bound; its exit code in *code.
  bool Ends(DWORD* code, DWORD boundMs = 20000) {
    if (WaitForSingleObject(process_.hProcess, boundMs) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.hProcess, code);
    return true;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

}  // namespace zevra::test
