// "Keys and mouse...": the key and mouse rows of the mode the window edits in their dialog, and on
// OK the rows as the user left them, the plan published (a mode's rows that differ from its
// parent's become its own). The rules the dialog calls work on plain values. Window thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/window/SlotChoices.h"
#include "input/InputSnapshot.h"
#include "mapping/KeyRows.h"
#include "platform/ClockPort.h"
#include "platform/DetectDialogPort.h"
#include "platform/Guid.h"
#include "platform/KeysDialogPort.h"

namespace zevra {

inline constexpr char kKeysMenuText[] = "&Keys and mouse...";
inline constexpr char kKeysTitleFormat[] = "Keys and mouse: %s";
inline constexpr char kKeyRowControllerProblemText[] = "Choose the controller the row reads.";
inline constexpr char kKeyRowElementProblemText[] =
    "Choose the button, hat direction or axis zone the row reads.";
inline constexpr char kKeyRowAxisProblemText[] = "Choose the axis that moves the pointer.";
inline constexpr char kKeyRowLevelProblemText[] = "The level is a whole number from 0 to 100.";
inline constexpr char kKeyRowSendsProblemText[] =
    "Press the key in the box, or choose it from the list, or type it as Ctrl+Shift+F1 (up to "
    "four modifiers and a key), or a macro as \"macro Ctrl+C 50 Ctrl+V\" (up to 32 steps: keys "
    "tapped, +Key held, -Key let go, waits of 1 to 10000 ms).";
inline constexpr char kKeyRowRepeatProblemText[] =
    "The repeat is empty (none) or a whole number of milliseconds from 20 to 5000.";
inline constexpr char kKeyRowMotionSpeedProblemText[] =
    "The speed is a whole number of pixels a second from 1 to 20000.";
inline constexpr char kKeyRowWheelSpeedProblemText[] =
    "The speed is a whole number of notches a second from 1 to 100.";
inline constexpr char kKeyRowsFullProblemText[] =
    "A set-up has up to 64 key rows and 8 mouse rows: remove one first.";
inline constexpr char kDetectKeyTitle[] = "Detect the row's source";
inline constexpr char kDetectKeyPrompt[] =
    "Press the button, push the hat direction or move the axis the row reads";

// The mouse actions as the dialog lists them: those before kFirstMouseButtonAction move the
// pointer.
inline constexpr const char* kMouseActionNames[] = {"Move along X", "Move along Y",  "Left button",
                                                    "Right button", "Middle button", "X1 button",
                                                    "X2 button",    "Wheel up",      "Wheel down"};
inline constexpr int32_t kMouseActionCount = 9;
inline constexpr int32_t kFirstMouseButtonAction = 2;

// The controllers a row may name: the listed ones, then those the rows name that are absent now.
struct KeyControllers {
  std::vector<std::string> names;
  std::vector<Guid> guids;
  int32_t PositionOf(const Guid& guid) const;
};

// An aggregate: its users initialise every member.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
struct KeysParts {
  SlotChoices& choices;
  KeysDialogPort* dialog;  // none: the menu item does nothing
  DetectDialogPort& detect;
  SnapshotExchange& snapshot;
  ClockPort& clock;
};

// The dialog, and on OK the rows taken and the plan published. True on OK.
bool EditKeyRows(KeysParts& parts);

// The request of a mode's rows, and the request's rows back into a table: a row keeps its place,
// a removed one is emptied, an added one takes the first free row of its kind.
KeysRequest KeysRequestOf(const KeyRowTable& table, const KeyControllers& controllers,
                          const std::string& modeName);
void TakeKeyRows(const KeysRequest& request, const KeyControllers& controllers, KeyRowTable& table);

// The rules the dialog calls.
KeyRowProblem KeyRowProblemOf(const KeysRequest& others, const KeyRowEntry& row);
std::string DescribeKeyRow(const KeysRequest& request, const KeyRowEntry& row);
std::string HotKeyText(uint8_t vk, bool ctrl, bool shift, bool alt, bool extended);

}  // namespace zevra
