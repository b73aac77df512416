// A look at the joystick listing made off the window thread: it lists the joysticks and prepares
// the ones the table did not hold when the look began; the window thread then brings the table
// up to date from it while the worker goes on feeding, and shows the set-up failures it found.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "input/SourceJoystickSet.h"
#include "input/SourceJoystickTable.h"
#include "platform/InputPort.h"

namespace zevra {

// A joystick new to the table: its listing, and its prepared device or the step that failed.
struct LookedJoystick {
  Guid instanceGuid;
  Guid productGuid;
  char name[kSourceNameSize] = {};
  Released<SourceDevice> device;  // null when preparing failed
  InputEvent inputEvent = kNoInputEvent;
  std::u16string interfacePath;
  PrepareFailure failure = PrepareFailure::None;  // the step that failed
};

struct SourceLook {
  // Taken from the table when the look begins, on the window thread.
  uint32_t tableListing = 0;
  std::vector<Guid> known;
  // Found by the look.
  bool listed = false;
  std::vector<Guid> listedGuids;      // every joystick listed, in order
  std::vector<LookedJoystick> fresh;  // the ones not known, in the listing's order
};

// What a look starts from: the table's joysticks and listing. Window thread.
SourceLook LookFrom(const SourceJoystickTable& table);

// Lists the joysticks (each once, whatever the listing repeats) and prepares the ones not known,
// at most as many as a table holds; each is acquired to learn that it can be, then let go, since
// the thread that acquires a device must outlive it. Any thread; it touches nothing but `look`
// and the devices it creates.
void LookAtJoysticks(InputInterface& input, SourceLook& look);

enum class SourceUpdate { Changed, Unchanged, ListingFailed, Stale };

// Brings the table up to date from a look, while the worker may run: a joystick still listed
// keeps its prepared device and its entry (moved up over gone ones, in its order), a new one
// joins at the end while there is room (acquired here, on the window thread; one that cannot be
// any more went meanwhile and is left out), and a gone one's device goes to `retired`, to be
// released once the worker no longer reads it. The listing changes when anything did. A failed
// look, or one begun on a table that has changed since, changes nothing (Stale: look again). Window
// thread.
SourceUpdate ApplySourceLook(SourceJoystickTable& table, SourceLook& look,
                             std::vector<Released<SourceDevice>>& retired);

}  // namespace zevra
