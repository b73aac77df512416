// "&Behaviour..." on a button row: runs the behaviour dialog and, on OK, sets how the row presses
// its button, publishes the plan and shows the row. Window thread only.
#pragma once

#include <string>

#include "app/window/SlotChoices.h"
#include "input/ButtonBehaviour.h"
#include "platform/SourceDialogPort.h"

namespace zevra {

inline constexpr char kBehaviourMenuText[] = "&Behaviour...";
inline constexpr char kBehaviourTimeText[] =
    "The time is a whole number of milliseconds from 10 "
    "to 5000.";
inline constexpr char kBehaviourRateText[] =
    "The rate is a whole number of presses a second "
    "from 1 to 30.";

// The kinds as the dialog lists them, in BehaviourKind's order, and what each does.
inline constexpr const char* kBehaviourNames[kBehaviourKindCount] = {
    "Normal", "Toggle", "Pulse", "Flip", "Short press", "Long press", "Turbo"};
inline constexpr const char* kBehaviourSentences[kBehaviourKindCount] = {
    "The button is pressed while its source is held.",
    "Each press of the source presses the button; the next press lets it go.",
    "Each press of the source gives one press of the time below, however long the source is "
    "held.",
    "Each press and each release of the source gives one press of the time below: a tap at each "
    "flip of a switch.",
    "A press of the source let go within the time below gives a 100 ms press at its release. "
    "With a long press row on the same source, one button does two things.",
    "A press of the source held for the time below presses the button from then until the "
    "source is let go.",
    "While the source is held, the button is pressed and let go this many times a second, "
    "starting pressed."};
inline constexpr const char* kBehaviourAmountLabels[kBehaviourKindCount] = {
    "", "", "&Time (ms):", "&Time (ms):", "&Time (ms):", "&Time (ms):", "&Rate (Hz):"};
inline constexpr const char* kBehaviourAmountDefaults[kBehaviourKindCount] = {
    "", "", "100", "100", "300", "500", "10"};

// "Behaviour: Button 5".
std::string BehaviourTitle(SlotId id);

// The behaviour the request names: false when its amount is not a whole number in its range.
bool BehaviourOfRequest(const BehaviourRequest& request, ButtonBehaviour& behaviour);
const char* BehaviourProblem(const BehaviourRequest& request);

// True when the dialog ended with OK and the row took the behaviour.
bool EditSlotBehaviour(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id);

}  // namespace zevra
