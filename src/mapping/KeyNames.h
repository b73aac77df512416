// Every key a key row can send, by the name the settings file and the window give it: its virtual
// key, its scan code (set 1) and whether it is an E0 (extended) key, and whether it is a modifier
// that may come before another key in a chord ("Ctrl+Shift+F1").
#pragma once

#include <string>
#include <vector>

#include "platform/KeyboardMousePort.h"

namespace zevra {

struct KeyName {
  const char* name = "";
  KeyCode code;
  bool modifier = false;
};

// The table in the order a list offers the keys; each key once (Enter and NumEnter share their
// virtual key and differ by the extended flag).
const std::vector<KeyName>& KeyNames();
// The entry of a name, compared without regard to case, or null. A few other spellings are read
// too ("Escape", "Return", "PgUp", "LCtrl").
const KeyName* FindKeyName(const std::string& name);
// The entry of a virtual key with its extended flag, or null.
const KeyName* FindKeyCode(uint8_t vk, bool extended);

}  // namespace zevra
