// What the update worker mixes on a tick: for each virtual axis and button, which source
// joystick of the table and which of its elements feeds it. The window thread builds a whole plan
// from the slots and publishes it (MixPlanExchange); the worker only reads plans.
#pragma once

#include <array>
#include <cstdint>

#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoysticks.h"
#include "input/AxisResponse.h"
#include "input/AxisTools.h"
#include "input/ButtonBehaviour.h"
#include "input/CombinedSources.h"
#include "input/KeyFeeds.h"
#include "input/RowFeeds.h"
#include "input/SourceJoystickTable.h"
#include "platform/JoystickState.h"
#include "platform/Modes.h"

namespace zevra {

inline constexpr int kAxisSlotCount = ZEVRA_AXIS_COUNT;
inline constexpr int kButtonSlotCount = ZEVRA_BUTTON_COUNT;

// How one virtual axis is fed; a cleared row leaves the axis as it is. An unshaped axis copies
// the source value unchanged; a shaped one applies the plan's response of that axis. A merged
// axis reads its second source too and feeds the merge of both. A row that names a controller
// not read now (gone, or lost and at rest: `away`) rests: centred, and a merged one takes its
// other half merged with a centred one; a merge that names no second controller feeds nothing.
struct AxisFeed {
  SourceElement source;
  SourceElement second;
  MergeMode mode = MergeMode::Difference;
  bool merged = false;
  bool shaped = false;
  bool named = false;        // the row names a controller, read now or not
  bool secondNamed = false;  // and so does its merge
  bool tooled = false;       // the row has tools (JoystickFeed::tools)
};

// A button chooses a source button (0 to 31) or, after them, a hat direction: choice
// 32 + 4 x hat + direction (Up, Right, Down, Left), "Hat 1 Up" to "Hat 4 Left".
inline constexpr int32_t kFirstHatChoice = kSourceButtonCount;
inline constexpr int32_t kButtonChoiceCount =
    kSourceButtonCount + kSourceHatCount * kHatDirectionCount;
constexpr int32_t HatChoice(int hat, HatDirection direction) {
  return kFirstHatChoice + hat * kHatDirectionCount + static_cast<int32_t>(direction);
}

// Whether a source joystick's state presses a button choice (0 to kButtonChoiceCount - 1); any
// other choice reads inside the state all the same (32 buttons and 4 hats: masks).
inline bool ChoicePressed(const JoystickState& state, int32_t choice) {
  if (choice < kFirstHatChoice) return IsPressed(state.buttons[choice & (kSourceButtonCount - 1)]);
  const int32_t hatChoice = choice - kFirstHatChoice;
  return HatPresses(state.pov[(hatChoice / kHatDirectionCount) & (kSourceHatCount - 1)],
                    static_cast<HatDirection>(hatChoice % kHatDirectionCount));
}

// A button row's element box item after them all: the row's zone (ButtonZone), when it has one.
inline constexpr int32_t kZoneChoice = kButtonChoiceCount;
inline constexpr int32_t kDefaultZoneLevel = 50;

// An axis row's tools as the tick applies them (AxisTools.h): the buttons of its trim, or the
// buttons that are its axis (a row with no axis of its own), each read as a button row's source;
// the half of its source it takes; its filter. The order on the tick: the source smoothed, split,
// shaped, then trimmed.
struct AxisToolFeed {
  ButtonFeed up;
  ButtonFeed down;
  ButtonFeed centre;  // the trim's
  // The element each of up, down and centre names, read now or not (a zone: kZoneChoice and its
  // axis): what the row is compared by.
  std::array<int32_t, 3> named{kNone, kNone, kNone};
  bool trim = false;
  bool buttons = false;
  AxisSplit split = AxisSplit::None;
  TrimStep trimStep;
  ButtonAxisStep buttonStep;
  double smoothUs = 0;  // the time constant; 0: not smoothed
};

// Whether two plans give a row the same tools, but for their controllers' positions in the
// table and whether they are read now: its trim and its button axis carry over.
inline bool SameToolZone(const ButtonFeed& a, const ButtonFeed& b) {
  return a.zoneThreshold == b.zoneThreshold && a.zoneAbove == b.zoneAbove;
}
inline bool SameAxisTools(const AxisToolFeed& a, const AxisToolFeed& b) {
  return a.named == b.named && SameToolZone(a.up, b.up) && SameToolZone(a.down, b.down) &&
         SameToolZone(a.centre, b.centre) && a.trim == b.trim && a.buttons == b.buttons &&
         a.split == b.split && a.trimStep.step == b.trimStep.step &&
         a.trimStep.perUs == b.trimStep.perUs && a.buttonStep.perUs == b.buttonStep.perUs &&
         a.buttonStep.start == b.buttonStep.start && a.smoothUs == b.smoothUs;
}

// The source joysticks the worker polls and reads, in the table's order: the window thread's
// devices, borrowed. A device is released only once the worker no longer holds a plan naming it.
struct PlanSources {
  uint32_t listing = 0;  // the table's, when the plan was built
  int32_t count = 0;
  std::array<SourceDevice*, kMaxSourceJoysticks> devices{};
  std::array<InputEvent, kMaxSourceJoysticks> events{};
};

// The joysticks fed at once: the one shown (none, 0, when no joystick is on offer for it) and 16
// more.
inline constexpr int kMaxFedJoysticks = kMaxVirtualJoystickNumber + 1;

// How one virtual joystick is fed: its number names its record and its link.
struct JoystickFeed {
  int32_t number = 0;
  std::array<AxisFeed, kAxisSlotCount> axes{};
  std::array<ButtonFeed, kButtonSlotCount> buttons{};
  // Some button row is timed; each timed one's behaviour, by slot.
  bool timed = false;
  std::array<TimedBehaviour, kButtonSlotCount> behaviours{};
  // Some axis row has tools (MixPlan::Tools).
  bool tooled = false;
};

using JoystickTools = std::array<AxisToolFeed, kAxisSlotCount>;

// Whether a joystick's button row is fed alike by two plans, but for its controller's position in
// the table, which may change while the controller stays (the caller compares the devices): a
// behaviour's state carries over.
inline bool SameButtonFeed(const JoystickFeed& a, const JoystickFeed& b, int slot) {
  const ButtonFeed& x = a.buttons[slot];
  const ButtonFeed& y = b.buttons[slot];
  return x.source.element == y.source.element && x.zoneThreshold == y.zoneThreshold &&
         x.zone == y.zone && x.zoneAbove == y.zoneAbove &&
         a.behaviours[slot].kind == b.behaviours[slot].kind &&
         a.behaviours[slot].microseconds == b.behaviours[slot].microseconds;
}

// A change of mode: its source read as a button row's (a button, a hat direction or a zone), and
// what a press of it does.
struct ModeChangeFeed {
  ButtonFeed source;
  ModeChangeKind kind = ModeChangeKind::Hold;
  int32_t mode = kDefaultMode;  // hold and switch
  int32_t cycleCount = 0;       // cycle: its modes, in their order
  std::array<int32_t, kMaxModeCount> cycle{};
};

struct MixPlan {
  PlanSources sources;
  // The records go back to rest (axes centred, buttons released) before the first tick of a plan
  // whose number differs from the last one's: a new set-up starts from rest, as after a start.
  uint32_t restNumber = 0;
  uint32_t publication = 0;  // each publication's own number, from 1
  // A plan whose number differs from the last one's (a switch of set-ups, new modes): a button
  // pressed when it comes in and fed otherwise by it keeps the source it was pressed with until
  // that source lets go, so that nothing is left stuck on or cut short, what it feeds nothing goes
  // to rest, and the mode fed is Default. A number, not a flag, so that a plan published right
  // after it does not undo it. Without it a button follows its new feed at once.
  uint32_t keepHeldNumber = 0;
  // Some button row has a behaviour: the tick reads the clock for them.
  bool timedButtons = false;
  // Some axis row has tools: the tick reads the clock for them too.
  bool axisTools = false;
  // The joysticks fed, each once; the first ones of the array.
  int32_t joystickCount = 0;
  std::array<JoystickFeed, kMaxFedJoysticks> joysticks{};
  // Apart from the feeds, which every tick reads: the responses are large and read only for
  // shaped axes, so an unshaped plan stays within a few cache lines a joystick.
  std::array<std::array<PreparedResponse, kAxisSlotCount>, kMaxFedJoysticks> responses{};
  // The same for the axis rows' tools, read only for a row that has some.
  std::array<JoystickTools, kMaxFedJoysticks> tools{};

