// The floor of a key's way from a controller: the least a program does to send a key from a
// joystick's button. It opens the first joystick DirectInput lists, waits for its input event (or
// the interval), reads it, and sends F1 (virtual key and scan code) through SendInput when its
// first button changes. Run beside ZevraMix in the measurement, never shipped.
//   bare_key_sender INTERVAL_MS
#include <windows.h>

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include <cstdio>
#include <cstdlib>

namespace {

IDirectInputDevice8A* g_device = nullptr;
IDirectInput8A* g_input = nullptr;

BOOL CALLBACK TakeFirst(const DIDEVICEINSTANCEA* instance, void*) {
  return SUCCEEDED(g_input->CreateDevice(instance->guidInstance, &g_device, nullptr))
             ? DIENUM_STOP
             : DIENUM_CONTINUE;
}

void SendF1(bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = VK_F1;
  input.ki.wScan = 0x3B;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  SendInput(1, &input, sizeof input);
}

}  // namespace

int main(int argc, char** argv) {
  const DWORD interval = argc > 1 ? static_cast<DWORD>(std::atoi(argv[1])) : 5;
  if (FAILED(DirectInput8Create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                reinterpret_cast<void**>(&g_input), nullptr))) {
    return 1;
  }
  g_input->EnumDevices(DI8DEVCLASS_GAMECTRL, &TakeFirst, nullptr, DIEDFL_ATTACHEDONLY);
  if (g_device == nullptr) {
    std::fprintf(stderr, "bare_key_sender: no joystick\n");
    return 1;
  }
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  g_device->SetDataFormat(&c_dfDIJoystick2);
  g_device->SetCooperativeLevel(GetDesktopWindow(), DISCL_BACKGROUND | DISCL_NONEXCLUSIVE);
  g_device->SetEventNotification(event);
  g_device->Acquire();
  timeBeginPeriod(1);
  bool was = false;
  for (;;) {
    WaitForSingleObject(event, interval);
    g_device->Poll();
    DIJOYSTATE2 state{};
    if (FAILED(g_device->GetDeviceState(sizeof state, &state))) continue;
    const bool pressed = (state.rgbButtons[0] & 0x80) != 0;
    if (pressed != was) SendF1(!pressed);
    was = pressed;
  }
}
