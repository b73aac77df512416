#include "platform/win32/Win32Shell.h"

#include <windows.h>
// windows.h first: the shell's declarations build on its types.
#include <shellapi.h>

#include <algorithm>

#include "../res/resource.h"
#include "platform/win32/MixerMessages.h"

namespace zevra {
namespace {

constexpr UINT kTrayIconId = 1;
// More names than this in one drop are not read: one file is all a drop may carry.
constexpr UINT kMostDroppedNames = 64;
// A dropped name longer than the longest path Windows knows is cut there.
constexpr UINT kLongestName = 32767;

HWND WindowOf(Win32MainWindow& window) {
  return static_cast<HWND>(window.Handle());
}

NOTIFYICONDATAA IconData(HWND hwnd) {
  NOTIFYICONDATAA data{};
  data.cbSize = sizeof data;
  data.hWnd = hwnd;
  data.uID = kTrayIconId;
  return data;
}

}  // namespace

Win32Shell::Win32Shell(void* instance, Win32MainWindow& window, Win32DialogHost& host)
    : window_(window),
      host_(host),
      icon_(LoadImageA(static_cast<HINSTANCE>(instance), MAKEINTRESOURCEA(IDR_MAINFRAME),
                       IMAGE_ICON, GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON),
                       LR_DEFAULTCOLOR)) {}

void Win32Shell::AcceptDroppedFiles() {
  DragAcceptFiles(WindowOf(window_), TRUE);
}

std::vector<std::string> TakeDroppedFiles(uintptr_t drop) {
  auto* handle = reinterpret_cast<HDROP>(drop);
  std::vector<std::string> names;
  const UINT count = DragQueryFileA(handle, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count && i < kMostDroppedNames; ++i) {
    const UINT length = std::min(DragQueryFileA(handle, i, nullptr, 0), kLongestName);
    std::string name(length + 1, '\0');
    const UINT copied = DragQueryFileA(handle, i, &name[0], length + 1);
    name.resize(std::min(copied, length));
    names.push_back(name);
  }
  DragFinish(handle);
  return names;
}

bool Win32Shell::IsFolder(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Win32Shell::ShowTrayIcon(const char* tooltip) {
  NOTIFYICONDATAA data = IconData(WindowOf(window_));
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = WM_MIXER_TRAY;
  data.hIcon = static_cast<HICON>(icon_);
  lstrcpynA(data.szTip, tooltip, sizeof data.szTip);
  // Changed when it is there; added when it is not (first, or after the taskbar restarted).
  return Shell_NotifyIconA(NIM_MODIFY, &data) != FALSE ||
         Shell_NotifyIconA(NIM_ADD, &data) != FALSE;
}

void Win32Shell::RemoveTrayIcon() {
  NOTIFYICONDATAA data = IconData(WindowOf(window_));
  Shell_NotifyIconA(NIM_DELETE, &data);
}

void Win32Shell::ShowTrayMenu() {
  HWND hwnd = WindowOf(window_);
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return;
  if (AppendMenuA(menu, MF_STRING, kTrayShowCommand, "&Show") != FALSE &&
      AppendMenuA(menu, MF_STRING, kTrayExitCommand, "E&xit") != FALSE) {
    SetMenuDefaultItem(menu, kTrayShowCommand, FALSE);
    POINT at{};
    GetCursorPos(&at);
    // The window in front first, so that the menu closes when the user clicks elsewhere.
    SetForegroundWindow(hwnd);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd, nullptr);
    PostMessageA(hwnd, WM_NULL, 0, 0);
  }
  DestroyMenu(menu);
}

void Win32Shell::HideWindow() {
  // Kept hidden until shown on purpose: the dialog's own first showing may still be to come.
  host_.KeepHidden(true);
  ShowWindow(WindowOf(window_), SW_HIDE);
}

void Win32Shell::RestoreWindow() {
  HWND hwnd = WindowOf(window_);
  host_.KeepHidden(false);
  ShowWindow(hwnd, IsIconic(hwnd) ? SW_RESTORE : SW_SHOW);
  SetForegroundWindow(hwnd);
}

void Win32Shell::StartHidden() {
  host_.KeepHidden(true);
}

bool Win32Shell::OpenPage(const char* path) {
  // Above 32 when the shell started what opens it.
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteA(WindowOf(window_), "open", path, nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

}  // namespace zevra
