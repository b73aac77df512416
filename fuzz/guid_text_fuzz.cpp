// GUID text as a settings file holds it: any text reads by the scanf rules without harm; what
// reads as a GUID writes back as text that reads as the same GUID both ways, and that text is
// the input's first 38 characters but for the case of its hex digits.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "mapping/GuidText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zevra;
  const std::string text(reinterpret_cast<const char*>(data), size);  // a NUL ends the C text
  (void)TextToGuid(text.c_str());
  Guid guid{};
  if (!ParseGuidText(text.c_str(), guid)) return 0;
  char written[kGuidTextSize];
  GuidToText(guid, written);
  FUZZ_CHECK(std::strlen(written) == kGuidTextSize - 1);
  Guid reread{};
  FUZZ_CHECK(ParseGuidText(written, reread));
  FUZZ_CHECK(std::memcmp(&reread, &guid, sizeof guid) == 0);
  const Guid scanned = TextToGuid(written);
  FUZZ_CHECK(std::memcmp(&scanned, &guid, sizeof guid) == 0);
  for (size_t i = 0; i + 1 < kGuidTextSize; ++i) {
    FUZZ_CHECK(std::toupper(static_cast<unsigned char>(written[i])) ==
               std::toupper(static_cast<unsigned char>(text[i])));
  }
  return 0;
}
