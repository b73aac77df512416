/*
 * Holds the fixed table of sendable keys and looks entries up by name or by virtual key. Both
 * lookups walk the one table that KeyNames builds, and return pointers into it rather than copies.
 * A name goes through a short list of other spellings first, while a virtual key falls back to an
 * entry with the other extended flag when no exact one exists.
 */
#include "mapping/KeyNames.h"

#include <utility>

#include "platform/portable/IniDocument.h"

namespace zevra {

// Each entry gives the name, then virtual key, scan code and extended flag, then whether the key
// is a modifier. The vector is built on the first call and never changed, so pointers to its
// entries stay valid while the program runs. The scan code alone does not tell keys apart: Up and
// Num8 share 0x48, and only the extended flag separates them. The order matters beyond display,
// because FindKeyCode prefers the earlier of two inexact matches.
const std::vector<KeyName>& KeyNames() {
  // Scan codes of set 1, as a US keyboard gives them; the E0 keys with the extended flag.
  static const std::vector<KeyName> names{
      {"A", {0x41, 0x1E, false}, false},
      {"B", {0x42, 0x30, false}, false},
      {"C", {0x43, 0x2E, false}, false},
      {"D", {0x44, 0x20, false}, false},
      {"E", {0x45, 0x12, false}, false},
      {"F", {0x46, 0x21, false}, false},
      {"G", {0x47, 0x22, false}, false},
      {"H", {0x48, 0x23, false}, false},
      {"I", {0x49, 0x17, false}, false},
      {"J", {0x4A, 0x24, false}, false},
      {"K", {0x4B, 0x25, false}, false},
      {"L", {0x4C, 0x26, false}, false},
      {"M", {0x4D, 0x32, false}, false},
      {"N", {0x4E, 0x31, false}, false},
      {"O", {0x4F, 0x18, false}, false},
      {"P", {0x50, 0x19, false}, false},
      {"Q", {0x51, 0x10, false}, false},
      {"R", {0x52, 0x13, false}, false},
      {"S", {0x53, 0x1F, false}, false},
      {"T", {0x54, 0x14, false}, false},
      {"U", {0x55, 0x16, false}, false},
      {"V", {0x56, 0x2F, false}, false},
      {"W", {0x57, 0x11, false}, false},
      {"X", {0x58, 0x2D, false}, false},
      {"Y", {0x59, 0x15, false}, false},
      {"Z", {0x5A, 0x2C, false}, false},
      {"0", {0x30, 0x0B, false}, false},
      {"1", {0x31, 0x02, false}, false},
      {"2", {0x32, 0x03, false}, false},
      {"3", {0x33, 0x04, false}, false},
      {"4", {0x34, 0x05, false}, false},
      {"5", {0x35, 0x06, false}, false},
      {"6", {0x36, 0x07, false}, false},
      {"7", {0x37, 0x08, false}, false},
      {"8", {0x38, 0x09, false}, false},
      {"9", {0x39, 0x0A, false}, false},
      {"F1", {0x70, 0x3B, false}, false},
      {"F2", {0x71, 0x3C, false}, false},
      {"F3", {0x72, 0x3D, false}, false},
      {"F4", {0x73, 0x3E, false}, false},
      {"F5", {0x74, 0x3F, false}, false},
      {"F6", {0x75, 0x40, false}, false},
      {"F7", {0x76, 0x41, false}, false},
      {"F8", {0x77, 0x42, false}, false},
      {"F9", {0x78, 0x43, false}, false},
      {"F10", {0x79, 0x44, false}, false},
      {"F11", {0x7A, 0x57, false}, false},
      {"F12", {0x7B, 0x58, false}, false},
      {"F13", {0x7C, 0x64, false}, false},
      {"F14", {0x7D, 0x65, false}, false},
      {"F15", {0x7E, 0x66, false}, false},
      {"F16", {0x7F, 0x67, false}, false},
      {"F17", {0x80, 0x68, false}, false},
      {"F18", {0x81, 0x69, false}, false},
      {"F19", {0x82, 0x6A, false}, false},
      {"F20", {0x83, 0x6B, false}, false},
      {"F21", {0x84, 0x6C, false}, false},
      {"F22", {0x85, 0x6D, false}, false},
      {"F23", {0x86, 0x6E, false}, false},
      {"F24", {0x87, 0x76, false}, false},
      {"Up", {0x26, 0x48, true}, false},
      {"Down", {0x28, 0x50, true}, false},
      {"Left", {0x25, 0x4B, true}, false},
      {"Right", {0x27, 0x4D, true}, false},
      {"Space", {0x20, 0x39, false}, false},
      {"Enter", {0x0D, 0x1C, false}, false},
      {"Esc", {0x1B, 0x01, false}, false},
      {"Tab", {0x09, 0x0F, false}, false},
      {"Backspace", {0x08, 0x0E, false}, false},
      {"Insert", {0x2D, 0x52, true}, false},
      {"Delete", {0x2E, 0x53, true}, false},
      {"Home", {0x24, 0x47, true}, false},
      {"End", {0x23, 0x4F, true}, false},
      {"PageUp", {0x21, 0x49, true}, false},
      {"PageDown", {0x22, 0x51, true}, false},
      {"Num0", {0x60, 0x52, false}, false},
      {"Num1", {0x61, 0x4F, false}, false},
      {"Num2", {0x62, 0x50, false}, false},
      {"Num3", {0x63, 0x51, false}, false},
      {"Num4", {0x64, 0x4B, false}, false},
      {"Num5", {0x65, 0x4C, false}, false},
      {"Num6", {0x66, 0x4D, false}, false},
      {"Num7", {0x67, 0x47, false}, false},
      {"Num8", {0x68, 0x48, false}, false},
      {"Num9", {0x69, 0x49, false}, false},
      {"Num+", {0x6B, 0x4E, false}, false},
      {"Num-", {0x6D, 0x4A, false}, false},
      {"Num*", {0x6A, 0x37, false}, false},
      {"Num/", {0x6F, 0x35, true}, false},
      {"NumEnter", {0x0D, 0x1C, true}, false},
      {"NumDel", {0x6E, 0x53, false}, false},
      {"Ctrl", {0xA2, 0x1D, false}, true},
      {"Shift", {0xA0, 0x2A, false}, true},
      {"Alt", {0xA4, 0x38, false}, true},
      {"Win", {0x5B, 0x5B, true}, true},
      {"RCtrl", {0xA3, 0x1D, true}, true},
      {"RShift", {0xA1, 0x36, false}, true},
      {"RAlt", {0xA5, 0x38, true}, true},
      {"RWin", {0x5C, 0x5C, true}, true},
      {"Minus", {0xBD, 0x0C, false}, false},
      {"Equals", {0xBB, 0x0D, false}, false},
      {"LeftBracket", {0xDB, 0x1A, false}, false},
      {"RightBracket", {0xDD, 0x1B, false}, false},
      {"Backslash", {0xDC, 0x2B, false}, false},
      {"Semicolon", {0xBA, 0x27, false}, false},
      {"Quote", {0xDE, 0x28, false}, false},
      {"Backquote", {0xC0, 0x29, false}, false},
      {"Comma", {0xBC, 0x33, false}, false},
      {"Period", {0xBE, 0x34, false}, false},
      {"Slash", {0xBF, 0x35, false}, false},
      {"PrintScreen", {0x2C, 0x37, true}, false},
      {"Pause", {0x13, 0x45, false}, false},
      {"ScrollLock", {0x91, 0x46, false}, false},
      {"CapsLock", {0x14, 0x3A, false}, false},
      {"NumLock", {0x90, 0x45, true}, false},
      {"Apps", {0x5D, 0x5D, true}, false},
  };
  return names;
}

// Works in two steps: another spelling is turned into the table's own name, then the table is
// searched for that name. "pgup" becomes "PageUp" and finds virtual key 0x21. Names without a side
// mean the left key, so "Control" and "LCtrl" both lead to "Ctrl", which is 0xA2.
const KeyName* FindKeyName(const std::string& name) {
  static const std::pair<const char*, const char*> kOtherSpellings[] = {
      {"Escape", "Esc"},  {"Return", "Enter"},  {"Del", "Delete"},   {"Ins", "Insert"},
      {"PgUp", "PageUp"}, {"PgDn", "PageDown"}, {"LCtrl", "Ctrl"},   {"LShift", "Shift"},
      {"LAlt", "Alt"},    {"LWin", "Win"},      {"Control", "Ctrl"}, {"Menu", "Apps"},
  };
  std::string wanted = name;
  // The comparison uses name and not wanted, so spellings do not chain: the second string of a
  // pair has to be a name in the table itself, or the search below finds nothing.
  for (const auto& [other, name_] : kOtherSpellings) {
    if (EqualNoCase(name, other)) wanted = name_;
  }
  for (const KeyName& key : KeyNames()) {
    if (EqualNoCase(wanted, key.name)) return &key;
  }
  return nullptr;
}

// An exact match on key and flag wins wherever it stands in the table. For 0x0D with the extended
// flag, Enter is met first and only remembered, then NumEnter matches fully and is returned.
// Modifiers are listed under their left and right virtual keys, so the side-neutral 0x10, 0x11 and
// 0x12 give null.
const KeyName* FindKeyCode(uint8_t vk, bool extended) {
  const KeyName* found = nullptr;
  for (const KeyName& key : KeyNames()) {
    if (key.code.vk != vk) continue;
    if (key.code.extended == extended) return &key;
    // Only the first inexact entry is kept, for callers whose flag differs from the table's: 0x26
    // without the extended flag still yields Up, whose entry has it set.
    if (found == nullptr) found = &key;
  }
  return found;
}

}  // namespace zevra
