/*
 * Routes the main window's messages to small handlers that forward to the dialog, its parts or its
 * host. The table is built at compile time; DispatchEvent asks FindEvent for the entry matching
 * message, notification code and control ID, then calls its handler with the entry's slot. A
 * handler's result carries a handled flag and the value to answer with, and a false flag leaves
 * the message to the default processing.
 */
#include "app/EventTable.h"

#include <array>

#include "../res/resource.h"
#include "app/IntervalBox.h"
#include "app/MixerDialog.h"
#include "app/SettingsFile.h"
#include "app/SlotChoices.h"
#include "app/SlotRows.h"
#include "app/StatusLine.h"
#include "app/VirtualJoystickChoice.h"
#include "platform/WindowMessages.h"

namespace zevra {
namespace {

constexpr EventResult Handled(intptr_t value = 0) {
  return {true, value};
}

EventResult OnDestroy(MixerDialog& d, const EventArgs&, int) {
  d.OnDestroy();
  return {false, 0};  // then the default processing
}
EventResult OnInitDialog(MixerDialog& d, const EventArgs&, int) {
  d.OnInitDialog();
  return Handled(1);  // the framework sets the initial focus
}
// The value OnMixerStatus returns becomes the answer to the message, so the sender of a sent
// message receives it.
EventResult OnStatus(MixerDialog& d, const EventArgs& args, int) {
  return Handled(OnMixerStatus(d.platform.window, d.records.link.statusCopies, args.lParam));
}
EventResult OnRescanMessage(MixerDialog& d, const EventArgs&, int) {
  d.OnMixerRescan();
  return Handled(0);
}
EventResult OnLookedMessage(MixerDialog& d, const EventArgs& args, int) {
  d.OnLooked(args.wParam);
  return Handled(0);
}
// The dialog's own return value is the handled flag here, so a system command it declines still
// gets the default processing. OnTimer and OnContextMenu work the same way.
EventResult OnSysCommand(MixerDialog& d, const EventArgs& args, int) {
  return {d.OnSysCommand(static_cast<uint32_t>(args.wParam)), 0};
}
// The InTray test keeps a window that is already in the tray from being sent there a second time.
// The message is reported as not handled in either case, so the default processing still sees each
// size change.
EventResult OnSize(MixerDialog& d, const EventArgs& args, int) {
  // Minimised by any other way than the system menu (another program, the shell).
  if (args.wParam == kSizeMinimized && !d.InTray()) d.GoToTray();
  return {false, 0};
}
EventResult OnDropFiles(MixerDialog& d, const EventArgs& args, int) {
  d.OnDropFiles(args.wParam);
  return Handled(0);
}
EventResult OnTrayNotify(MixerDialog& d, const EventArgs& args, int) {
  d.OnTrayNotify(args.lParam);
  return Handled(0);
}
EventResult OnTaskbarCreated(MixerDialog& d, const EventArgs&, int) {
  d.OnTaskbarCreated();
  return Handled(0);
}
EventResult OnTrayShow(MixerDialog& d, const EventArgs&, int) {
  d.ShowFromTray();
  return Handled(0);
}
EventResult OnTrayExit(MixerDialog& d, const EventArgs&, int) {
  d.OnClose();  // the close question; Yes ends
  return Handled(0);
}
EventResult OnDeviceChange(MixerDialog& d, const EventArgs& args, int) {
  d.OnDeviceChange(args.wParam);
  return {false, 0};  // the default answer grants what the system asks
}
EventResult OnTimer(MixerDialog& d, const EventArgs& args, int) {
  return {d.OnTimer(args.wParam), 0};
}
EventResult OnContextMenu(MixerDialog& d, const EventArgs& args, int) {
  return {d.OnContextMenu(args.wParam, args.lParam), 0};
}
EventResult OnClose(MixerDialog& d, const EventArgs&, int) {
  d.OnClose();
  return Handled(0);
}
// The host reports whether it painted; if it did not, the default processing has to deal with the
// paint message.
EventResult OnPaint(MixerDialog& d, const EventArgs&, int) {
  return {d.platform.host.PaintMinimisedIcon(), 0};
}
EventResult OnQueryDragIcon(MixerDialog& d, const EventArgs&, int) {
  return Handled(d.platform.host.DragIcon());
}
EventResult OnVirtualJoystick(MixerDialog& d, const EventArgs&, int) {
  SelectVirtualJoystick(d.parts.virtualJoystick);
  return Handled();
}
// The slot comes from the matched table entry, which lets this one handler serve the joystick box
// of each row.
EventResult OnSlotJoystick(MixerDialog& d, const EventArgs&, int slot) {
  SelectSlotJoystick(d.parts.choices, slot);
  return Handled();
}
EventResult OnSlotElement(MixerDialog& d, const EventArgs&, int slot) {
  SelectSlotElement(d.parts.choices, slot);
  return Handled();
}
EventResult OnLoad(MixerDialog& d, const EventArgs&, int) {
  OnLoadIni(d.parts.settings);
  return Handled();
}
EventResult OnSave(MixerDialog& d, const EventArgs&, int) {
  OnSaveIni(d.parts.settings);
  return Handled();
}
EventResult OnSetInterval(MixerDialog& d, const EventArgs&, int) {
  ApplyUpdateInterval(d.platform.window, d.records.updateIntervalMs);
  return Handled();
}
EventResult OnRescanButton(MixerDialog& d, const EventArgs&, int) {
  Rescan(d.parts.rescan);
  return Handled();
}
EventResult OnCancelCommand(MixerDialog& d, const EventArgs&, int) {
  d.OnCancel();
  return Handled();
}
// The OK button is hidden and disabled; should Enter still issue its command, the window stays.
EventResult OnOkCommand(MixerDialog&, const EventArgs&, int) {
  return Handled();
}

// Counts the entries written outside the slot loop in MakeTable: 16 plain messages, the virtual
// joystick list, six buttons and two tray commands. Adding or removing one there means changing
// this number too.
constexpr size_t kFixedEntries = 25;
constexpr size_t kEntryCount = kFixedEntries + 2 * size_t{kSlotCount};

// Fills the array in sequence through one running index. Lookup takes the first match, so two
// entries with the same message, notification and control ID would leave the second one
// unreachable.
constexpr std::array<EventEntry, kEntryCount> MakeTable() {
  std::array<EventEntry, kEntryCount> table{};
  size_t at = 0;
  table[at++] = {kWmDestroy, 0, 0, &OnDestroy, 0};
  table[at++] = {kWmInitDialog, 0, 0, &OnInitDialog, 0};
  table[at++] = {WM_MIXER_STATUS, 0, 0, &OnStatus, 0};
  table[at++] = {WM_MIXER_RESCAN, 0, 0, &OnRescanMessage, 0};
  table[at++] = {WM_MIXER_LOOKED, 0, 0, &OnLookedMessage, 0};
  table[at++] = {kWmSysCommand, 0, 0, &OnSysCommand, 0};
  table[at++] = {kWmClose, 0, 0, &OnClose, 0};
  table[at++] = {kWmSize, 0, 0, &OnSize, 0};
  table[at++] = {kWmDropFiles, 0, 0, &OnDropFiles, 0};
  table[at++] = {WM_MIXER_TRAY, 0, 0, &OnTrayNotify, 0};
  table[at++] = {WM_MIXER_TASKBAR_CREATED, 0, 0, &OnTaskbarCreated, 0};
  table[at++] = {kWmDeviceChange, 0, 0, &OnDeviceChange, 0};
  table[at++] = {kWmTimer, 0, 0, &OnTimer, 0};
  table[at++] = {kWmContextMenu, 0, 0, &OnContextMenu, 0};
  table[at++] = {kWmPaint, 0, 0, &OnPaint, 0};
  table[at++] = {kWmQueryDragIcon, 0, 0, &OnQueryDragIcon, 0};
  table[at++] = {kWmCommand, kCbnSelChange, IDC_VIRTUAL_JOYSTICK_LIST, &OnVirtualJoystick, 0};
  // Each slot adds two entries, one for its joystick box and one for its element box, both
  // carrying the slot id. RowOf has to stay usable in constant expressions for this to compile.
  for (SlotId id = 0; id < kSlotCount; ++id) {
    table[at++] = {kWmCommand, kCbnSelChange, RowOf(id).joystickBox, &OnSlotJoystick, id};
    table[at++] = {kWmCommand, kCbnSelChange, RowOf(id).elementBox, &OnSlotElement, id};
  }
  table[at++] = {kWmCommand, kBnClicked, IDC_LOAD_INI, &OnLoad, 0};
  table[at++] = {kWmCommand, kBnClicked, IDC_SAVE_INI, &OnSave, 0};
  table[at++] = {kWmCommand, kBnClicked, IDC_SET_INTERVAL, &OnSetInterval, 0};
  table[at++] = {kWmCommand, kBnClicked, IDC_RESCAN, &OnRescanButton, 0};
  table[at++] = {kWmCommand, kBnClicked, kIdCancel, &OnCancelCommand, 0};
  table[at++] = {kWmCommand, kBnClicked, kIdOk, &OnOkCommand, 0};
  // A menu command arrives with 0 in the notification half of wParam, so these entries match on 0
  // and the command ID.
  table[at++] = {kWmCommand, 0, kTrayShowCommand, &OnTrayShow, 0};
  table[at++] = {kWmCommand, 0, kTrayExitCommand, &OnTrayExit, 0};
  return table;
}

constexpr std::array<EventEntry, kEntryCount> kMixerEvents = MakeTable();
// A count set too high leaves the last entry without a handler and fails here. A count set too low
// makes MakeTable write past the array, which a constant expression does not allow, so that fails
// to compile as well.
static_assert(kMixerEvents[kEntryCount - 1].handler != nullptr, "every entry is filled");

}  // namespace

const EventEntry* FindEvent(uint32_t message, uintptr_t wParam) {
  // WM_COMMAND packs the notification code in the high word of wParam and the control ID in the
  // low word: 0x000103FA splits into 1, a changed combo box selection, and 1018, the virtual
  // joystick list. Other messages use 0 for both, as their entries do, and their wParam reaches
  // the handler untouched.
  const uint32_t notification = message == kWmCommand ? (wParam >> 16) & 0xFFFF : 0;
  const int controlId = message == kWmCommand ? static_cast<int>(wParam & 0xFFFF) : 0;
  for (const EventEntry& entry : kMixerEvents) {
    if (entry.message == message && entry.notification == notification &&
        entry.controlId == controlId) {
      return &entry;
    }
  }
  return nullptr;
}

EventResult DispatchEvent(MixerDialog& dialog, uint32_t message, uintptr_t wParam,
                          intptr_t lParam) {
  const EventEntry* entry = FindEvent(message, wParam);
  if (entry == nullptr) return {false, 0};
  return entry->handler(dialog, EventArgs{wParam, lParam}, entry->slot);
}

const EventEntry* EventTableBegin() {
  return kMixerEvents.data();
}
// One past the last entry, so a walk from EventTableBegin stops before reaching it.
const EventEntry* EventTableEnd() {
  return kMixerEvents.data() + kMixerEvents.size();
}

}  // namespace zevra
