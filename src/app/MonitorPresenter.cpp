/*
 * Fills one frame of the monitor from the latest snapshot and the window's own tables. Values sent
 * and read come from the snapshot, while names and axis descriptions come from the mapping and the
 * source table. The two can differ for a while, so Frame checks the chosen source against both.
 */
#include "app/MonitorPresenter.h"

#include "app/SlotRows.h"
#include "driverlink/VirtualJoystickState.h"

namespace zevra {

std::string AxisSourceText(const MappingTable& mapping, const SourceJoystickTable& sources,
                           int at) {
  const SlotRecord& slot = mapping.Slot(SlotKind::Axis, at);
  // Holds is asked first because joyIndex indexes entries below; an unlisted joystick or an
  // element out of range gives an empty text.
  if (!sources.Holds(slot.joyIndex) || slot.element < 0 || slot.element >= kSourceAxisCount) {
    return {};
  }
  std::string text =
      std::string(sources.entries[slot.joyIndex].name) + ": " + kSourceAxisNames[slot.element];
  // What shapes the value, so the sent value that differs from the source's makes sense.
  const AxisResponse& response = slot.response;
  if (response.invert) text += ", inverted";
  if (response.HasDeadzone()) text += ", dead zone";
  if (response.HasCurve()) text += ", curve";
  return text;
}

void MonitorPresenter::Frame(int32_t chosenSource, MonitorFrame& frame) {
  InputSnapshot read;
  // Read into a local, so that the previous snapshot stays shown when Read returns false. While
  // tick is 0, axes show as centred and buttons as released.
  if (exchange_.Read(read)) shown_ = read;
  for (int a = 0; a < kAxisSlotCount; ++a) {
    frame.sentAxes[a] = shown_.tick == 0 ? kAxisCentre : RecordAxis(shown_.sent.data(), a);
    frame.axisSources[a] = AxisSourceText(mapping_, sources_, a);
  }
  for (int b = 0; b < kButtonSlotCount; ++b) {
    frame.sentButtons[b] = shown_.tick != 0 && RecordButton(shown_.sent.data(), b) != 0;
  }
  frame.sourceNames.clear();
  for (int32_t i = 0; i < sources_.Listed(); ++i) {
    frame.sourceNames.emplace_back(sources_.entries[i].name);
  }
  // With a sourceCount of 2, a joystick newly listed at index 2 is not shown yet: shownSource is
  // -1 and the axes are 0.
  const bool shown = sources_.Holds(chosenSource) && chosenSource < shown_.sourceCount;
  frame.shownSource = shown ? chosenSource : -1;
  const JoystickState& state = shown_.states[shown ? chosenSource : 0];
  for (int a = 0; a < kSourceAxisCount; ++a) frame.sourceAxes[a] = shown ? state.axes[a] : 0;
  for (int b = 0; b < kSourceButtonCount; ++b) {
    frame.sourceButtons[b] = shown && IsPressed(state.buttons[b]);
  }
  frame.lastMoved = kLastMovedPrefix;
  if (shown) frame.lastMoved += lastMoved_.Update(chosenSource, state);
}

}  // namespace zevra
