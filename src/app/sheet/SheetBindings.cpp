/*
 * Lists what a set-up's controls do, as one flat vector of bindings with their words ready for the
 * sheet. BindingsOf walks the virtual joysticks' rows mode by mode, then the key and mouse rows,
 * then the mode changes, and passes them to a BindingList that appends to the vector.
 * ButtonRowControl decides which button, hat direction or axis a button row reads; a row that
 * reads none adds nothing, while an axis row can add several. The vector is in the order of the
 * walk: groupOrder and outputOrder carry the places on the fed side.
 */
#include "app/sheet/SheetBindings.h"

#include <cstdio>
#include <tuple>
#include <utility>

#include "app/window/SlotRows.h"
#include "mapping/GuidText.h"
#include "mapping/KeyText.h"
#include "mapping/ResponseText.h"
#include "mapping/SourceText.h"

namespace zevra {
namespace {

constexpr const char* kHatDirectionWords[kHatDirectionCount] = {"Up", "Right", "Down", "Left"};
// The key and mouse rows come after every virtual joystick on the fed side, the mode changes last.
constexpr int32_t kKeysOrder = 500;
// A joystick's group is ordered by its own number, so both constants must stay above the highest
// joystick number, and this one above the keys'.
constexpr int32_t kModeChangesOrder = 1000;

std::string JoystickTitle(int32_t number) {
  return "Virtual joystick " + std::to_string(number);
}

// An empty piece adds neither text nor comma, so callers can pass on words that may be missing
// without testing them: "" and then "toggle" give "toggle".
void Append(std::string& words, const std::string& more) {
  if (more.empty()) return;
  if (!words.empty()) words += ", ";
  words += more;
}

// Takes a fraction, where the overload for int32_t further down takes whole percents: the
// argument's type alone picks between them, so a field that changes type changes what is printed.
std::string Percent(double fraction) {
  char text[kDeadzoneTextSize];
  FormatPercentText(fraction, text, sizeof text);
  return std::string(text) + "%";
}

// "inverted, dead zone 5% centre, 2% ends, curve of 3 points".
std::string ResponseWords(const AxisResponse& response) {
  std::string words;
  if (response.invert) Append(words, "inverted");
  if (response.HasDeadzone()) {
    std::string dead = "dead zone";
    if (response.centreDeadzone > 0) dead += " " + Percent(response.centreDeadzone) + " centre";
    if (response.endDeadzone > 0) {
      dead += (response.centreDeadzone > 0 ? ", " : " ") + Percent(response.endDeadzone) + " ends";
    }
    Append(words, dead);
  }
  if (response.HasCurve()) {
    Append(words, "curve of " + std::to_string(response.curvePointCount) + " points");
  }
  return words;
}

std::string BehaviourWords(const ButtonBehaviour& behaviour) {
  const std::string amount = std::to_string(behaviour.amount);
  switch (behaviour.kind) {
    case BehaviourKind::Normal:
      return {};
    case BehaviourKind::Toggle:
      return "toggle";
    case BehaviourKind::Pulse:
      return "pulse " + amount + " ms";
    case BehaviourKind::Flip:
      return "flip " + amount + " ms";
    case BehaviourKind::Short:
      return "short press (under " + amount + " ms)";
    // The two limits meet without overlap: with 300, a press of 299 ms is worded as short and one
    // of 300 ms as long.
    case BehaviourKind::Long:
      return "long press (" + amount + " ms or more)";
    case BehaviourKind::Turbo:
      return "turbo " + amount + " a second";
  }
  return {};
}

std::string ZoneWords(const ButtonZone& zone) {
  return std::string(zone.above ? "above " : "below ") + std::to_string(zone.levelPercent) + "%";
}

std::string ModeChangeWords(const ModeChange& change, const SetupModes& modes) {
  switch (change.kind) {
    case ModeChangeKind::Hold:
      return std::string("hold ") + modes.Name(change.mode);
    case ModeChangeKind::Switch:
      return std::string("switch to ") + modes.Name(change.mode);
    case ModeChangeKind::Cycle: {
      std::string words = "cycle";
      // Modes named Climb and Land give "cycle Climb, Land"; an empty cycle leaves the bare word.
      for (size_t i = 0; i < change.cycle.size(); ++i) {
        words += (i == 0 ? " " : ", ") + std::string(modes.Name(change.cycle[i]));
      }
      return words;
    }
    case ModeChangeKind::Back:
      return "back to the mode before";
  }
  return {};
}

// The control a button row (a row's, or a mode change's) reads, when it reads one.
bool ButtonRowControl(const SlotRecord& row, Control& control) {
  // `element` is a number in one list of choices: the buttons from 0, the hat directions from
  // kFirstHatChoice, and kZoneChoice for an axis zone. `control` is written on success alone, so
  // callers must not rely on it after false.
  if (row.joyGuid.IsZero()) return false;
  if (row.element >= 0 && row.element < kFirstHatChoice) {
    control = {ControlKind::Button, row.element, 0};
    return true;
  }
  if (row.element >= kFirstHatChoice && row.element < kButtonChoiceCount) {
    // Choices run through the directions of one hat before the next: hatChoice 6 gives hat 6 / 4 =
    // 1 and direction 6 % 4 = 2, which ControlName words as "Hat 2 Down".
    const int32_t hatChoice = row.element - kFirstHatChoice;
    control = {ControlKind::Hat, hatChoice / kHatDirectionCount, hatChoice % kHatDirectionCount};
    return true;
  }
  // A zone choice counts once its zone is set; the axis then comes from the zone, because
  // `element` holds just the choice.
  if (row.element == kZoneChoice && row.zone.IsSet()) {
    control = {ControlKind::Axis, row.zone.axis, 0};
    return true;
  }
  return false;
}

// The control an axis tool's button reads, when it reads one.
bool ToolButtonControl(const ToolButton& button, Control& control) {
  if (!button.IsSet()) return false;
  // A scratch row lends the tool's button the fields ButtonRowControl reads, so both kinds of
  // button are decoded by one rule.
  SlotRecord row;
  row.joyGuid = button.joyGuid;
  row.element = button.element;
  row.zone = button.zone;
  return ButtonRowControl(row, control);
}

std::string Percent(int32_t percent) {
  return std::to_string(percent) + "%";
}

// "trim 2% a press, 20% a second", "smoothed 30 ms", "lower half": what the row's tools do to it.
std::string ToolWords(const SlotRecord& row) {
  std::string words;
  if (row.buttons.IsSet()) {
    const char* start = row.buttons.start == ButtonAxisStart::Low      ? "from its low end"
                        : row.buttons.start == ButtonAxisStart::Centre ? "from its centre"
                                                                       : "springing back to centre";
    Append(words, "moved by buttons, " + Percent(row.buttons.ratePercent) + " a second, " + start);
  }
  if (row.trim.IsSet()) {
    std::string trim = "trim";
    if (row.trim.stepPercent > 0) trim += " " + Percent(row.trim.stepPercent) + " a press";
    if (row.trim.ratePercent > 0) {
      trim += (row.trim.stepPercent > 0 ? ", " : " ") + Percent(row.trim.ratePercent) + " a second";
    }
    Append(words, trim);
  }
  if (row.split == AxisSplit::Lower) Append(words, "lower half");
  if (row.split == AxisSplit::Upper) Append(words, "upper half");
  if (row.smoothMs > 0) Append(words, "smoothed " + std::to_string(row.smoothMs) + " ms");
  return words;
}

// "Key: Ctrl+F1", or "Macro: A 50 B" for "macro A 50 B".
std::string KeySendsWords(const KeySends& sends) {
  const std::string text = FormatKeySendsText(sends);
  const std::string macro = "macro ";
  // The text is checked for the word as well as the kind, since the cut below takes the first six
  // characters whatever they are.
  if (sends.IsMacro() && text.compare(0, macro.size(), macro) == 0) {
    return "Macro: " + text.substr(macro.size());
  }
  return "Key: " + text;
}

std::string MouseWords(const MouseRow& row) {
  switch (row.action) {
    case MouseAction::None:
      return {};
    case MouseAction::MoveX:
      return "pointer along X";
    case MouseAction::MoveY:
      return "pointer along Y";
    case MouseAction::Button:
      return FormatMouseSendsText(row) + " button";
    case MouseAction::WheelUp:
      return "wheel up";
    case MouseAction::WheelDown:
      return "wheel down";
  }
  return {};
}

// Turns rows into bindings and appends them to the caller's vector. It holds references to the
// set-up and the vector, so both must outlive it. A row that reads no control is dropped without
// notice.
class BindingList {
 public:
  BindingList(const Setup& setup, std::vector<SheetBinding>& out) : setup_(setup), out_(out) {}

