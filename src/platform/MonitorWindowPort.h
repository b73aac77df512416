// The monitor window ("ZevraMix monitor"): modeless, owned by the main window, refreshed about 30
// times a second from what its content gives, as plain values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

struct MonitorFrame {
  // The virtual joysticks fed ("Virtual joystick 3"), their numbers, and the position of the one
  // whose record is shown (-1: none).
  std::vector<std::string> joystickNames;
  std::vector<int32_t> joystickNumbers;
  int32_t shownJoystick = -1;
  // That virtual joystick as last sent: each axis's value and where it comes from ("Flight Stick:
  // Y Axis", or empty), and each button.
  std::array<int32_t, 8> sentAxes{};
  std::array<std::string, 8> axisSources;
  std::array<bool, 16> sentButtons{};
  // A line for each button fed by more than a plain button ("Button 5: Flight Stick: Hat 1 Up").
  std::string buttonSources;
  // The attached controllers, in table order, and the one shown (-1: none).
  std::vector<std::string> sourceNames;
  int32_t shownSource = -1;
  std::array<int32_t, 8> sourceAxes{};
  std::array<bool, 32> sourceButtons{};
  std::string sourceHats;  // "Hats: Up Right | centred | centred | centred"
  std::string lastMoved;   // "Last moved: Slider 1"
  // The controllers hidden from other programs: "Hidden from games: Flight Stick" or "... none".
  std::string hidden;
  // What the key and mouse rows hold down now: "Keys and mouse held: Ctrl, F1, left" or "... none".
  std::string keysHeld;
  std::string caption;  // the window's: "ZevraMix monitor", with a game's set-up in use
};

class MonitorContent {
 public:
  virtual ~MonitorContent() = default;
  virtual void Opened() = 0;
  virtual void Closed() = 0;
  // The frame to show with this controller chosen in the window's list (-1: none chosen) and the
  // virtual joystick of this number (-1: none chosen, the one the main window shows).
  virtual void Frame(int32_t chosenSource, int32_t chosenJoystick, MonitorFrame& frame) = 0;
};

class MonitorWindowPort {
 public:
  virtual ~MonitorWindowPort() = default;
  // Opens the window, or brings the open one to the front; false when it could not be created.
  virtual bool Open(MonitorContent& content) = 0;
  // Closes it when it is open.
  virtual void Close() = 0;
};

}  // namespace zevra
