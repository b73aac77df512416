/*
 * Converts a settings file between its bytes on disk and 8-bit text. DecodeIni picks the encoding
 * by the leading mark, strips the mark and turns UTF-16 into UTF-8; EncodeIni takes that same
 * encoding back and puts the mark on again. Plain bytes pass through both ways untouched, so
 * characters of a code page survive without being interpreted.
 */
#include "platform/portable/IniEncoding.h"

#include <cstdint>

namespace zevra {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool StartsWith(const std::string& bytes, const char* mark, size_t size) {
  return bytes.size() >= size && bytes.compare(0, size, mark, size) == 0;
}

// Packs six bits into each trailing byte and the rest into the lead byte: U+00E9 gives 0xC0 | 3
// and 0x80 | 0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string DecodeUtf16(const std::string& bytes, bool bigEndian) {
  std::string out;
  // The two mark bytes must be there, since a shorter input would wrap the subtraction. The
  // division drops an odd last byte: seven bytes give two units.
  const size_t units = (bytes.size() - 2) / 2;
  const auto unit = [&](size_t i) {
    const auto first = static_cast<uint8_t>(bytes[2 + 2 * i]);
    const auto second = static_cast<uint8_t>(bytes[3 + 2 * i]);
    return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  for (size_t i = 0; i < units; ++i) {
    const char16_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units && unit(i + 1) >= 0xDC00 &&
        unit(i + 1) <= 0xDFFF) {
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200, which is
      // U+1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) +
                          (static_cast<char32_t>(unit(i + 1)) - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, c);
    }
  }
  return out;
}

// The next code point of UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& at) {
  const auto lead = static_cast<uint8_t>(text[at++]);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 && lead < 0xF8 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + static_cast<size_t>(extra) > text.size()) return kReplacement;
  // The mask leaves the payload of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three further
  // bytes.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<uint8_t>(text[at]);
    // The offending byte is not consumed, so the next call reads it as a lead byte and an ASCII
    // character after a broken sequence is kept.
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (next & 0x3F);
    ++at;
  }
  return c > 0x10FFFF ? kReplacement : c;
}

void AppendUnit(std::string& out, char16_t unit, bool bigEndian) {
  const auto high = static_cast<char>(unit >> 8);
  const auto low = static_cast<char>(unit & 0xFF);
  out += bigEndian ? high : low;
  out += bigEndian ? low : high;
}

std::string EncodeUtf16(const std::string& text, bool bigEndian) {
  std::string out = bigEndian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  for (size_t at = 0; at < text.size();) {
    const char32_t c = NextCodePoint(text, at);
    if (c >= 0x10000) {
      // U+1F600 less 0x10000 is 0xF600; its upper ten bits are 0x3D and its lower ten 0x200,
      // giving D83D DE00.
      AppendUnit(out, static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)), bigEndian);
      AppendUnit(out, static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)), bigEndian);
    } else {
      AppendUnit(out, static_cast<char16_t>(c), bigEndian);
    }
  }
  return out;
}

}  // namespace

DecodedIni DecodeIni(const std::string& bytes) {
  if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) return {IniEncoding::Utf8Bom, bytes.substr(3)};
  if (StartsWith(bytes, "\xFF\xFE", 2)) return {IniEncoding::Utf16Le, DecodeUtf16(bytes, false)};
  if (StartsWith(bytes, "\xFE\xFF", 2)) return {IniEncoding::Utf16Be, DecodeUtf16(bytes, true)};
  return {IniEncoding::Plain, bytes};
}

std::string EncodeIni(IniEncoding encoding, const std::string& text) {
  switch (encoding) {
    case IniEncoding::Utf8Bom:
      return "\xEF\xBB\xBF" + text;
    case IniEncoding::Utf16Le:
      return EncodeUtf16(text, false);
    case IniEncoding::Utf16Be:
      return EncodeUtf16(text, true);
    case IniEncoding::Plain:
      break;
  }
  return text;
}

}  // namespace zevra