  // One virtual joystick's row in one mode.
  void AddRow(int32_t number, int32_t mode, bool inherited, const SlotRecord& row) {
    SheetBinding binding;
    binding.mode = mode;
    binding.inherited = inherited;
    binding.groupOrder = number;
    binding.group = JoystickTitle(number);
    binding.outputOrder = SlotIdOf(row.kind, row.at);
    binding.output = RowName(binding.outputOrder);
    binding.does = binding.group + ": " + binding.output;
    binding.label = "VJ" + std::to_string(number) + " " + binding.output;
    if (row.kind == SlotKind::Axis) {
      AddAxisRow(binding, row);
    } else {
      AddButtonRow(binding, row);
    }
  }

  // Key row k (0-based) in one mode.
  void AddKeyRow(int32_t k, int32_t mode, bool inherited, const KeyRowTable& table) {
    const KeyRow& key = table.keys[static_cast<size_t>(k)];
    const SlotRecord& source = table.KeySource(k);
    Control control;
    if (!key.sends.IsSet() || !ButtonRowControl(source, control)) return;
    SheetBinding binding = KeysBinding(mode, inherited, k, "Key " + std::to_string(k + 1));
    const std::string sends = KeySendsWords(key.sends);
    binding.does = sends;
    binding.label = FormatKeySendsText(key.sends);
    binding.controller = source.joyGuid;
    binding.control = control;
    binding.from = SourceName(source.joyGuid, control) + ": " + sends;
    if (control.kind == ControlKind::Axis) binding.how = ZoneWords(source.zone);
    Append(binding.how, BehaviourWords(source.behaviour));
    if (key.repeatMs > 0)
      Append(binding.how, "repeats every " + std::to_string(key.repeatMs) + " ms");
    out_.push_back(binding);
  }

