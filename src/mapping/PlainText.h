// What the settings readers ask of a value's text: the text without the blanks around it (a NUL in
// a line can end a value at a blank the store would have taken off the line's end), and whether
// it holds a control character (no name or file name does); and the text they say of a line.
#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

namespace zevra {

inline std::string WithoutBlanksAround(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A printf format's text, whatever its length: what a reader says of a line names the line whole.
template <typename... Values>
std::string FormattedText(const char* format, Values... values) {
  const int length = std::snprintf(nullptr, 0, format, values...);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), format, values...);
  text.resize(static_cast<size_t>(length));
  return text;
}

inline bool HasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace zevra
