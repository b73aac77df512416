#include "hidhide/MultiString.h"

namespace zevra {

bool ParseMultiString(const uint8_t* bytes, size_t size, std::vector<std::u16string>& entries) {
  entries.clear();
  if (bytes == nullptr || size < 2 || size % 2 != 0) return false;
  const size_t count = size / 2;
  const auto at = [bytes](size_t i) {
    return static_cast<char16_t>(bytes[2 * i] | (static_cast<unsigned>(bytes[2 * i + 1]) << 8));
  };
  if (at(count - 1) != u'\0') return false;
  if (count == 2 && at(0) == u'\0') return true;  // two NULs: empty, as some writers send it
  std::u16string entry;
  for (size_t i = 0; i + 1 < count; ++i) {
    const char16_t c = at(i);
    if (c != u'\0') {
      entry.push_back(c);
      continue;
    }
    if (entry.empty()) {  // an empty entry ends a list only at its end
      entries.clear();
      return false;
    }
    entries.push_back(entry);
    entry.clear();
  }
  if (!entry.empty()) {  // the last entry lacks its own NUL: the final one is missing
    entries.clear();
    return false;
  }
  return true;
}

bool EncodeMultiString(const std::vector<std::u16string>& entries, std::vector<uint8_t>& bytes) {
  bytes.clear();
  const auto put = [&bytes](char16_t c) {
    bytes.push_back(static_cast<uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  };
  for (const std::u16string& entry : entries) {
    if (entry.empty() || entry.find(u'\0') != std::u16string::npos) {
      bytes.clear();
      return false;
    }
    for (const char16_t c : entry) put(c);
    put(u'\0');
  }
  put(u'\0');
  return true;
}

}  // namespace zevra