  // Mouse row m (0-based) in one mode.
  void AddMouseRow(int32_t m, int32_t mode, bool inherited, const KeyRowTable& table) {
    const MouseRow& mouse = table.mice[static_cast<size_t>(m)];
    if (mouse.action == MouseAction::None) return;
    const SlotRecord& source = table.MouseSource(m);
    Control control;
    if (mouse.Moves()) {
      // A pointer movement reads `element` as an axis number, where the other actions read it as a
      // button choice, so the same value means different controls and the range is checked here.
      if (source.joyGuid.IsZero() || source.element < 0 || source.element >= kSourceAxisCount) {
        return;
      }
      control = {ControlKind::Axis, source.element, 0};
    } else if (!ButtonRowControl(source, control)) {
      return;
    }
    // Mouse rows are placed after the key rows by the offset kMaxKeyRows, the same offset
    // BindingsOf uses to find whether the mode owns them.
    SheetBinding binding =
        KeysBinding(mode, inherited, kMaxKeyRows + m, "Mouse " + std::to_string(m + 1));
    const std::string does = MouseWords(mouse);
    binding.does = "Mouse: " + does;
    binding.label = "mouse " + does;
    binding.controller = source.joyGuid;
    binding.control = control;
    binding.from = SourceName(source.joyGuid, control) + ": " + does;
    if (mouse.Moves()) {
      binding.how = std::to_string(mouse.speed) + " pixels a second at full deflection";
      Append(binding.how, ResponseWords(source.response));
    } else {
      if (control.kind == ControlKind::Axis) binding.how = ZoneWords(source.zone);
      if (mouse.action != MouseAction::Button) {
        Append(binding.how, std::to_string(mouse.speed) + " notches a second");
      }
    }
    out_.push_back(binding);
  }

