/*
 * Turns the key and mouse rows of the edited mode into plain values for a dialog, and on OK back
 * into rows. EditKeyRows runs the path: ControllersOf builds one list of controllers,
 * KeysRequestOf writes the rows against it, the dialog edits that request, and TakeKeyRows stores
 * it using the same list before the slots are bound again and the plan is published. In a request,
 * a controller or an element is a position in a list, -1 when nothing matches. TakeKeyRows ignores
 * what its parsers return, so it relies on KeyRowProblemOf having tried the same texts with the
 * same parsers.
 */
#include "app/keys/KeysEditor.h"

#include <array>
#include <cstdio>

#include "app/dialogs/BehaviourEditor.h"
#include "app/dialogs/DetectSession.h"
#include "app/dialogs/SourceEditors.h"
#include "app/window/SlotRows.h"
#include "mapping/KeyNames.h"
#include "mapping/KeyText.h"
#include "mapping/SlotBinding.h"

namespace zevra {
namespace {

// Guards a position before it indexes a list: -1, used for nothing chosen, fails the first test
// and a position equal to the count fails the second, so an empty list accepts nothing.
bool Within(int32_t at, size_t count) {
  return at >= 0 && at < static_cast<int32_t>(count);
}

bool IsZone(const KeysRequest& request, int32_t element) {
  return element >= request.firstZoneElement && Within(element, request.elements.size());
}

// Any action below the first button counts as a motion, -1 too, so the action's range has to be
// checked before this answer is relied on.
bool Moves(const KeyRowEntry& row) {
  return row.mouse && row.mouseAction < kFirstMouseButtonAction;
}

// The wheel actions are the last two of the list. MouseText, ActionOf and kMouseActionNames share
// this order, so an action added or moved in one has to change in all of them.
bool Wheel(const KeyRowEntry& row) {
  return row.mouse && row.mouseAction >= kMouseActionCount - 2;
}

// A mouse row's action as the settings file's text, from which KeyText reads it.
std::string MouseText(const KeyRowEntry& row) {
  // A trailing space marks a word that takes a speed: action 7 with speed "5" gives "wheel up 5",
  // while action 2 gives "left" and its speed is ignored.
  static constexpr std::array<const char*, kMouseActionCount> kWords = {
      "x ", "y ", "left", "right", "middle", "x1", "x2", "wheel up ", "wheel down "};
  if (!Within(row.mouseAction, kWords.size())) return {};
  const std::string word = kWords[static_cast<size_t>(row.mouseAction)];
  return word.back() == ' ' ? word + row.speed : word;
}

// Motions and the other actions have separate parsers. Both the check and the storing come through
// here, so they agree on what a valid row is.
bool ReadMouse(const KeyRowEntry& row, MouseRow& mouse) {
  const std::string text = MouseText(row);
  return Moves(row) ? ParseMouseMovesText(text, mouse) : ParseMouseSendsText(text, mouse);
}

// The inverse of the word table: a button whose enumerator is 1 gives 2 + 1 = 3, the dialog's
// "Right button". The enumerators therefore have to follow the dialog's order. A move along X
// takes the default, 0.
int32_t ActionOf(const MouseRow& row) {
  switch (row.action) {
    case MouseAction::MoveY:
      return 1;
    case MouseAction::Button:
      return kFirstMouseButtonAction + static_cast<int32_t>(row.button);
    case MouseAction::WheelUp:
      return kMouseActionCount - 2;
    case MouseAction::WheelDown:
      return kMouseActionCount - 1;
    default:
      return 0;
  }
}

// The listed controllers are added first and without gaps, so a position below Listed() is also
// the index in the source table. KeyDetect depends on that.
KeyControllers ControllersOf(const SlotChoices& choices, const KeyRowTable& table) {
  KeyControllers controllers;
  for (int32_t i = 0; i < choices.sources.Listed(); ++i) {
    controllers.names.push_back(choices.sources.entries[i].name);
    controllers.guids.push_back(choices.sources.entries[i].instanceGuid);
  }
  // A zero GUID names no controller, and one already in the list is not added twice, so several
  // rows reading the same absent controller share one entry.
  const auto add = [&](const Guid& guid) {
    if (guid.IsZero() || controllers.PositionOf(guid) >= 0) return;
    const KnownDevice* known = choices.identities.Find(guid);
    controllers.names.push_back(known != nullptr && known->identity.name[0] != '\0'
                                    ? std::string(known->identity.name) + " (absent)"
                                    : std::string("Absent controller"));
    controllers.guids.push_back(guid);
  };
  for (int k = 0; k < kMaxKeyRows; ++k) add(table.KeySource(k).joyGuid);
  for (int m = 0; m < kMaxMouseRows; ++m) add(table.MouseSource(m).joyGuid);
  return controllers;
}

// The order is a contract with ShowButtonSource and TakeSource: past the buttons and hats come two
// entries for each axis, above and then below.
std::vector<std::string> ButtonElements() {
  std::vector<std::string> elements(std::begin(kSourceButtonNames), std::end(kSourceButtonNames));
  for (const char* axis : kSourceAxisNames) {
    elements.push_back(std::string(axis) + " above");
    elements.push_back(std::string(axis) + " below");
  }
  return elements;
}

// A button source's element and level as the dialog shows them.
void ShowButtonSource(const SlotRecord& source, KeyRowEntry& entry) {
  if (source.element == kZoneChoice && source.zone.IsSet()) {
    // Axis 2 below its level becomes kButtonChoiceCount + 2 * 2 + 1, five past the first zone.
    // TakeSource reverses this sum.
    entry.element = kButtonChoiceCount + source.zone.axis * 2 + (source.zone.above ? 0 : 1);
    entry.level = std::to_string(source.zone.levelPercent);
  } else {
    entry.element = Within(source.element, kButtonChoiceCount) ? source.element : -1;
  }
}

// The entry's source into a row, which keeps what the dialog does not show (an axis's response).
void TakeSource(const KeyRowEntry& entry, const KeyControllers& controllers, SlotRecord& source) {
  // A position outside the list stores a zero GUID, which leaves the row without a controller.
  source.joyGuid = Within(entry.controller, controllers.guids.size())
                       ? controllers.guids[static_cast<size_t>(entry.controller)]
                       : Guid{};
  source.joyIndex = kNone;  // bound again by GUID
  source.zone = ButtonZone{};
  source.element = entry.element;
  // A motion's element is an axis; a button source's past the buttons and hats is a zone.
  if (!Moves(entry) && entry.element >= kButtonChoiceCount) {
    // Five past the first zone gives axis 5 / 2 = 2, and the remainder 1 means below.
    const int32_t zone = entry.element - kButtonChoiceCount;
    source.element = kZoneChoice;
    source.zone.axis = zone / 2;
    source.zone.above = zone % 2 == 0;
    ParseWholeNumber(entry.level.c_str(), 100, source.zone.levelPercent);
  }
}

// Used by the check and by TakeKeyRows, so the behaviour that was checked is the one stored.
BehaviourRequest BehaviourOf(const KeyRowEntry& row) {
  BehaviourRequest request;
  request.kind = row.behaviour;
  request.amount = row.amount;
  return request;
}

// The first row of a kind that no entry keeps.
int FreeRow(const std::vector<bool>& taken, bool mouse) {
  // Key and mouse rows share one numbering: keys come first, and mouse row m is number kMaxKeyRows
  // + m.
  const int first = mouse ? kMaxKeyRows : 0;
  const int end = mouse ? kKeyRowCount : kMaxKeyRows;
  for (int r = first; r < end; ++r) {
    if (!taken[static_cast<size_t>(r)]) return r;
  }
  return -1;
}

// Fills a row's source from what the user moves or presses. The row is written only after the last
// test, so a cancelled or unusable detection leaves it as it was.
class KeyDetect final : public KeyRowDetect {
 public:
  explicit KeyDetect(KeysParts& parts) : parts_(parts) {}
  bool Detect(KeyRowEntry& row) override {
    const bool axis = Moves(row);
    DetectSession session(parts_.snapshot, parts_.clock, axis ? SlotKind::Axis : SlotKind::Button);
    if (!parts_.detect.RunDetect(kDetectKeyTitle, kDetectKeyPrompt, session)) return false;
    const DetectPick pick = session.Pick();
    if (pick.joyIndex < 0 || pick.element < 0) return false;
    // A button row accepts only buttons and hat directions here; an axis zone has to be chosen
    // from the list, as it also needs a level.
    if (pick.element >= (axis ? kSourceAxisCount : kButtonChoiceCount)) return false;
    row.controller = pick.joyIndex;  // the listed controllers come first, in table order
    row.element = pick.element;
    return true;
  }

