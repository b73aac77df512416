// HidHide's lists travel as UTF-16 (little-endian) multi-strings: every entry ends with a NUL,
// and one more NUL ends the list. An empty list is that one NUL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zevra {

// The entries of a multi-string of `size` bytes. False, with `entries` empty, for an odd size, a
// list without its final NUL, or an empty entry before the end; an empty list may also come as
// two NULs.
bool ParseMultiString(const uint8_t* bytes, size_t size, std::vector<std::u16string>& entries);

// The multi-string of these entries; false, with `bytes` empty, when an entry is empty or holds
// a NUL.
bool EncodeMultiString(const std::vector<std::u16string>& entries, std::vector<uint8_t>& bytes);

}  // namespace zevra
