// A set-up for the sheet's tests: two controllers (the stick named with markup), a further
// joystick, two modes (the second one's parent the first), a mode change, a zone, a hat
// direction, a merge, a response and a behaviour.
#pragma once

#include <string>

namespace zevra::test {

// Stick {..01}, Throttle {..02}; the stick's name is markup.
inline constexpr char kStick[] = "{00000001-0000-0000-0000-000000000000}";
inline constexpr char kThrottle[] = "{00000002-0000-0000-0000-000000000000}";

// The file's text, {A} standing for the stick's GUID and {B} for the throttle's.
inline constexpr char kFixtureTemplate[] = R"([ZevraMix]
VirtualJoyNumber=1
Axis1AxisIndex=0
Axis1JoyGUID={A}
Axis6AxisIndex=2
Axis6JoyGUID={B}
Button1ButtonIndex=0
Button1JoyGUID={A}
Button2ButtonIndex=1
Button2JoyGUID={A}
Button4ButtonIndex=-1
Button4JoyGUID={A}
Button5ButtonIndex=-1
Button5JoyGUID={B}
UpdateInterval=5
[ZevraMix Response]
Axis1Deadzone=5,2
Axis1Invert=1
[ZevraMix Sources]
Axis6Merge=difference {A} 5
Button2Behaviour=toggle
Button4=hat 1 up
Button5=axis 6 above 90
[ZevraMix Joystick 2]
VirtualJoyNumber=3
Axis2JoyGUID={B}
Axis2AxisIndex=6
Button1JoyGUID={B}
Button1ButtonIndex=1
[ZevraMix Modes]
Mode1=Combat
Mode1Parent=0
Mode2=Night & <Day>
Mode2Parent=1
Change1=hold 1 {B} button 4
[ZevraMix Mode 1]
Button2JoyGUID={A}
Button2ButtonIndex=2
[ZevraMix Devices]
{A}={0402044F-0000-0000-0000-504944564944} <script>alert(1)</script>
{B}={0404044F-0000-0000-0000-504944564944} Throttle
)";

inline std::string FixtureText() {
  std::string text;
  for (const char* at = kFixtureTemplate; *at != '\0'; ++at) {
    if (at[0] == '{' && (at[1] == 'A' || at[1] == 'B') && at[2] == '}') {
      text += at[1] == 'A' ? kStick : kThrottle;
      at += 2;
    } else if (*at == '\n') {
      text += "\r\n";
    } else {
      text += *at;
    }
  }
  return text;
}

}  // namespace zevra::test
