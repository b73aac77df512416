// The instance GUID under which DirectInput lists an attached joystick, in the settings file's
// text form, so a script can write a settings file that binds it.
#pragma once

#include <string>

namespace zevra::simulator {

// The first attached joystick listed with this name; empty when there is none.
std::string ControllerGuidText(const std::string& name);

}  // namespace zevra::simulator
