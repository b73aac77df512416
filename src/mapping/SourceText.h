// The text of a button's source beyond a plain button, as the settings file's "ZevraMix Sources"
// section holds it: "hat 1 up" (hat 1 to 4; up, right, down or left).
#pragma once

#include <cstddef>
#include <cstdint>

namespace zevra {

inline constexpr size_t kSourceTextSize = 32;

// The button choice (a hat direction, HatChoice) the text names; false, with choice untouched,
// when the text is not one such source. Words are separated by spaces or tabs, in any case.
bool ParseButtonSourceText(const char* text, int32_t& choice);

// The text of a hat direction's choice; false (and empty text) for a choice that is none.
bool FormatButtonSourceText(int32_t choice, char* text, size_t size);

}  // namespace zevra
