// The joysticks DirectInput lists as attached, with the instance GUIDs in the settings file's text
// form: a script can write a settings file that binds one, and a test can wait until a plug or an
// unplug has reached DirectInput.
#pragma once

#include <string>
#include <vector>

namespace zevra::simulator {

struct ListedController {
  std::string name;
  std::string guid;     // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
  std::string product;  // the product GUID in the same form
};

// In DirectInput's listing order; empty when DirectInput cannot be created.
std::vector<ListedController> ListAttachedControllers();

// How many of them carry this name.
size_t CountAttached(const std::string& name);

}  // namespace zevra::simulator
