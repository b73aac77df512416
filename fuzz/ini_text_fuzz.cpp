// A settings file's bytes, in any encoding, through the INI document: the text decodes, parses
// into lines that give back the very text, encodes into the same encoding and decodes again to
// the same text, and a value of any bytes set in it is found whole, also after the text is parsed
// again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/portable/IniDocument.h"
#include "platform/portable/IniEncoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zevra;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const DecodedIni decoded = DecodeIni(bytes);

  const DecodedIni again = DecodeIni(EncodeIni(decoded.encoding, decoded.text));
  FUZZ_CHECK(again.encoding == decoded.encoding);
  FUZZ_CHECK(again.text == decoded.text);

  IniDocument text(decoded.text, decoded.encoding);
  FUZZ_CHECK(text.Text() == decoded.text);
  FUZZ_CHECK(IniDocument::FromBytes(bytes).Text() == decoded.text);
  for (const std::string& section : text.Sections()) {
    FUZZ_CHECK(text.HasSection(section));
    (void)text.Get(section, "Axis1JoyGUID");
  }

  // A value is read back whole, blanks, quotes and semicolons and all; a line break in it cannot
  // start a line of its own.
  const std::string value = bytes.substr(0, bytes.size() < 40 ? bytes.size() : 40);
  std::string expected = value.c_str();
  for (char& c : expected) {
    if (c == '\r' || c == '\n') c = '?';
  }
  text.Set("ZevraMix Fuzz", "Key", value);
  FUZZ_CHECK(text.Get("ZevraMix Fuzz", "Key") == expected);
  const IniDocument reread(text.Text());
  FUZZ_CHECK(reread.Get("ZevraMix Fuzz", "Key") == expected);
  // UTF-16 holds only what decodes: the value's bytes come back as they are in 8-bit files.
  if (decoded.encoding == IniEncoding::Plain || decoded.encoding == IniEncoding::Utf8Bom) {
    FUZZ_CHECK(IniDocument::FromBytes(text.Bytes()).Get("ZevraMix Fuzz", "Key") == expected);
  }
  text.RemoveSection("ZevraMix Fuzz");
  FUZZ_CHECK(!text.HasSection("ZevraMix Fuzz"));
  return 0;
}
