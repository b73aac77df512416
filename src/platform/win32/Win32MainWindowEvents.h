// The main window's event table: which window message (with its notification code and control
// ID, for WM_COMMAND) becomes which named event of MainWindowEvents. The dialog host delivers every
// message of the main window through it.
#pragma once

#include <windows.h>

#include <cstddef>

#include "platform/MainWindowEvents.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

// What the table needs to turn a message into an event.
struct MainWindowDelivery {
  MainWindowEvents& events;
  Win32MainWindow& window;
  void* icon;
  UINT taskbarCreated;  // "TaskbarCreated", as the shell broadcasts it
};

// What the dialog procedure answers: handled with a result, or left to the default processing.
struct Delivered {
  bool handled;
  LRESULT value;
};

struct MainWindowEntry {
  UINT message;
  UINT notification;  // for WM_COMMAND: the notification code; otherwise 0
  int controlId;      // for WM_COMMAND: the control or command ID; otherwise 0
  Delivered (*deliver)(MainWindowDelivery& to, WPARAM wParam, LPARAM lParam, int row);
  // The row (0 to 23) a row box's notification is about (a menu loop: 1 entering; a colour
  // message: the message); else 0.
  int row;
};

// The entry for a message, or null when it gets the default processing.
const MainWindowEntry* FindMainWindowEntry(UINT message, WPARAM wParam);
Delivered DeliverMainWindowMessage(MainWindowDelivery& to, UINT message, WPARAM wParam,
                                   LPARAM lParam);

// The whole table, for tests that walk it.
const MainWindowEntry* MainWindowTableBegin();
const MainWindowEntry* MainWindowTableEnd();

}  // namespace zevra