 private:
  KeysParts& parts_;
};

}  // namespace

int32_t KeyControllers::PositionOf(const Guid& guid) const {
  for (size_t at = 0; at < guids.size(); ++at) {
    if (guids[at] == guid) return static_cast<int32_t>(at);
  }
  return -1;
}

KeysRequest KeysRequestOf(const KeyRowTable& table, const KeyControllers& controllers,
                          const std::string& modeName) {
  KeysRequest request;
  char title[96] = {};
  std::snprintf(title, sizeof title, kKeysTitleFormat, modeName.c_str());
  request.title = title;
  request.controllers = controllers.names;
  request.elements = ButtonElements();
  request.firstZoneElement = kButtonChoiceCount;
  request.axes.assign(std::begin(kSourceAxisNames), std::end(kSourceAxisNames));
  for (int kind = 0; kind < kBehaviourKindCount; ++kind) {
    request.behaviours.emplace_back(kBehaviourNames[kind]);
    request.amountLabels.emplace_back(kBehaviourAmountLabels[kind]);
  }
  for (const KeyName& key : KeyNames()) request.keyNames.emplace_back(key.name);
  request.mouseActions.assign(std::begin(kMouseActionNames), std::end(kMouseActionNames));
  request.firstButtonAction = kFirstMouseButtonAction;
  // A row without a time starts from a pulse's, the first kind that takes one.
  request.added.amount = kBehaviourAmountDefaults[static_cast<int>(BehaviourKind::Pulse)];
  for (int r = 0; r < kKeyRowCount; ++r) {
    if (KeyRowEmpty(table, r)) continue;
    KeyRowEntry entry;
    // Empty rows are left out of the request, so the entry carries its own row number; without it
    // TakeKeyRows could not put the row back in its place.
    entry.row = r;
    entry.mouse = r >= kMaxKeyRows;
    if (!entry.mouse) {
      const SlotRecord& source = table.KeySource(r);
      entry.controller = controllers.PositionOf(source.joyGuid);
      ShowButtonSource(source, entry);
      entry.behaviour = static_cast<int32_t>(source.behaviour.kind);
      // A behaviour without a time still gets a pulse's default, so choosing a timed kind in the
      // dialog starts from a filled field.
      entry.amount = TakesAmount(source.behaviour.kind)
                         ? std::to_string(source.behaviour.amount)
                         : kBehaviourAmountDefaults[static_cast<int>(BehaviourKind::Pulse)];
      entry.sends = FormatKeySendsText(table.keys[r].sends);
      entry.repeat = table.keys[r].repeatMs > 0 ? std::to_string(table.keys[r].repeatMs) : "";
    } else {
      const int m = r - kMaxKeyRows;
      const MouseRow& mouse = table.mice[m];
      entry.mouseAction = ActionOf(mouse);
      const SlotRecord& source = table.MouseSource(m);
      entry.controller = controllers.PositionOf(source.joyGuid);
      // A motion's element is a position among the axes, while a button or wheel row's is one
      // among buttons, hats and zones. The source's kind tells which numbering applies.
      if (source.kind == SlotKind::Axis) {
        entry.element = Within(source.element, kSourceAxisCount) ? source.element : -1;
      } else {
        ShowButtonSource(source, entry);
      }
      const bool speed = mouse.Moves() || mouse.action == MouseAction::WheelUp ||
                         mouse.action == MouseAction::WheelDown;
      entry.speed = speed ? std::to_string(mouse.speed) : "";
    }
    request.rows.push_back(entry);
  }
  return request;
}

void TakeKeyRows(const KeysRequest& request, const KeyControllers& controllers,
                 KeyRowTable& table) {
  // Entries that still hold a usable row claim it before any added entry is placed, so an added
  // row cannot push out a kept one. An entry of the wrong kind, or a second one claiming the same
  // row, is treated as added.
  std::vector<bool> taken(kKeyRowCount, false);
  std::vector<int> places;
  for (const KeyRowEntry& entry : request.rows) {
    const bool fits = entry.row >= 0 && entry.row < kKeyRowCount &&
                      (entry.row >= kMaxKeyRows) == entry.mouse &&
                      !taken[static_cast<size_t>(entry.row)];
    places.push_back(fits ? entry.row : -1);
    if (fits) taken[static_cast<size_t>(entry.row)] = true;
  }
  // With key rows 0 and 2 kept, the first added key entry gets row 1 and the next gets row 3. When
  // its kind has no free row, the place stays -1.
  for (size_t at = 0; at < places.size(); ++at) {
    if (places[at] >= 0) continue;
    places[at] = FreeRow(taken, request.rows[at].mouse);
    if (places[at] >= 0) taken[static_cast<size_t>(places[at])] = true;
  }
  // Rows that no entry claimed are the removed ones. This has to wait until the added entries are
  // placed, or their rows would count as removed.
  for (int r = 0; r < kKeyRowCount; ++r) {
    if (!taken[static_cast<size_t>(r)]) ClearKeyRow(table, r);
  }
  for (size_t at = 0; at < places.size(); ++at) {
    const int r = places[at];
    const KeyRowEntry& entry = request.rows[at];
    if (r < 0) continue;  // no room: the check refused it before
    if (!entry.mouse) {
      SlotRecord& source = table.KeySource(r);
      TakeSource(entry, controllers, source);
      BehaviourOfRequest(BehaviourOf(entry), source.behaviour);
      // Built from new, so an empty repeat gives a new row's default and not the repeat the old
      // row had.
      KeyRow row;
      ParseKeySendsText(entry.sends, row.sends);
      if (!entry.repeat.empty()) ParseRepeatText(entry.repeat, row.repeatMs);
      table.keys[r] = row;
      continue;
    }
    const int m = r - kMaxKeyRows;
    MouseRow mouse;
    ReadMouse(entry, mouse);
    table.mice[m] = mouse;
    // Only the source of its kind names a controller; the other's element and response stay.
    TakeSource(entry, controllers, table.MouseSource(m, Moves(entry)));
    SlotRecord& other = table.MouseSource(m, !Moves(entry));
    other.joyGuid = Guid{};
    other.joyIndex = kNone;
  }
}

// Returns the first problem found with the field it belongs to, or an empty result when the row
// can be stored. The rows in others are counted as the ones beside this row, so a kind already at
// its maximum refuses it.
KeyRowProblem KeyRowProblemOf(const KeysRequest& others, const KeyRowEntry& row) {
  int32_t count = 0;
  for (const KeyRowEntry& other : others.rows) count += other.mouse == row.mouse ? 1 : 0;
  if (count >= (row.mouse ? kMaxMouseRows : kMaxKeyRows)) return {kKeyRowsFullProblemText};
  // Has to come before the first use of Moves, which would take an action of -1 for a motion and
  // ask for an axis.
  if (row.mouse && !Within(row.mouseAction, kMouseActionCount)) {
    return {kKeyRowElementProblemText, KeyRowField::MouseAction};
  }
  if (!Within(row.controller, others.controllers.size())) {
    return {kKeyRowControllerProblemText, KeyRowField::Controller};
  }
  if (Moves(row)) {
    if (!Within(row.element, kSourceAxisCount)) {
      return {kKeyRowAxisProblemText, KeyRowField::Element};
    }
  } else if (!Within(row.element, others.elements.size())) {
    return {kKeyRowElementProblemText, KeyRowField::Element};
  }
  int32_t level = 0;
  // Only a zone has a level; for a plain button or a motion whatever the field holds is ignored.
  if (!Moves(row) && IsZone(others, row.element) &&
      !ParseWholeNumber(row.level.c_str(), 100, level)) {
    return {kKeyRowLevelProblemText, KeyRowField::Level};
  }
  if (row.mouse) {
    MouseRow mouse;
    if (!ReadMouse(row, mouse)) {
      return {Wheel(row) ? kKeyRowWheelSpeedProblemText : kKeyRowMotionSpeedProblemText,
              KeyRowField::Speed};
    }
    return {};
  }
  ButtonBehaviour behaviour;
  if (!BehaviourOfRequest(BehaviourOf(row), behaviour)) {
    const char* text = BehaviourProblem(BehaviourOf(row));
    // An unknown kind points the user to the behaviour field; with a known kind the amount is what
    // was refused.
    return {text, Within(row.behaviour, kBehaviourKindCount) ? KeyRowField::Amount
                                                             : KeyRowField::Behaviour};
  }
  KeySends sends;
  // Text that parses but sends nothing is refused as well.
  if (!ParseKeySendsText(row.sends, sends) || !sends.IsSet()) {
    return {kKeyRowSendsProblemText, KeyRowField::Sends};
  }
  int32_t repeat = 0;
  if (!row.repeat.empty() && !ParseRepeatText(row.repeat, repeat)) {
    return {kKeyRowRepeatProblemText, KeyRowField::Repeat};
  }
  return {};
}

// Works on rows that are not finished yet: a missing controller is named as such, and a missing
// element or action is left out. A complete zone row reads like "Stick, X above 50%: Ctrl+C, every
// 100 ms".
std::string DescribeKeyRow(const KeysRequest& request, const KeyRowEntry& row) {
  std::string text = Within(row.controller, request.controllers.size())
                         ? request.controllers[static_cast<size_t>(row.controller)]
                         : std::string("no controller");
  if (Moves(row) ? Within(row.element, request.axes.size())
                 : Within(row.element, request.elements.size())) {
    text += ", ";
    text += Moves(row) ? request.axes[static_cast<size_t>(row.element)]
                       : request.elements[static_cast<size_t>(row.element)];
    if (!Moves(row) && IsZone(request, row.element)) text += " " + row.level + "%";
  }
  if (row.mouse) {
    text += ": mouse ";
    if (Within(row.mouseAction, request.mouseActions.size())) {
      std::string action = request.mouseActions[static_cast<size_t>(row.mouseAction)];
      if (!action.empty()) action[0] = static_cast<char>(std::tolower(action[0]));
      text += action;
    }
    if (Moves(row)) text += ", " + row.speed + " pixels a second";
    if (Wheel(row)) text += ", " + row.speed + " notches a second";
    return text;
  }
  // Behaviour 0 is the ordinary case and is not mentioned.
  if (row.behaviour > 0 && Within(row.behaviour, request.behaviours.size())) {
    text += " (" + request.behaviours[static_cast<size_t>(row.behaviour)];
    if (Within(row.behaviour, request.amountLabels.size()) &&
        !request.amountLabels[static_cast<size_t>(row.behaviour)].empty()) {
      text += " " + row.amount;
    }
    text += ")";
  }
  text += ": " + row.sends;
  if (!row.repeat.empty()) text += ", every " + row.repeat + " ms";
  return text;
}

std::string HotKeyText(uint8_t vk, bool ctrl, bool shift, bool alt, bool extended) {
  // Tries the key with the extended flag as given, then with the other one, so a key listed under
  // only one of them is still found. An unknown key gives an empty text.
  const KeyName* key = FindKeyCode(vk, extended);
  if (key == nullptr) key = FindKeyCode(vk, !extended);
  if (key == nullptr) return {};
  std::string text;
  if (ctrl) text += "Ctrl+";
  if (shift) text += "Shift+";
  if (alt) text += "Alt+";
  text += key->name;
  // Parsing and formatting the text again gives the spelling KeysRequestOf uses for stored rows,
  // or nothing when the parser refuses the chord.
  KeyChord chord;
  return ParseKeyChordText(text, chord) ? FormatKeyChordText(chord) : std::string();
}

bool EditKeyRows(KeysParts& parts) {
  if (parts.dialog == nullptr) return false;
  SlotChoices& choices = parts.choices;
  SetupRows& rows = choices.rows;
  const int32_t mode = choices.EditedMode();
  KeyRowTable& table = mode == kDefaultMode ? rows.keys : rows.keyModeRows[mode].table;
  const KeyControllers controllers = ControllersOf(choices, table);
  KeysRequest request = KeysRequestOf(table, controllers, rows.modes.Name(mode));
  KeyDetect detect(parts);
  const KeysDialogRules rules{&KeyRowProblemOf, &DescribeKeyRow, &HotKeyText};
  // Until here only the request has changed, so cancelling leaves the table as it was.
  if (!parts.dialog->Run(request, rules, detect)) return false;
  TakeKeyRows(request, controllers, table);
  // In a mode, a row alike its parent's is inherited again, one that differs the mode's own.
  if (mode != kDefaultMode) ResolveKeyModeRows(rows.keys, rows.keyModeRows, rows.modes, mode);
  // TakeSource cleared each stored row's index and kept only the GUID, so the rows have to be
  // bound again before the plan is published.
  RebindSlotsByGuid(rows, choices.sources);
  PublishPlan(choices);
  return true;
}

}  // namespace zevra
