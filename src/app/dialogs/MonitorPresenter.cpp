/*
 * Builds what the monitor shows anew at each Frame, from the last snapshot read, the slot rows and
 * the source table. Frame settles the virtual joystick first, since the mapping, the sent record
 * and the trims all follow its number, and then the source controller, whose raw state also feeds
 * lastMoved_. The free functions each turn one part into text and keep no state. Only shown_ and
 * lastMoved_ carry over from one frame to the next.
 */
#include "app/dialogs/MonitorPresenter.h"

#include "app/window/VirtualJoystickChoice.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/window/ElementBoxes.h"
#include "app/window/SlotRows.h"
#include "driverlink/VirtualJoystickState.h"
#include "mapping/KeyNames.h"

namespace zevra {

std::string AxisSourceText(const MappingTable& mapping, const SourceJoystickTable& sources,
                           int at) {
  const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
  // Both indexes are checked before the lookups below: a row may name a controller the table does
  // not hold, or no axis.
  if (!sources.Holds(slot.joyIndex) || slot.element < 0 || slot.element >= kSourceAxisCount) {
    return {};
  }
  std::string text =
      std::string(sources.entries[slot.joyIndex].name) + ": " + kSourceAxisNames[slot.element];
  const AxisMerge& merge = slot.merge;
  if (merge.IsSet()) {
    // The mode's value is the index, so the signs must stand in the order of the enum.
    text += kMergeModeSigns[static_cast<int>(merge.mode)];
    text += sources.Holds(merge.joyIndex) ? std::string(sources.entries[merge.joyIndex].name) +
                                                ": " + kSourceAxisNames[merge.axis]
                                          : std::string("(absent controller)");
  }
  // What shapes the value, so the sent value that differs from the source's makes sense.
  const AxisResponse& response = slot.response;
  if (response.invert) text += ", inverted";
  if (response.HasDeadzone()) text += ", dead zone";
  if (response.HasCurve()) text += ", curve";
  return text;
}

std::string ButtonSourcesText(const MappingTable& mapping, const SourceJoystickTable& sources) {
  std::string text;
  for (int at = 0; at < kButtonSlotCount; ++at) {
    const SlotRecord& slot = mapping.Slot(SlotKind::Button, at);
    if (!sources.Holds(slot.joyIndex) || slot.element < kFirstHatChoice) continue;
    const std::string element = ElementItemText(slot, slot.element);
    if (element.empty()) continue;
    // The break goes before each line but the first, so the text does not end in an empty line.
    if (!text.empty()) text += "\r\n";
    text += RowName(slot.Kind().first + at) + ": " + sources.entries[slot.joyIndex].name + ": " +
            element;
  }
  return text;
}

std::string HatsText(const JoystickState& state) {
  static constexpr const char* kDirections[kHatDirectionCount] = {"Up", "Right", "Down", "Left"};
  std::string text = "Hats: ";
  for (int hat = 0; hat < kSourceHatCount; ++hat) {
    if (hat > 0) text += " | ";
    std::string pressed;
    for (int d = 0; d < kHatDirectionCount; ++d) {
      // A hat held diagonally presses two directions, which gives "Up Right". The index is cast to
      // HatDirection, so kDirections must keep that enum's order.
      if (!HatPresses(state.pov[hat], static_cast<HatDirection>(d))) continue;
      if (!pressed.empty()) pressed += ' ';
      pressed += kDirections[d];
    }
    text += pressed.empty() ? "centred" : pressed;
  }
  return text;
}

std::string TrimText(const MappingTable& mapping, const InputSnapshot& snapshot, int32_t number,
                     int at) {
  const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
  // A row with buttons set shows no trim, even when one is stored in it.
  if (slot.buttons.IsSet() || !slot.trim.IsSet()) return {};
  const int32_t tenths = TrimOf(snapshot, number, at);
  char text[32];
  // The plus flag prints the sign of a positive trim too: 20 tenths give ", trim +2.0 %".
  std::snprintf(text, sizeof text, ", trim %+.1f %%", tenths / 10.0);
  return text;
}

void MonitorPresenter::Frame(int32_t chosenSource, int32_t chosenJoystick, MonitorFrame& frame) {
  InputSnapshot read;
  // Read goes into a local, so whatever a failed read leaves there never reaches shown_.
  if (exchange_.Read(read)) shown_ = read;
  // The joysticks fed, in the order the main window's list has them; the one chosen, or else the
  // one the main window shows.
  frame.joystickNames.clear();
  frame.joystickNumbers = JoysticksToFeed(rows_, joysticks_.number);
  std::sort(frame.joystickNumbers.begin(), frame.joystickNumbers.end());
  const bool chosen = std::find(frame.joystickNumbers.begin(), frame.joystickNumbers.end(),
                                chosenJoystick) != frame.joystickNumbers.end();
  // The joystick chosen earlier may have left the list since, when its last row was cleared for
  // example; the main window's then takes its place.
  const int32_t number = chosen ? chosenJoystick : joysticks_.number;
  frame.shownJoystick = -1;
  for (size_t i = 0; i < frame.joystickNumbers.size(); ++i) {
    frame.joystickNames.push_back("Virtual joystick " + std::to_string(frame.joystickNumbers[i]));
    if (frame.joystickNumbers[i] == number) frame.shownJoystick = static_cast<int32_t>(i);
  }
  const MappingTable& mapping = rows_.Of(number);
  const uint8_t* sent = SentRecordOf(shown_, number);
  for (int a = 0; a < kAxisSlotCount; ++a) {
    // With no record for this joystick the axes show centred and the buttons below released.
    frame.sentAxes[a] = sent == nullptr ? kAxisCentre : RecordAxis(sent, a);
    frame.axisSources[a] =
        AxisSourceText(mapping, sources_, a) + TrimText(mapping, shown_, number, a);
  }
  for (int b = 0; b < kButtonSlotCount; ++b) {
    frame.sentButtons[b] = sent != nullptr && RecordButton(sent, b) != 0;
  }
  frame.buttonSources = ButtonSourcesText(mapping, sources_);
  frame.sourceNames.clear();
  for (int32_t i = 0; i < sources_.Listed(); ++i) {
    frame.sourceNames.emplace_back(sources_.entries[i].name);
  }
  // Both tests are needed: the table and the snapshot are filled apart, and an older snapshot may
  // cover fewer controllers than the table now holds.
  const bool shown = sources_.Holds(chosenSource) && chosenSource < shown_.sourceCount;
  frame.shownSource = shown ? chosenSource : -1;
  // Index 0 only gives the reference something to bind to; each use of state below depends on
  // shown.
  const JoystickState& state = shown_.states[shown ? chosenSource : 0];
  for (int a = 0; a < kSourceAxisCount; ++a) frame.sourceAxes[a] = shown ? state.axes[a] : 0;
  for (int b = 0; b < kSourceButtonCount; ++b) {
    frame.sourceButtons[b] = shown && IsPressed(state.buttons[b]);
  }
  frame.sourceHats = shown ? HatsText(state) : std::string();
  frame.hidden = kHiddenPrefix + hiding_.HiddenText();
  frame.keysHeld = kKeysHeldPrefix + HeldText(shown_.held);
  frame.caption = kMonitorCaption;
  frame.caption += InUseSuffix(setupName_, modeName_);
  frame.lastMoved = kLastMovedPrefix;
  // With no controller shown the prefix stands alone, and lastMoved_ keeps the state it had.
  if (shown) frame.lastMoved += lastMoved_.Update(chosenSource, state);
}

std::string HeldText(const HeldOutputs& held) {
  static constexpr const char* kButtons[kMouseButtonCount] = {
      "left button", "right button", "middle button", "x1 button", "x2 button"};
  std::string text;
  const auto add = [&](const std::string& name) { text += (text.empty() ? "" : ", ") + name; };
  // The count is brought into 0 to kSnapshotHeldKeys before it bounds the loop over the keys.
  const int32_t count = std::min(std::max(held.keyCount, 0), kSnapshotHeldKeys);
  for (int32_t k = 0; k < count; ++k) {
    const KeyCode& code = held.keys[static_cast<size_t>(k)];
    const KeyName* name = FindKeyCode(code.vk, code.extended);
    char other[16];
    // The fallback for a key without a name: code 0x7B would read "key 7B".
    std::snprintf(other, sizeof other, "key %02X", code.vk);
    add(name != nullptr ? name->name : other);
  }
  for (int b = 0; b < kMouseButtonCount; ++b) {
    // Bit b stands for button b: a value of 5 has bits 0 and 2 set and gives "left button, middle
    // button".
    if ((held.buttons >> b & 1u) != 0) add(kButtons[b]);
  }
  return text.empty() ? "none" : text;
}

}  // namespace zevra
