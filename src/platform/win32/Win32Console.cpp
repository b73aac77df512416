#include "platform/win32/Win32Console.h"

#include <windows.h>

namespace zevra {
namespace {

bool WriteAll(HANDLE handle, const std::string& text) {
  const char* at = text.data();
  size_t left = text.size();
  while (left > 0) {
    DWORD written = 0;
    const DWORD chunk = left > 65536 ? 65536 : static_cast<DWORD>(left);
    if (!WriteFile(handle, at, chunk, &written, nullptr) || written == 0) return false;
    at += written;
    left -= written;
  }
  return true;
}

}  // namespace

void Win32Console::SayError(const std::string& text) {
  const std::string line = text + "\r\n";
  HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
  if (given != nullptr && given != INVALID_HANDLE_VALUE && WriteAll(given, line)) return;
  // Started from a command prompt without a redirection: its console, when it has one.
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
  HANDLE console = CreateFileA("CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
  if (console != INVALID_HANDLE_VALUE) {
    // The prompt is printed already: the text goes on a line of its own.
    WriteAll(console, "\r\n" + line);
    CloseHandle(console);
  }
  FreeConsole();
}

}  // namespace zevra
