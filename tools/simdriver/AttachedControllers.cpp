#include "AttachedControllers.h"

#define DIRECTINPUT_VERSION 0x0500
#include <windows.h>
// windows.h first: DirectInput builds on its types.
#include <dinput.h>

#include <algorithm>
#include <cstdio>

namespace zevra::simulator {
namespace {

BOOL CALLBACK Listed(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  const GUID& g = instance->guidInstance;
  char text[40];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  static_cast<std::vector<ListedController>*>(context)->push_back(
      {instance->tszInstanceName, text});
  return DIENUM_CONTINUE;
}

}  // namespace

std::vector<ListedController> ListAttachedControllers() {
  std::vector<ListedController> listed;
  IDirectInputA* input = nullptr;
  if (FAILED(DirectInputCreateA(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, &input, nullptr))) {
    return listed;
  }
  input->EnumDevices(DIDEVTYPE_JOYSTICK, &Listed, &listed, DIEDFL_ATTACHEDONLY);
  input->Release();
  return listed;
}

size_t CountAttached(const std::string& name) {
  const std::vector<ListedController> listed = ListAttachedControllers();
  return static_cast<size_t>(std::count_if(
      listed.begin(), listed.end(), [&](const ListedController& c) { return c.name == name; }));
}

}  // namespace zevra::simulator
