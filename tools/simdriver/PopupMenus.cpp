/*
 * Finds another process's popup menu by going through the top-level windows until one matches, and
 * works it with posted messages.
 */
#include "PopupMenus.h"

#include <cstring>

namespace zevra::simulator {
namespace {

struct PopupSearch {
  DWORD process;
  HWND menu;
};

BOOL CALLBACK FindPopupMenu(HWND window, LPARAM parameter) {
  auto* search = reinterpret_cast<PopupSearch*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  if (process == search->process && std::strcmp(name, "#32768") == 0 && IsWindowVisible(window)) {
    search->menu = window;
    // Ends the enumeration at the first match.
    return FALSE;
  }
  return TRUE;
}

}  // namespace

HWND WaitForPopupMenu(DWORD process, DWORD timeoutMs) {
  PopupSearch search{process, nullptr};
  const DWORD start = GetTickCount();
  for (;;) {
    EnumWindows(&FindPopupMenu, reinterpret_cast<LPARAM>(&search));
    // Checked after the search, so a timeout of 0 still looks once.
    if (search.menu != nullptr || GetTickCount() - start >= timeoutMs) return search.menu;
    Sleep(20);
  }
}

bool ChooseInControlMenu(HWND dialog, HWND control, char key) {
  DWORD process = 0;
  GetWindowThreadProcessId(dialog, &process);
  // Posted, not sent: a menu usually runs its own message loop inside the handler, and a send
  // would not return until it closed. The position -1 marks a request from the keyboard.
  PostMessageA(dialog, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control), -1);
  HWND menu = WaitForPopupMenu(process, 20000);
  return menu != nullptr &&
         PostMessageA(menu, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(key)), 0);
}

}  // namespace zevra::simulator
