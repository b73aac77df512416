// What the monitor window shows, from the worker's snapshot, the slot bindings and the source
// joysticks' names. Window thread only. While the worker is stopped (a rescan) the last snapshot
// read stays on show.
#pragma once

#include <string>

#include "app/dialogs/LastMoved.h"
#include "app/hiding/ControllerHiding.h"
#include "driverlink/VirtualJoysticks.h"
#include "input/InputSnapshot.h"
#include "input/SourceJoystickTable.h"
#include "mapping/MappingTable.h"
#include "mapping/SetupRows.h"
#include "platform/MonitorWindowPort.h"

namespace zevra {

inline constexpr char kLastMovedPrefix[] = "Last moved: ";
inline constexpr char kKeysHeldPrefix[] = "Keys and mouse held: ";

// "Ctrl, F1, left button", or "none": what the key and mouse rows hold down.
std::string HeldText(const HeldOutputs& held);
inline constexpr char kMonitorCaption[] = "ZevraMix monitor";

class MonitorPresenter final : public MonitorContent {
 public:
  MonitorPresenter(SnapshotExchange& exchange, const SetupRows& rows,
                   const VirtualJoysticks& joysticks, const SourceJoystickTable& sources,
                   const ControllerHiding& hiding, const std::string& setupName,
                   const std::string& modeName)
      : exchange_(exchange),
        rows_(rows),
        joysticks_(joysticks),
        sources_(sources),
        hiding_(hiding),
        setupName_(setupName),
        modeName_(modeName) {}

  void Opened() override { exchange_.AddReader(); }
  void Closed() override { exchange_.RemoveReader(); }
  void Frame(int32_t chosenSource, int32_t chosenJoystick, MonitorFrame& frame) override;

 private:
  SnapshotExchange& exchange_;
  const SetupRows& rows_;
  const VirtualJoysticks& joysticks_;
  const SourceJoystickTable& sources_;
  const ControllerHiding& hiding_;
  const std::string& setupName_;  // a game's set-up in use, named in the caption
  const std::string& modeName_;   // and the mode fed, unless Default
  InputSnapshot shown_{};
  LastMoved lastMoved_;
};

// "Flight Stick: Y Axis" for the axis slot at position `at`, with the axis merged into it ("Left
// Pedal: Z Axis - Right Pedal: Z Axis") and what shapes it (", inverted", ", dead zone",
// ", curve"), or empty when it feeds from nothing.
std::string AxisSourceText(const MappingTable& mapping, const SourceJoystickTable& sources, int at);
// ", trim +2.0 %": an axis row's trim as the worker last applied it; empty for a row without one.
std::string TrimText(const MappingTable& mapping, const InputSnapshot& snapshot, int32_t number,
                     int at);

// "Button 5: Flight Stick: Hat 1 Up" or "Button 6: Throttle: Slider 1 > 90%", a line for each
// button fed by a hat direction or a zone; plain buttons are not listed.
std::string ButtonSourcesText(const MappingTable& mapping, const SourceJoystickTable& sources);

// "Hats: Up Right | centred | centred | centred": the directions each hat presses.
std::string HatsText(const JoystickState& state);

}  // namespace zevra
