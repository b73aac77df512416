// What the settings readers ask of a value's text: the text without the blanks around it (a NUL in
// a line can end a value at a blank the store would have taken off the line's end), and whether
// it holds a control character (no name or file name does).
#pragma once

#include <algorithm>
#include <string>

namespace zevra {

inline std::string WithoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

inline bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace zevra
