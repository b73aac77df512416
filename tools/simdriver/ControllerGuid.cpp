/*
 * Looks up an attached joystick by its exact DirectInput name and formats its instance GUID as
 * braced upper-case hex. The enumeration callback writes its match into a Search on the caller's
 * stack and stops there, so the first of several devices sharing a name wins.
 */
#include "ControllerGuid.h"

#define DIRECTINPUT_VERSION 0x0500
#include <windows.h>
// windows.h first: DirectInput builds on its types.
#include <dinput.h>

#include <cstdio>

namespace zevra::simulator {
namespace {

struct Search {
  const std::string* name;
  GUID found;
  bool matched;
};

BOOL CALLBACK Listed(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  auto* search = static_cast<Search*>(context);
  if (*search->name != instance->tszInstanceName) return DIENUM_CONTINUE;
  search->found = instance->guidInstance;
  search->matched = true;
  return DIENUM_STOP;
}

}  // namespace

std::string ControllerGuidText(const std::string& name) {
  IDirectInputA* input = nullptr;
  if (FAILED(DirectInputCreateA(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, &input, nullptr))) {
    return {};
  }
  Search search{&name, {}, false};
  input->EnumDevices(DIDEVTYPE_JOYSTICK, &Listed, &search, DIEDFL_ATTACHEDONLY);
  input->Release();
  if (!search.matched) return {};
  const GUID& g = search.found;
  // The text takes 38 characters, 36 of digits and dashes plus two braces, and a terminating null.
  char text[40];
  std::snprintf(text, sizeof text, "{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned long>(g.Data1), g.Data2, g.Data3, g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

}  // namespace zevra::simulator
