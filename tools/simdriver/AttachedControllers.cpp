/*
 * Enumerates the attached joysticks through DirectInput and turns each one into plain strings. A
 * DirectInput object is created for each call and released before the call returns, so no state is
 * shared between calls and each count comes from a new enumeration.
 */
#include "AttachedControllers.h"

#define DIRECTINPUT_VERSION 0x0500
#include <windows.h>
// windows.h first: DirectInput builds on its types.
#include <dinput.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "mapping/GuidText.h"

namespace zevra::simulator {
namespace {

// The settings file's own text form, so a script's file binds exactly this joystick.
std::string Text(const GUID& g) {
  Guid guid;
  guid.Data1 = g.Data1;
  guid.Data2 = g.Data2;
  guid.Data3 = g.Data3;
  std::memcpy(guid.Data4, g.Data4, sizeof guid.Data4);
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// `context` is the vector handed to EnumDevices, which runs this callback before it returns, so
// the caller's local vector is still alive here. Continuing after each device is what makes the
// list complete.
BOOL CALLBACK Listed(LPCDIDEVICEINSTANCEA instance, LPVOID context) {
  static_cast<std::vector<ListedController>*>(context)->push_back(
      {instance->tszInstanceName, Text(instance->guidInstance), Text(instance->guidProduct)});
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
