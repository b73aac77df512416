/*
 * Turns the main window's messages into calls on MainWindowEvents through a table built at compile
 * time. DeliverMainWindowMessage tries the taskbar's run-time message first, then looks up an
 * entry by message, notification code and control ID, and calls the entry's function with its row
 * value. These functions take what an event needs from wParam, lParam or the window's controls and
 * answer Handled, which ends the message, or ByDefault, which leaves it to the default processing,
 * as happens to a message without an entry. They keep no state here; the window's menuOpen links
 * two of them, set by the menu loop messages and read by the program watch timer.
 */
#include "platform/win32/Win32MainWindowEvents.h"

#include <dbt.h>
#include <shellapi.h>

#include <array>

#include "../res/resource.h"
#include "platform/win32/MainWindowControls.h"
#include "platform/win32/MixerMessages.h"
#include "platform/win32/Win32KeyboardMouse.h"
#include "platform/win32/Win32Shell.h"
#include "platform/win32/Win32SlotMenu.h"

namespace zevra {
namespace {

// The interval box's text is read up to this many characters; the program reads no more of it.
constexpr size_t kIntervalTextSize = 64;

// The value becomes the message's result, so a function whose message expects a handle or TRUE
// passes it; the rest answer 0.
constexpr Delivered Handled(LRESULT value = 0) {
  return {true, value};
}
constexpr Delivered ByDefault() {
  return {false, 0};
}

Delivered OnInitDialog(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.Opened();
  return Handled(1);  // the dialog manager sets the initial focus
}
// The default processing still follows, so Closing runs while the window's handle is still valid.
Delivered OnDestroy(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.Closing();
  return ByDefault();
}
// The notice's value travels in lParam here and for a lost source, but in wParam for LookDone and
// ModeChanged. The sender of each message must put it in the same place, or the event gets the
// other parameter.
Delivered OnStatus(MainWindowDelivery& to, WPARAM, LPARAM lParam, int) {
  to.events.NoticePosted(WindowNotice::Status, lParam);
  return Handled();
}
Delivered OnSourceLost(MainWindowDelivery& to, WPARAM, LPARAM lParam, int) {
  to.events.NoticePosted(WindowNotice::SourceLost, lParam);
  return Handled();
}
Delivered OnLooked(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  to.events.NoticePosted(WindowNotice::LookDone, static_cast<intptr_t>(wParam));
  return Handled();
}
Delivered OnModeChanged(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  to.events.NoticePosted(WindowNotice::ModeChanged, static_cast<intptr_t>(wParam));
  return Handled();
}
Delivered OnWorkerEnded(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.NoticePosted(WindowNotice::WorkerEnded, 0);
  return Handled();
}
Delivered OnKeysRefused(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.NoticePosted(WindowNotice::KeysRefused, 0);
  return Handled();
}
// The session ends and the process with it: every key and mouse button the program holds goes up
// first, whatever the worker is doing.
Delivered OnEndSession(MainWindowDelivery&, WPARAM wParam, LPARAM, int) {
  // Windows sends WM_ENDSESSION with FALSE when the end of the session was called off; the program
  // then goes on and its held keys stay down.
  if (wParam != FALSE) ReleaseHeldKeysNow();
  return ByDefault();
}
Delivered OnSysCommand(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  // Windows uses the low four bits of a system command for itself, so they are masked off: 0xF023
  // becomes 0xF020, SC_MINIMIZE. The program's own commands must therefore have those four bits
  // clear, or their cases would not match.
  switch (wParam & 0xFFF0) {
    case SC_MINIMIZE:
      // A true answer from the event ends the message, so Windows does not minimise the window; a
      // false one lets the default processing do it.
      return {to.events.MinimiseAsked(), 0};  // else the plain minimise
    case kAboutCommand:
      to.events.MenuChosen(MenuCommand::About);
      return Handled();
    case kMonitorCommand:
      to.events.MenuChosen(MenuCommand::Monitor);
      return Handled();
    case kHideCommand:
      to.events.MenuChosen(MenuCommand::HideControllers);
      return Handled();
    case kGamesCommand:
      to.events.MenuChosen(MenuCommand::Games);
      return Handled();
    case kCheckSetupCommand:
      to.events.MenuChosen(MenuCommand::CheckSetup);
      return Handled();
    case kPrintSheetCommand:
      to.events.MenuChosen(MenuCommand::PrintSheet);
      return Handled();
    case kKeysCommand:
      to.events.MenuChosen(MenuCommand::Keys);
      return Handled();
    default:
      return ByDefault();
  }
}
// Answering Handled keeps the default dialog processing from turning WM_CLOSE into an IDCANCEL
// command. Whether the window closes is up to the receiver of the event.
Delivered OnClose(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.CloseAsked();
  return Handled();
}
Delivered OnSize(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  // Minimised by any other way than the system menu (another program, the shell).
  if (wParam == SIZE_MINIMIZED) to.events.Minimised();
  return ByDefault();
}
Delivered OnDropFiles(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  to.events.FilesDropped(TakeDroppedFiles(wParam));
  return Handled();
}
Delivered OnTray(MainWindowDelivery& to, WPARAM, LPARAM lParam, int) {
  // The low word is the mouse or keyboard event at the icon. Newer notification icon behaviour
  // puts the icon's ID in the high word, so the mask lets both forms match the cases.
  switch (static_cast<UINT>(lParam & 0xFFFF)) {
    case WM_LBUTTONDBLCLK:
    case NIN_SELECT:
    case NIN_KEYSELECT:
      to.events.TrayIconActivated();
      break;
    case WM_RBUTTONUP:
    case WM_CONTEXTMENU:
      to.events.TrayMenuAsked();
      break;
    default:
      break;
  }
  return Handled();
}
Delivered OnDeviceChange(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  // Windows sends WM_DEVICECHANGE for many other reasons; an arrival and a completed removal are
  // the two that count as a change here.
  if (wParam == DBT_DEVICEARRIVAL || wParam == DBT_DEVICEREMOVECOMPLETE) {
    to.events.DevicesChanged();
  }
  return ByDefault();  // the default answer grants what the system asks
}
// Tells the program's timers apart by their ID. A program watch tick that falls while the window
// is disabled or a menu is open is still answered as handled; it is dropped, and a later tick
// looks again.
Delivered OnTimer(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  if (wParam == kProgramWatchTimer) {
    // Not while a dialog or a menu of the program's own is open: a switch waits for it to close.
    if (IsWindowEnabled(static_cast<HWND>(to.window.Handle())) && !to.window.menuOpen) {
      to.events.ProgramsLook();
    }
    return Handled();
  }
  if (wParam == kResumeTimer) {
    // A window timer repeats until it is killed. It is killed before the event is raised, so that
    // a timer set anew by the receiver would not be removed again.
    KillTimer(static_cast<HWND>(to.window.Handle()), kResumeTimer);  // once
    to.events.ResumeTimeOver();
    return Handled();
  }
  if (wParam != kDeviceChangeTimer) return ByDefault();
  to.events.SettleTimeOver();
  return Handled();
}
// Sleep and resume; every other power notice takes the default processing.
Delivered OnPower(MainWindowDelivery& to, WPARAM wParam, LPARAM, int) {
  if (wParam == PBT_APMSUSPEND) {
    to.events.Suspending();
    return Handled(TRUE);
  }
  // Windows sends this notice on each resume, while PBT_APMRESUMESUSPEND follows only when a user
  // is present; acting on this one covers both cases once.
  if (wParam == PBT_APMRESUMEAUTOMATIC) {
    to.events.Resumed();
    return Handled(TRUE);
  }
  return ByDefault();
}
// Serves both menu loop messages: the table's row field carries 1 for WM_ENTERMENULOOP and 0 for
// WM_EXITMENULOOP. The default processing still runs, as the flag is just a note for OnTimer.
Delivered OnMenuLoop(MainWindowDelivery& to, WPARAM, LPARAM, int entering) {
  to.window.menuOpen = entering != 0;
  return ByDefault();
}
// A negative row means the click belongs to no row, and the message goes on to the default
// processing. The place is handed over as lParam came: a menu asked for from the keyboard has -1
// there instead of a point on the screen.
Delivered OnContextMenu(MainWindowDelivery& to, WPARAM wParam, LPARAM lParam, int) {
  const int row = RowOfContextMenu(to.window.Handle(), wParam, lParam);
  if (row < 0) return ByDefault();
  to.events.RowMenuAsked(row, MenuPlace{lParam});
  return Handled();
}
// Minimised, the window draws the program's icon centred on a background the system erases.
Delivered OnPaint(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  HWND hwnd = static_cast<HWND>(to.window.Handle());
  if (!IsIconic(hwnd)) return ByDefault();
  PAINTSTRUCT paint;
  // BeginPaint marks the window as painted and must be paired with EndPaint below; without it
  // Windows would go on sending WM_PAINT.
  HDC dc = BeginPaint(hwnd, &paint);
  SendMessageA(hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  RECT client;
  GetClientRect(hwnd, &client);
  // The added 1 rounds an odd remainder up: a 32 pixel icon in a client width of 35 starts at (35
  // - 32 + 1) / 2 = 2, and in a width of 36 also at 2.
  const int x = (client.right - client.left - iconWidth + 1) / 2;
  const int y = (client.bottom - client.top - iconHeight + 1) / 2;
  DrawIcon(dc, x, y, static_cast<HICON>(to.icon));
  EndPaint(hwnd, &paint);
  return Handled();
}
// Windows asks for the icon to show while a minimised window is dragged and takes its handle as
// the message's result.
Delivered OnQueryDragIcon(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  return Handled(reinterpret_cast<LRESULT>(to.icon));
}
// The choice is reported as the data kept with the selected item, not its position in the list;
// mode and controller lists do the same, while the element boxes report a position.
Delivered OnVirtualJoystick(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.VirtualJoystickChosen(to.window.Lists().SelectedData(IDC_VIRTUAL_JOYSTICK_LIST));
  return Handled();
}
Delivered OnModeChosen(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.ModeChosen(to.window.Lists().SelectedData(IDC_MODE_LIST));
  return Handled();
}
Delivered OnModes(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.ModesAsked();
  return Handled();
}
// The button does what the system menu's item does.
Delivered OnKeys(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.MenuChosen(MenuCommand::Keys);
  return Handled();
}
// An inherited row's box draws its text greyed on the background it has anyway; the entry's
// number is the colour message, whose default answer (the brush) is kept.
Delivered OnControlColour(MainWindowDelivery& to, WPARAM wParam, LPARAM lParam, int message) {
  if (!to.window.ShowsInherited(reinterpret_cast<void*>(lParam))) return ByDefault();
  // The default processing goes first because it sets the device context's colours as well as
  // returning the brush; the grey text colour set before it would be lost.
  const LRESULT brush = DefWindowProcA(static_cast<HWND>(to.window.Handle()),
                                       static_cast<UINT>(message), wParam, lParam);
  SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_GRAYTEXT));
  return Handled(brush);
}
// The row comes from the table entry, so one function serves the controller boxes of all rows, and
// kRowControls gives the box to read.
Delivered OnRowController(MainWindowDelivery& to, WPARAM, LPARAM, int row) {
  to.events.RowControllerChosen(row,
                                to.window.Lists().SelectedData(kRowControls[row].controllerBox));
  return Handled();
}
Delivered OnRowElement(MainWindowDelivery& to, WPARAM, LPARAM, int row) {
  to.events.RowElementChosen(row, to.window.Lists().SelectedPosition(kRowControls[row].elementBox));
  return Handled();
}
Delivered OnLoad(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.LoadAsked();
  return Handled();
}
Delivered OnSave(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.SaveAsked();
  return Handled();
}
Delivered OnSetInterval(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  // By IntervalText's contract a size of 64 gives at most 63 characters. The event receives the
  // raw text, not a number, so its receiver has to parse it.
  to.events.IntervalSetAsked(to.window.IntervalText(kIntervalTextSize));
  return Handled();
}
Delivered OnRescan(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.RescanAsked();
  return Handled();
}
// Windows also issues IDCANCEL when Esc is pressed in a dialog, so that key arrives here too,
// apart from the close button's OnClose.
Delivered OnCancel(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.CancelAsked();
  return Handled();
}
// The OK button is hidden and disabled; should Enter still issue its command, the window stays.
Delivered OnOk(MainWindowDelivery&, WPARAM, LPARAM, int) {
  return Handled();
}
Delivered OnTrayShow(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.ShowAsked();
  return Handled();
}
Delivered OnTrayExit(MainWindowDelivery& to, WPARAM, LPARAM, int) {
  to.events.CloseAsked();  // the close question; Yes ends
  return Handled();
}

// Counts the entries of MakeTable outside the row loop: 22 plain messages, 3 colour messages, 4
// commands before the rows and 8 after. With 24 rows the table has 37 + 2 * 24 = 85 entries.
// Adding or removing a fixed entry means changing this number.
constexpr size_t kFixedEntries = 37;
constexpr size_t kEntryCount = kFixedEntries + 2 * size_t{kMainWindowRows};

// The fields are message, notification code, control ID, function and row value. The lookup takes
// the first match, so a second entry with the same first three fields would not be reached; apart
// from that the order is free.
constexpr std::array<MainWindowEntry, kEntryCount> MakeTable() {
  std::array<MainWindowEntry, kEntryCount> table{};
  size_t at = 0;
  table[at++] = {WM_DESTROY, 0, 0, &OnDestroy, 0};
  table[at++] = {WM_INITDIALOG, 0, 0, &OnInitDialog, 0};
  table[at++] = {WM_MIXER_STATUS, 0, 0, &OnStatus, 0};
  table[at++] = {WM_MIXER_SOURCE_LOST, 0, 0, &OnSourceLost, 0};
  table[at++] = {WM_MIXER_LOOKED, 0, 0, &OnLooked, 0};
  table[at++] = {WM_MIXER_MODE, 0, 0, &OnModeChanged, 0};
  table[at++] = {WM_MIXER_WORKER_ENDED, 0, 0, &OnWorkerEnded, 0};
  table[at++] = {WM_MIXER_KEYS_REFUSED, 0, 0, &OnKeysRefused, 0};
  table[at++] = {WM_ENDSESSION, 0, 0, &OnEndSession, 0};
  table[at++] = {WM_SYSCOMMAND, 0, 0, &OnSysCommand, 0};
  table[at++] = {WM_CLOSE, 0, 0, &OnClose, 0};
  table[at++] = {WM_SIZE, 0, 0, &OnSize, 0};
  table[at++] = {WM_DROPFILES, 0, 0, &OnDropFiles, 0};
  table[at++] = {WM_MIXER_TRAY, 0, 0, &OnTray, 0};
  table[at++] = {WM_DEVICECHANGE, 0, 0, &OnDeviceChange, 0};
  table[at++] = {WM_TIMER, 0, 0, &OnTimer, 0};
  table[at++] = {WM_POWERBROADCAST, 0, 0, &OnPower, 0};
  table[at++] = {WM_CONTEXTMENU, 0, 0, &OnContextMenu, 0};
  table[at++] = {WM_ENTERMENULOOP, 0, 0, &OnMenuLoop, 1};
  table[at++] = {WM_EXITMENULOOP, 0, 0, &OnMenuLoop, 0};
  table[at++] = {WM_PAINT, 0, 0, &OnPaint, 0};
  table[at++] = {WM_QUERYDRAGICON, 0, 0, &OnQueryDragIcon, 0};
  // The three colour messages share OnControlColour, which needs the message number for the
  // default processing and gets it through the row field.
  for (UINT colour : {WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORSTATIC}) {
    table[at++] = {colour, 0, 0, &OnControlColour, static_cast<int>(colour)};
  }
  table[at++] = {WM_COMMAND, CBN_SELCHANGE, IDC_VIRTUAL_JOYSTICK_LIST, &OnVirtualJoystick, 0};
  table[at++] = {WM_COMMAND, CBN_SELCHANGE, IDC_MODE_LIST, &OnModeChosen, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_MODES, &OnModes, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_KEYS, &OnKeys, 0};
  // Each row adds two entries, one per box, that differ from other rows' in control ID and row
  // value: row 5's boxes both deliver 5.
  for (int row = 0; row < kMainWindowRows; ++row) {
    table[at++] = {WM_COMMAND, CBN_SELCHANGE, kRowControls[row].controllerBox, &OnRowController,
                   row};
    table[at++] = {WM_COMMAND, CBN_SELCHANGE, kRowControls[row].elementBox, &OnRowElement, row};
  }
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_LOAD_INI, &OnLoad, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_SAVE_INI, &OnSave, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_SET_INTERVAL, &OnSetInterval, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDC_RESCAN, &OnRescan, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDCANCEL, &OnCancel, 0};
  table[at++] = {WM_COMMAND, BN_CLICKED, IDOK, &OnOk, 0};
  // A menu command has 0 in the high word of wParam, the same value as BN_CLICKED.
  table[at++] = {WM_COMMAND, 0, kTrayShowCommand, &OnTrayShow, 0};
  table[at++] = {WM_COMMAND, 0, kTrayExitCommand, &OnTrayExit, 0};
  return table;
}

