// A settings file's bytes, in any encoding, through the INI reader: the text decodes, parses
// into lines that give back the very text, encodes into the same encoding and decodes again to
// the same text, and a key set in it is found, also after the text is parsed again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/portable/IniEncoding.h"
#include "platform/portable/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zevra;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DecodedIni decoded = DecodeIni(bytes);

  const DecodedIni again = DecodeIni(EncodeIni(decoded.encoding, decoded.text));
  FUZZ_CHECK(again.encoding == decoded.encoding);
  FUZZ_CHECK(again.text == decoded.text);

  IniText text(decoded.text);
  FUZZ_CHECK(text.Content() == decoded.text);
  for (const std::string& section : text.Sections()) {
    std::string value;
    (void)text.Find(section, "Axis1JoyGUID", value);
  }

  text.Set("ZevraMix Fuzz", "Key", "value");
  std::string value;
  FUZZ_CHECK(text.Find("ZevraMix Fuzz", "Key", value) && value == "value");
  const IniText reread(text.Content());
  FUZZ_CHECK(reread.Find("ZevraMix Fuzz", "Key", value) && value == "value");
  text.RemoveSection("ZevraMix Fuzz");
  return 0;
}
