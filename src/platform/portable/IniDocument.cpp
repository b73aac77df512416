/*
 * Holds a settings file as a list of lines, each with its raw text and its own ending, so that
 * lines nobody changes are written back as they were read. The constructor splits the text and
 * ParseLine sorts each line into section, key or neither. Lookups go through FindSection and
 * SectionEnd, which work on positions in that list; Set and AddLines get their place from
 * AddPoint. Names compare without regard to ASCII case.
 */
#include "platform/portable/IniDocument.h"

#include <cstddef>
#include <utility>

namespace zevra {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::string Trim(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool Quoted(const std::string& value) {
  const size_t length = value.size();
  return length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0];
}

// Keeps the text untouched and reads the parts from a trimmed copy: ' Key = "a b" ' gives the name
// Key and the value a b. A semicolon starts a comment only at the front of a line, so a=1;2 has
// the value 1;2. Lines that are neither section nor key keep the default kind.
IniLine ParseLine(std::string text, std::string ending) {
  IniLine line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string trimmed = Trim(line.text);
  if (!trimmed.empty() && trimmed[0] == '[') {
    const size_t close = trimmed.find(']');
    line.kind = IniLine::Kind::Section;
    // A header without its bracket takes the rest of the line as its name; text after the bracket
    // is ignored.
    line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  if (trimmed.empty() || trimmed[0] == ';') return line;
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return line;
  line.kind = IniLine::Kind::Key;
  line.name = Trim(trimmed.substr(0, equals));
  line.value = Trim(trimmed.substr(equals + 1));
  if (Quoted(line.value)) line.value = line.value.substr(1, line.value.size() - 2);
  return line;
}

// The value as a line holds it, so that ParseLine gives back the very value.
std::string ValueText(const std::string& value) {
  std::string text = value;
  for (char& c : text) {
    // A line break inside a value would split the line in two at the next read.
    if (c == '\r' || c == '\n') c = '?';
  }
  const bool blankEnd = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
  // ParseLine trims blanks and takes off one pair of quotes, so a value with blanks at an end, or
  // with quotes of its own, needs an outer pair: 'a' is written as "'a'" and read back as 'a'.
  if (blankEnd || text.find(';') != std::string::npos || Quoted(text)) return '"' + text + '"';
  return text;
}

// The ending a line is given: a line whose text ends in CR keeps it only before CR LF, which a
// read takes whole as the ending.
std::string EndingFor(const std::string& text, const std::string& ending) {
  return !text.empty() && text.back() == '\r' ? "\r\n" : ending;
}

}  // namespace

bool IniLine::Blank() const {
  return Trim(text).empty();
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Reads leading digits and stops at the first other character: 12abc gives 12, 0x1F gives 1 * 16 +
// 15 = 31, and text without digits gives 0. Too large a number wraps at 32 bits rather than
// failing, so 4294967295 gives -1.
int32_t ProfileInt(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  uint32_t base = 10;
  if (at + 1 < text.size() && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  uint32_t value = 0;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<uint32_t>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<uint32_t>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<uint32_t>(c - 'A' + 10);
    } else {
      break;
    }
    value = value * base + digit;
  }
  return static_cast<int32_t>(negative ? 0U - value : value);
}

IniDocument::IniDocument(const std::string& text, IniEncoding encoding) : encoding_(encoding) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t newline = text.find('\n', start);
    if (newline == std::string::npos) {
      lines_.push_back(ParseLine(text.substr(start), ""));
      break;
    }
    // The first test keeps newline - 1 from going below zero when the text begins with a line
    // break.
    const bool crlf = newline > start && text[newline - 1] == '\r';
    const size_t end = crlf ? newline - 1 : newline;
    lines_.push_back(ParseLine(text.substr(start, end - start), crlf ? "\r\n" : "\n"));
    start = newline + 1;
  }
}

IniDocument IniDocument::FromBytes(const std::string& bytes) {
  const DecodedIni decoded = DecodeIni(bytes);
  return IniDocument(decoded.text, decoded.encoding);
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const IniLine& line : lines_) {
    if (line.kind == IniLine::Kind::Section) names.push_back(line.name);
  }
  return names;
}

bool IniDocument::HasSection(const std::string& section) const {
  return FindSection(section) >= 0;
}

// The first section of that name, or -1. Where a name occurs twice, Get and Set therefore see only
// the first, while LinesOf and RemoveSection take in both.
long IniDocument::FindSection(const std::string& section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == IniLine::Kind::Section && EqualNoCase(lines_[i].name, section)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

size_t IniDocument::SectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != IniLine::Kind::Section) ++end;
  return end;
}