  void AddModeChange(int32_t number, const ModeChange& change, const SlotRecord& source,
                     const SetupModes& modes) {
    Control control;
    if (!ButtonRowControl(source, control)) return;
    SheetBinding binding;
    binding.controller = source.joyGuid;
    binding.control = control;
    binding.groupOrder = kModeChangesOrder;
    binding.group = "Mode changes";
    binding.outputOrder = number;
    binding.label = ModeChangeWords(change, modes);
    binding.output = "Change " + std::to_string(number) + ": " + binding.label;
    binding.does = "Mode: " + binding.label;
    binding.from = SourceName(source.joyGuid, control);
    if (control.kind == ControlKind::Axis) binding.how = ZoneWords(source.zone);
    // A change is heard in every mode alike.
    for (int32_t mode = kDefaultMode; mode < modes.Count(); ++mode) {
      // One binding is reused and pushed as a copy for each mode, so with three modes a change is
      // listed three times, and the two beyond Default are marked inherited.
      binding.mode = mode;
      binding.inherited = mode != kDefaultMode;
      out_.push_back(binding);
    }
  }

 private:
  std::string SourceName(const Guid& controller, const Control& control) const {
    return ControllerName(setup_, controller) + ": " + ControlName(control);
  }

  static SheetBinding KeysBinding(int32_t mode, bool inherited, int32_t order,
                                  const std::string& output) {
    SheetBinding binding;
    binding.mode = mode;
    binding.inherited = inherited;
    binding.groupOrder = kKeysOrder;
    binding.group = "Keys and mouse";
    binding.outputOrder = order;
    binding.output = output;
    return binding;
  }

  // The buttons of a row's tools, each a control of its own that moves the row's axis.
  void AddToolButtons(const SheetBinding& row, const SlotRecord& slot) {
    const std::pair<const ToolButton*, const char*> buttons[] = {
        {&slot.buttons.up, "up"},
        {&slot.buttons.down, "down"},
        {&slot.trim.up, "trim up"},
        {&slot.trim.down, "trim down"},
        {&slot.trim.centre, "trim centre"}};
    const std::string tools = ToolWords(slot);
    for (const auto& [button, role] : buttons) {
      Control control;
      if (!ToolButtonControl(*button, control)) continue;
      SheetBinding binding = row;
      binding.controller = button->joyGuid;
      binding.control = control;
      binding.does = row.does + " " + role;
      binding.label = row.label + " " + role;
      binding.from = SourceName(button->joyGuid, control) + " (" + role + ")";
      // Assigned, not appended, so that the button's own zone replaces whatever `how` the row
      // brought along; the tools' words follow it.
      binding.how = control.kind == ControlKind::Axis ? ZoneWords(button->zone) : std::string();
      Append(binding.how, tools);
      out_.push_back(binding);
    }
  }

  // An axis row: its own axis (and a merge's), then its tools' buttons.
  void AddAxisRow(SheetBinding& binding, const SlotRecord& row) {
    // Copied before AddAxisSource writes the axis's controller and words into `binding`, so the
    // tools' buttons start from the row's own fields.
    const SheetBinding base = binding;
    // The buttons are the axis of a row on buttons: its own is not read.
    if (!row.buttons.IsSet()) AddAxisSource(binding, row);
    AddToolButtons(base, row);
  }

  void AddAxisSource(SheetBinding& binding, const SlotRecord& row) {
    if (row.joyGuid.IsZero() || row.element < 0 || row.element >= kSourceAxisCount) return;
    binding.controller = row.joyGuid;
    binding.control = {ControlKind::Axis, row.element, 0};
    binding.from = SourceName(row.joyGuid, binding.control);
    std::string shaped = ToolWords(row);
    Append(shaped, ResponseWords(row.response));
    if (!row.merge.IsSet()) {
      binding.how = shaped;
      out_.push_back(binding);
      return;
    }
    // The mode's value indexes the words, so kMergeModeWords has to keep the order of the
    // enumeration.
    const std::string mode = kMergeModeWords[static_cast<int>(row.merge.mode)];
    // A merge is listed from both ends: the binding on axis A says "with B" and the one on axis B
    // says "with A", both followed by the same shaping words. When the merge names no second
    // controller, the first binding stands alone.
    const Control second{ControlKind::Axis, row.merge.axis, 0};
    binding.how = mode + " with " + SourceName(row.merge.joyGuid, second);
    Append(binding.how, shaped);
    out_.push_back(binding);
    if (row.merge.joyGuid.IsZero()) return;
    SheetBinding merged = binding;
    merged.controller = row.merge.joyGuid;
    merged.control = second;
    merged.from.clear();  // the fed side says it with the first axis
    merged.how = mode + " with " + binding.from;
    Append(merged.how, shaped);
    out_.push_back(merged);
  }

