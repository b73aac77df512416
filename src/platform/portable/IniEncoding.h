// The encodings a settings file may be saved in (plain 8-bit text, UTF-8 with a byte order mark,
// UTF-16 with one, either byte order), read into 8-bit text and written back as they came, so a
// file keeps its encoding and everything in it that the program does not change.
#pragma once

#include <string>

namespace zevra {

enum class IniEncoding { Plain, Utf8Bom, Utf16Le, Utf16Be };

struct DecodedIni {
  IniEncoding encoding = IniEncoding::Plain;
  std::string text;  // plain files as they are; the others as UTF-8 without the byte order mark
};

// Reads the bytes of a file by its byte order mark. UTF-16 that does not decode (a lone
// surrogate) reads as U+FFFD; an odd last byte is dropped.
DecodedIni DecodeIni(const std::string& bytes);

// The bytes of text in an encoding, with its byte order mark.
std::string EncodeIni(IniEncoding encoding, const std::string& text);

}  // namespace zevra