  // Modes: Default's feeds are the ones above; every other mode's of the same joysticks, in the
  // same order, resolved against their parents when the plan was built. The changes are read
  // before the rows in every tick.
  int32_t modeCount = 1;
  int32_t changeCount = 0;
  std::array<ModeChangeFeed, kMaxModeChangeCount> changes{};
  std::array<std::array<JoystickFeed, kMaxFedJoysticks>, kMaxModeCount - 1> modeJoysticks{};
  std::array<std::array<std::array<PreparedResponse, kAxisSlotCount>, kMaxFedJoysticks>,
             kMaxModeCount - 1>
      modeResponses{};
  std::array<std::array<JoystickTools, kMaxFedJoysticks>, kMaxModeCount - 1> modeTools{};

  // The key and mouse rows: Default's first, then every other mode's, resolved as the joysticks'
  // rows; every row's key actions in one pool. Read only when some row is set (keyRows).
  bool keyRows = false;
  std::array<KeyFeeds, kMaxModeCount> keyFeeds{};
  int32_t keyActionCount = 0;
  std::array<KeyAction, kMaxPlanKeyActions> keyActions{};

  const KeyFeeds& Keys(int32_t mode) const {
    return keyFeeds[mode > 0 && mode < modeCount && mode < kMaxModeCount ? mode : 0];
  }

  // A joystick's feeds and responses in a mode (a mode the plan does not have: Default's).
  const JoystickFeed& Feed(int32_t mode, int32_t joystick) const {
    return mode > 0 && mode < modeCount && mode < kMaxModeCount ? modeJoysticks[mode - 1][joystick]
                                                                : joysticks[joystick];
  }
  const std::array<PreparedResponse, kAxisSlotCount>& Responses(int32_t mode,
                                                                int32_t joystick) const {
    return mode > 0 && mode < modeCount && mode < kMaxModeCount ? modeResponses[mode - 1][joystick]
                                                                : responses[joystick];
  }
  const JoystickTools& Tools(int32_t mode, int32_t joystick) const {
    return mode > 0 && mode < modeCount && mode < kMaxModeCount ? modeTools[mode - 1][joystick]
                                                                : tools[joystick];
  }
};

}  // namespace zevra
