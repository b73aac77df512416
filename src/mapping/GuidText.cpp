/*
 * Converts GUIDs to and from their braced text; ParseGuidText checks the whole shape first and
 * then leaves the digits to the more lenient TextToGuid.
 */
#include "mapping/GuidText.h"

#include <cctype>
#include <cstdio>

namespace zevra {

void GuidToText(const Guid& guid, char (&text)[kGuidTextSize]) {
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(guid.Data1), static_cast<unsigned>(guid.Data2),
                static_cast<unsigned>(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2],
                guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
}

Guid TextToGuid(const char* text) {
  unsigned long data1 = 0;
  unsigned short data2 = 0;
  unsigned short data3 = 0;
  // The hX conversion stores an unsigned short, so the bytes go through this wider array; scanning
  // straight into Data4 would write past each byte.
  unsigned short bytes[8] = {};
  // NOLINTNEXTLINE(cert-err34-c): scanf's partial reading is the defined behaviour here
  std::sscanf(text, "{%08lX-%04hX-%04hX-%02hX%02hX-%02hX%02hX%02hX%02hX%02hX%02hX}", &data1, &data2,
              &data3, &bytes[0], &bytes[1], &bytes[2], &bytes[3], &bytes[4], &bytes[5], &bytes[6],
              &bytes[7]);
  Guid guid;
  guid.Data1 = static_cast<uint32_t>(data1);
  guid.Data2 = data2;
  guid.Data3 = data3;
  for (int i = 0; i < 8; ++i) guid.Data4[i] = static_cast<uint8_t>(bytes[i]);
  return guid;
}

bool ParseGuidText(const char* text, Guid& guid) {
  static constexpr char kShape[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  // The bound leaves out kShape's own zero, so 38 positions are compared and whatever follows the
  // closing brace is ignored. On a mismatch guid stays untouched.
  for (size_t i = 0; i + 1 < sizeof kShape; ++i) {
    const char c = text[i];  // a shorter text ends at its zero, which matches no position
    const bool fits =
        kShape[i] == 'X' ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : c == kShape[i];
    if (!fits) return false;
  }
  guid = TextToGuid(text);
  return true;
}

}  // namespace zevra
