// Shows the real main window with stand-ins behind it: a bus listing two virtual joysticks and
// two controllers whose sticks sweep slowly, a few slots bound. For screenshots and for looking
// at the window before a driver is installed. Writes the window's screen rectangle to the file
// named by the first argument, then runs until the window is closed.
#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "../res/resource.h"
#include "MixerUnderTest.h"
#include "mapping/SlotRows.h"

namespace {

void Choose(HWND window, int id, const char* text) {
  HWND box = GetDlgItem(window, id);
  const LRESULT position = SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                        reinterpret_cast<LPARAM>(text));
  SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

}  // namespace

int main(int argc, char** argv) {
  using namespace zevra;
  test::MixerUnderTest mixer;
  auto& stick = mixer.input.AddJoystick(test::TestGuid(1), "Flight Stick");
  auto& throttle = mixer.input.AddJoystick(test::TestGuid(2), "Throttle Quadrant");
  if (!mixer.Start()) return 1;
  HWND window = mixer.Window();
  Choose(window, kAxisRows[0].joystickBox, "Flight Stick");
  Choose(window, kAxisRows[0].elementBox, "X Axis");
  Choose(window, kAxisRows[1].joystickBox, "Flight Stick");
  Choose(window, kAxisRows[1].elementBox, "Y Axis");
  Choose(window, kAxisRows[2].joystickBox, "Throttle Quadrant");
  Choose(window, kAxisRows[2].elementBox, "Slider 1");
  Choose(window, kButtonRows[0].joystickBox, "Flight Stick");
  Choose(window, kButtonRows[0].elementBox, "Button 1");
  Choose(window, kButtonRows[8].joystickBox, "Throttle Quadrant");
  Choose(window, kButtonRows[8].elementBox, "Button 3");

  std::atomic<bool> running{true};
  std::thread sweep([&] {
    for (int t = 0; running; ++t) {
      stick.SetAxis(0, 16384 + static_cast<int32_t>(16000 * std::sin(t / 50.0)));
      stick.SetAxis(1, 16384 + static_cast<int32_t>(16000 * std::cos(t / 70.0)));
      throttle.SetAxis(6, 1 + (t * 50) % 32767);
      Sleep(20);
    }
  });
  if (argc > 1) {
    RECT rect;
    GetWindowRect(window, &rect);
    if (FILE* out = std::fopen(argv[1], "w")) {
      std::fprintf(out, "%ld %ld %ld %ld\n", rect.left, rect.top, rect.right - rect.left,
                   rect.bottom - rect.top);
      std::fclose(out);
    }
  }
  while (IsWindow(window)) Sleep(100);
  running = false;
  sweep.join();
  return 0;
}
