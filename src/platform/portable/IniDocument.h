// A settings file as a document: read once, every line kept in order (section headers, keys,
// comments, other programs' sections, lines nobody understands), answering which sections and
// keys it holds, and changed key by key or section by section, so that what a writer does not set
// or remove is written back byte for byte. It keeps the encoding it was read in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/portable/IniEncoding.h"

namespace zevra {

struct IniLine {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  std::string text;    // the line as it stands, without its line ending
  std::string ending;  // "\r\n", "\n" or "" (the last line without one)
  std::string name;    // the section's or the key's name, trimmed
  std::string value;   // a key's value, trimmed, one pair of enclosing quotes removed

  // True for a line of blanks alone.
  bool Blank() const;
};

class IniDocument {
 public:
  IniDocument() = default;
  // Text already decoded (UTF-8 or a code page's bytes), to be written back in `encoding`.
  explicit IniDocument(const std::string& text, IniEncoding encoding = IniEncoding::Plain);
  // A file's bytes in any of the encodings a settings file is saved in.
  static IniDocument FromBytes(const std::string& bytes);

  // The section names, in file order (a name may come twice, or be empty).
  std::vector<std::string> Sections() const;
  bool HasSection(const std::string& section) const;
  // The value of the first such key in the first such section, up to a NUL in it as the profile
  // functions read it; nothing when there is no such key.
  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  // The key lines of the first such section, in order.
  std::vector<const IniLine*> KeysOf(const std::string& section) const;

  // Sets a key's value where it stands, or adds it after the last line of its section that is not
  // blank, or adds the section at the end. A value that the reader would not give back whole (one
  // with blanks at either end, a ';', or enclosing quotes of its own) is written in quotes; a line
  // break in it is written as '?', so that it cannot start a line of its own.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Removes every such section (a hand-edited file may hold one twice): each header and every
  // line up to the next section. A section written anew after this is the only one of its name.
  void RemoveSection(const std::string& section);
  // The lines of every such section, headers aside, that are not blank; for a writer that lays a
  // section out anew and keeps what it does not own.
  std::vector<IniLine> LinesOf(const std::string& section) const;
  // Adds lines at the end of the section (made at the end of the text when missing).
  void AddLines(const std::string& section, const std::vector<IniLine>& lines);

  // Every line, in order.
  const std::vector<IniLine>& Lines() const { return lines_; }
  // The text as it stands, and its bytes in the encoding read.
  std::string Text() const;
  std::string Bytes() const;
  IniEncoding Encoding() const { return encoding_; }

 private:
  // Index of the first line of the section's header, or -1.
  long FindSection(const std::string& section) const;
  // One past the section's last line.
  size_t SectionEnd(size_t header) const;
  // The index a line added to the section goes to (after its last line that is not blank), the
  // section made when missing.
  size_t AddPoint(const std::string& section);
  std::string NewLineEnding() const;

  std::vector<IniLine> lines_;
  IniEncoding encoding_ = IniEncoding::Plain;
};

bool EqualNoCase(const std::string& a, const std::string& b);

// The integer reading of the profile functions: blanks, a sign, then decimal digits, or
// hexadecimal ones after "0x"; wraps around in 32 bits; 0 when no digit follows.
int32_t ProfileInt(const std::string& text);

}  // namespace zevra