  void AddButtonRow(SheetBinding& binding, const SlotRecord& row) {
    Control control;
    if (!ButtonRowControl(row, control)) return;
    binding.controller = row.joyGuid;
    binding.control = control;
    binding.from = SourceName(row.joyGuid, control);
    if (control.kind == ControlKind::Axis) binding.how = ZoneWords(row.zone);
    Append(binding.how, BehaviourWords(row.behaviour));
    out_.push_back(binding);
  }

  const Setup& setup_;
  std::vector<SheetBinding>& out_;
};

}  // namespace

bool Control::operator<(const Control& other) const {
  // Compares kind first, then index, then direction, so the directions of one hat stand together
  // in sorted order. Buttons and axes are given direction 0 in this code, which leaves kind and
  // index to tell them apart.
  return std::tie(kind, index, direction) < std::tie(other.kind, other.index, other.direction);
}

std::string ControlName(const Control& control) {
  switch (control.kind) {
    case ControlKind::Axis:
      // The masks keep an index inside its table, which works while the counts are powers of two;
      // hats are counted from 0 inside and from 1 in the text.
      return kSourceAxisNames[control.index & (kSourceAxisCount - 1)];
    case ControlKind::Button:
      return kSourceButtonNames[control.index & (kSourceButtonCount - 1)];
    case ControlKind::Hat:
      return "Hat " + std::to_string((control.index & (kSourceHatCount - 1)) + 1) + " " +
             kHatDirectionWords[control.direction & (kHatDirectionCount - 1)];
  }
  return {};
}

std::string ControllerName(const Setup& setup, const Guid& controller) {
  for (int i = 0; i < setup.deviceCount; ++i) {
    const DeviceEntry& entry = setup.devices[static_cast<size_t>(i)];
    // A matching entry without a name does not end the search; if no named one is found, the
    // GUID's text stands in, so the controller can still be told apart.
    if (entry.instance == controller && entry.identity.name[0] != '\0') return entry.identity.name;
  }
  char text[kGuidTextSize];
  GuidToText(controller, text);
  return std::string("Controller ") + text;
}

std::vector<SheetBinding> BindingsOf(const Setup& setup, const SetupRows& rows) {
  std::vector<SheetBinding> bindings;
  BindingList list(setup, bindings);
  for (const int32_t number : rows.order) {
    for (int32_t mode = kDefaultMode; mode < rows.modes.Count(); ++mode) {
      const MappingTable& table = rows.Of(number, mode);
      for (const SlotRecord& row : table.slots) {
        // A row the mode does not own is listed too, marked inherited, so a mode's bindings can be
        // read without going to its parents.
        const bool own = rows.RowOwn(number, mode, SlotIdOf(row.kind, row.at));
        list.AddRow(number, mode, !own, row);
      }
    }
  }
  for (int32_t mode = kDefaultMode; mode < rows.modes.Count(); ++mode) {
    const KeyRowTable& table = rows.KeysOf(mode);
    const auto modeRows = rows.keyModeRows.find(mode);
    // Default owns all its rows, and a mode with no entry in keyModeRows is taken to do so too;
    // the test for end() must come before the entry is read. `r` counts the key rows first and the
    // mouse rows from kMaxKeyRows.
    const auto own = [&](int r) {
      return mode == kDefaultMode || modeRows == rows.keyModeRows.end() || modeRows->second.own[r];
    };
    for (int32_t k = 0; k < kMaxKeyRows; ++k) list.AddKeyRow(k, mode, !own(k), table);
    for (int32_t m = 0; m < kMaxMouseRows; ++m) {
      list.AddMouseRow(m, mode, !own(kMaxKeyRows + m), table);
    }
  }
  const SetupModes& modes = rows.modes;
  // Change i is triggered by button slot i of modes.sources, so the second limit keeps the lookup
  // inside the button slots. The number shown starts at 1: i = 0 is "Change 1".
  for (size_t i = 0; i < modes.changes.size() && i < static_cast<size_t>(kButtonSlotCount); ++i) {
    list.AddModeChange(static_cast<int32_t>(i) + 1, modes.changes[i],
                       modes.sources.Slot(SlotKind::Button, static_cast<int>(i)), modes);
  }
  return bindings;
}

}  // namespace zevra
