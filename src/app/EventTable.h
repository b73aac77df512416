// The main window's event table: one static table of (message, notification code, control ID,
// handler, slot). The Win32 dialog host dispatches real messages through it, and the tests
// dispatch simulated ones through the same table.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/DialogEventSink.h"

namespace zevra {

class MixerDialog;

struct EventArgs {
  uintptr_t wParam;
  intptr_t lParam;
};

struct EventEntry {
  uint32_t message;
  uint32_t notification;  // for WM_COMMAND: the notification code; otherwise 0
  int controlId;          // for WM_COMMAND: the control or command ID; otherwise 0
  EventResult (*handler)(MixerDialog& dialog, const EventArgs& args, int slot);
  int slot;  // the slot id (0 to 23) a slot box's notification is for; otherwise 0
};

// The entry for a message, or null when the event gets the default processing.
const EventEntry* FindEvent(uint32_t message, uintptr_t wParam);

// Runs an event through the table.
EventResult DispatchEvent(MixerDialog& dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The whole table, for tests that walk it.
const EventEntry* EventTableBegin();
const EventEntry* EventTableEnd();

}  // namespace zevra