// The pointers lead into lines_, so they hold only until a line is added or removed.
std::vector<const IniLine*> IniDocument::KeysOf(const std::string& section) const {
  std::vector<const IniLine*> keys;
  const long header = FindSection(section);
  if (header < 0) return keys;
  const size_t end = SectionEnd(static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    if (lines_[i].kind == IniLine::Kind::Key) keys.push_back(&lines_[i]);
  }
  return keys;
}

std::optional<std::string> IniDocument::Get(const std::string& section,
                                            const std::string& key) const {
  for (const IniLine* line : KeysOf(section)) {
    // Going through c_str cuts the value at its first zero byte. Of two keys with one name the
    // first counts.
    if (EqualNoCase(line->name, key)) return std::string(line->value.c_str());
  }
  return std::nullopt;
}

// New lines follow the first ending found in the file, and CR LF when there is none.
std::string IniDocument::NewLineEnding() const {
  for (const IniLine& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\r\n";
}

// Returns the position at which a new line of the section goes, adding the header at the end when
// the section is missing. For the lines [A], x=1, a blank and [B], section A gives 2, right after
// x=1. The line before that position is given an ending if it had none, or the new line would run
// on from it.
size_t IniDocument::AddPoint(const std::string& section) {
  const std::string ending = NewLineEnding();
  long header = FindSection(section);
  if (header < 0) {
    if (!lines_.empty() && lines_.back().ending.empty()) {
      lines_.back().ending = EndingFor(lines_.back().text, ending);
    }
    lines_.push_back(ParseLine("[" + section + "]", ending));
    return lines_.size();
  }
  const size_t end = SectionEnd(static_cast<size_t>(header));
  size_t last = static_cast<size_t>(header);
  for (size_t i = last + 1; i < end; ++i) {
    if (!lines_[i].Blank()) last = i;
  }
  // After the section's last line that is not blank, so blank lines that part it from the next
  // section stay where they are.
  if (lines_[last].ending.empty()) lines_[last].ending = EndingFor(lines_[last].text, ending);
  return last + 1;
}

void IniDocument::Set(const std::string& section, const std::string& key,
                      const std::string& value) {
  const long header = FindSection(section);
  if (header >= 0) {
    const size_t end = SectionEnd(static_cast<size_t>(header));
    for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
      IniLine& line = lines_[i];
      if (line.kind == IniLine::Kind::Key && EqualNoCase(line.name, key)) {
        // The name keeps the file's spelling and the line its ending, but blanks around the equals
        // sign go.
        line = ParseLine(line.name + "=" + ValueText(value), line.ending);
        return;
      }
    }
  }
  const size_t at = AddPoint(section);
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                ParseLine(key + "=" + ValueText(value), NewLineEnding()));
}

void IniDocument::RemoveSection(const std::string& section) {
  // Searches afresh each round, since erasing shifts the positions. Comments and blank lines up to
  // the next header go with the section.
  for (long header = FindSection(section); header >= 0; header = FindSection(section)) {
    const size_t end = SectionEnd(static_cast<size_t>(header));
    lines_.erase(lines_.begin() + header, lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

// Copies the keys and comments of every section with this name, without headers or blank lines.
std::vector<IniLine> IniDocument::LinesOf(const std::string& section) const {
  std::vector<IniLine> lines;
  bool inSection = false;
  for (const IniLine& line : lines_) {
    if (line.kind == IniLine::Kind::Section) {
      inSection = EqualNoCase(line.name, section);
      continue;
    }
    if (inSection && !line.Blank()) lines.push_back(line);
  }
  return lines;
}

// Adds nothing, not even a header, for an empty list. Keys are not matched against those already
// there, so an earlier one of the same name still wins in Get.
void IniDocument::AddLines(const std::string& section, const std::vector<IniLine>& lines) {
  if (lines.empty()) return;
  size_t at = AddPoint(section);
  const std::string ending = NewLineEnding();
  for (IniLine line : lines) {
    line.ending = EndingFor(line.text, ending);
    // Moving the position on after each insert keeps the lines in their given order.
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at++), std::move(line));
  }
}

std::string IniDocument::Text() const {
  std::string text;
  for (const IniLine& line : lines_) text += line.text + line.ending;
  return text;
}

// Uses the encoding the document was made with, so a file read by FromBytes goes back in its own.
std::string IniDocument::Bytes() const {
  return EncodeIni(encoding_, Text());
}

}  // namespace zevra
