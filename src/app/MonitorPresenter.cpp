#include "app/MonitorPresenter.h"

#include "app/SlotRows.h"
#include "driverlink/VirtualJoystickState.h"

namespace zevra {

std::string AxisSourceText(const MappingTable& mapping, const SourceJoystickTable& sources,
                           int at) {
  const int32_t joystick = mapping.AxisJoyIndex[at].load(std::memory_order_relaxed);
  const int32_t element = mapping.AxisIndex[at].load(std::memory_order_relaxed);
  if (joystick < 0 || joystick >= sources.count || joystick >= kMaxSourceJoysticks || element < 0 ||
      element >= kSourceAxisCount) {
    return {};
  }
  return std::string(sources.entries[joystick].name) + ": " + kSourceAxisNames[element];
}

void MonitorPresenter::Frame(int32_t chosenSource, MonitorFrame& frame) {
  InputSnapshot read;
  if (exchange_.Read(read)) shown_ = read;
  for (int a = 0; a < kAxisSlotCount; ++a) {
    frame.sentAxes[a] = shown_.tick == 0 ? kAxisCentre : RecordAxis(shown_.sent.data(), a);
    frame.axisSources[a] = AxisSourceText(mapping_, sources_, a);
  }
  for (int b = 0; b < kButtonSlotCount; ++b) {
    frame.sentButtons[b] = shown_.tick != 0 && RecordButton(shown_.sent.data(), b) != 0;
  }
  frame.sourceNames.clear();
  for (int32_t i = 0; i < sources_.count && i < kMaxSourceJoysticks; ++i) {
    frame.sourceNames.emplace_back(sources_.entries[i].name);
  }
  const bool shown = chosenSource >= 0 && chosenSource < sources_.count &&
                     chosenSource < shown_.sourceCount && chosenSource < kMaxSourceJoysticks;
  frame.shownSource = shown ? chosenSource : -1;
  const JoystickState& state = shown_.states[shown ? chosenSource : 0];
  for (int a = 0; a < kSourceAxisCount; ++a) frame.sourceAxes[a] = shown ? state.axes[a] : 0;
  for (int b = 0; b < kSourceButtonCount; ++b) {
    frame.sourceButtons[b] = shown && (state.buttons[b] & 0x80) != 0;
  }
  frame.lastMoved = kLastMovedPrefix;
  if (shown) frame.lastMoved += lastMoved_.Update(chosenSource, state);
}

}  // namespace zevra