constexpr std::array<MainWindowEntry, kEntryCount> kMainWindowTable = MakeTable();
// Catches a kFixedEntries that is too large, which leaves the last entry empty. One that is too
// small makes MakeTable write past the array, which cannot be evaluated at compile time and so
// fails to build too.
static_assert(kMainWindowTable[kEntryCount - 1].deliver != nullptr, "every entry is filled");

}  // namespace

// Only WM_COMMAND carries a code and an ID in wParam: 0x000103E8 splits into notification 1,
// CBN_SELCHANGE, and control 1000. Other messages search with 0 and 0, matching their entries
// whatever wParam holds. A command with an unlisted notification finds nothing.
const MainWindowEntry* FindMainWindowEntry(UINT message, WPARAM wParam) {
  const UINT notification = message == WM_COMMAND ? HIWORD(wParam) : 0;
  const int controlId = message == WM_COMMAND ? static_cast<int>(LOWORD(wParam)) : 0;
  for (const MainWindowEntry& entry : kMainWindowTable) {
    if (entry.message == message && entry.notification == notification &&
        entry.controlId == controlId) {
      return &entry;
    }
  }
  return nullptr;
}

// A taskbarCreated of 0 means the message's number is not known; the test for it keeps WM_NULL,
// which is also 0, from being taken for the taskbar's message.
Delivered DeliverMainWindowMessage(MainWindowDelivery& to, UINT message, WPARAM wParam,
                                   LPARAM lParam) {
  // The taskbar's message has a number known only at run time.
  if (to.taskbarCreated != 0 && message == to.taskbarCreated) {
    to.events.TaskbarCreated();
    return Handled();
  }
  const MainWindowEntry* entry = FindMainWindowEntry(message, wParam);
  if (entry == nullptr) return ByDefault();
  return entry->deliver(to, wParam, lParam, entry->row);
}

const MainWindowEntry* MainWindowTableBegin() {
  return kMainWindowTable.data();
}
// One past the last entry, to be compared with and not read.
const MainWindowEntry* MainWindowTableEnd() {
  return kMainWindowTable.data() + kMainWindowTable.size();
}

}  // namespace zevra
