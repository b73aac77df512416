// A set-up for the sheet's tests: two controllers (the stick named with markup), a further
// joystick, two modes (the second one's parent the first), a mode change, a zone, a hat
// direction, a merge, a response and a behaviour.
#pragma once

#include <string>

namespace zevra::test {

// Stick {..01}, Throttle {..02}; the stick's name is markup.
inline constexpr char kStick[] = "{00000001-0000-0000-0000-000000000000}";
inline constexpr char kThrottle[] = "{00000002-0000-0000-0000-000000000000}";

inline std::string FixtureText() {
  const std::string a = kStick;
  const std::string b = kThrottle;
  return "[ZevraMix]\r\nVirtualJoyNumber=1\r\n"
         "Axis1AxisIndex=0\r\nAxis1JoyGUID=" +
         a +
         "\r\n"
         "Axis6AxisIndex=2\r\nAxis6JoyGUID=" +
         b +
         "\r\n"
         "Button1ButtonIndex=0\r\nButton1JoyGUID=" +
         a +
         "\r\n"
         "Button2ButtonIndex=1\r\nButton2JoyGUID=" +
         a +
         "\r\n"
         "Button4ButtonIndex=-1\r\nButton4JoyGUID=" +
         a +
         "\r\n"
         "Button5ButtonIndex=-1\r\nButton5JoyGUID=" +
         b +
         "\r\n"
         "UpdateInterval=5\r\n"
         "[ZevraMix Response]\r\nAxis1Deadzone=5,2\r\nAxis1Invert=1\r\n"
         "[ZevraMix Sources]\r\nAxis6Merge=difference " +
         a +
         " 5\r\n"
         "Button2Behaviour=toggle\r\nButton4=hat 1 up\r\nButton5=axis 6 above 90\r\n"
         "[ZevraMix Joystick 2]\r\nVirtualJoyNumber=3\r\n"
         "Button1JoyGUID=" +
         b +
         "\r\nButton1ButtonIndex=1\r\n"
         "[ZevraMix Modes]\r\nMode1=Combat\r\nMode1Parent=0\r\nMode2=Night & <Day>\r\n"
         "Mode2Parent=1\r\nChange1=hold 1 " +
         b +
         " button 4\r\n"
         "[ZevraMix Mode 1]\r\nButton2JoyGUID=" +
         a +
         "\r\nButton2ButtonIndex=2\r\n"
         "[ZevraMix Devices]\r\n" +
         a + "={0402044F-0000-0000-0000-504944564944} <script>alert(1)</script>\r\n" + b +
         "={0404044F-0000-0000-0000-504944564944} Throttle\r\n";
}

}  // namespace zevra::test
