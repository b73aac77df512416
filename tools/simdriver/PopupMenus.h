// Finding another process's context menu, as a user's next key press would reach it: the test
// tools open a row's menu with WM_CONTEXTMENU and then type an item's mnemonic into it.
#pragma once

#include <windows.h>

namespace zevra::simulator {

// The visible popup menu (window class #32768) of this process, waiting up to timeoutMs for it;
// null when none showed.
HWND WaitForPopupMenu(DWORD process, DWORD timeoutMs);

// Opens the context menu of the dialog control `control` (as Shift+F10 on it does) and types
// `key` into the menu; false when no menu showed.
bool ChooseInControlMenu(HWND dialog, HWND control, char key);

}  // namespace zevra::simulator
