/*
 * Holds INI text as a list of parsed lines and edits it in place. The constructor splits the
 * content and ParseLine classifies each line; lookups use the parsed name and value, while Content
 * joins the raw text and endings, so untouched lines come back exactly. Set builds new lines
 * through ParseLine too, which keeps the raw and parsed fields in step. Names are compared without
 * regard to ASCII case, and the first matching section or key wins.
 */
#include "platform/portable/IniText.h"

#include <cstddef>

namespace zevra {
namespace {

// '\r' counts as a blank, so a stray one at the end of a line does not become part of a name or
// value.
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

// Folds A to Z only, whatever the locale; bytes above 0x7F must match exactly.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

IniLine ParseLine(std::string text, std::string ending) {
  IniLine line;
  line.text = std::move(text);
  line.ending = std::move(ending);
  const std::string trimmed = Trim(line.text);
  if (!trimmed.empty() && trimmed[0] == '[') {
    const size_t close = trimmed.find(']');
    line.kind = IniLine::Kind::Section;
    // For "[Main] x" the bracket is at 5, so four characters from index 1 give "Main". Without a
    // closing bracket the rest of the line is the name.
    line.name = Trim(trimmed.substr(1, close == std::string::npos ? std::string::npos : close - 1));
    return line;
  }
  if (trimmed.empty() || trimmed[0] == ';') return line;
  // The first '=' divides the line, so "a=b=c" is key "a" with value "b=c".
  const size_t equals = trimmed.find('=');
  if (equals == std::string::npos) return line;
  line.kind = IniLine::Kind::Key;
  line.name = Trim(trimmed.substr(0, equals));
  line.value = Trim(trimmed.substr(equals + 1));
  const size_t length = line.value.size();
  // The length check keeps a lone quote from matching itself as both ends. Blanks inside the
  // quotes survive, because trimming came before.
  if (length >= 2 && (line.value[0] == '"' || line.value[0] == '\'') &&
      line.value[length - 1] == line.value[0]) {
    line.value = line.value.substr(1, length - 2);
  }
  return line;
}

}  // namespace

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

IniText::IniText(const std::string& content) {
  size_t start = 0;
  while (start < content.size()) {
    const size_t newline = content.find('\n', start);
    if (newline == std::string::npos) {
      lines_.push_back(ParseLine(content.substr(start), ""));
      break;
    }
    // The '\r' goes into the ending, not the text, so files with mixed line endings keep each
    // line's own. The check against start keeps the look back within this line.
    const bool crlf = newline > start && content[newline - 1] == '\r';
    const size_t end = crlf ? newline - 1 : newline;
    lines_.push_back(ParseLine(content.substr(start, end - start), crlf ? "\r\n" : "\n"));
    start = newline + 1;
  }
}

std::vector<std::string> IniText::Sections() const {
  std::vector<std::string> names;
  for (const IniLine& line : lines_) {
    if (line.kind == IniLine::Kind::Section) names.push_back(line.name);
  }
  return names;
}

long IniText::FindSection(const std::string& section) const {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == IniLine::Kind::Section && EqualNoCase(lines_[i].name, section)) {
      return static_cast<long>(i);
    }
  }
  return -1;
}

// Expects a valid header index. The last section runs to the end of the text.
size_t IniText::SectionEnd(size_t header) const {
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != IniLine::Kind::Section) ++end;
  return end;
}

bool IniText::Find(const std::string& section, const std::string& key, std::string& value) const {
  const long header = FindSection(section);
  if (header < 0) return false;
  const size_t end = SectionEnd(static_cast<size_t>(header));
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    if (lines_[i].kind == IniLine::Kind::Key && EqualNoCase(lines_[i].name, key)) {
      value = lines_[i].value;
      return true;
    }
  }
  return false;
}

// Takes the first ending found, so added lines follow the file's style; text without one gets
// "\r\n".
std::string IniText::NewLineEnding() const {
  for (const IniLine& line : lines_) {
    if (!line.ending.empty()) return line.ending;
  }
  return "\r\n";
}

void IniText::Set(const std::string& section, const std::string& key, const std::string& value) {
  const std::string ending = NewLineEnding();
  const long header = FindSection(section);
  if (header < 0) {
    // A last line without an ending would otherwise run together with the new header.
    if (!lines_.empty() && lines_.back().ending.empty()) lines_.back().ending = ending;
    lines_.push_back(ParseLine("[" + section + "]", ending));
    lines_.push_back(ParseLine(key + "=" + value, ending));
    return;
  }
  const size_t end = SectionEnd(static_cast<size_t>(header));
  size_t last = static_cast<size_t>(header);
  for (size_t i = static_cast<size_t>(header) + 1; i < end; ++i) {
    IniLine& line = lines_[i];
    if (line.kind == IniLine::Kind::Key && EqualNoCase(line.name, key)) {
      // The line is rebuilt, so indentation and blanks around '=' are dropped, while the name
      // keeps the file's spelling and the line its ending.
      line = ParseLine(line.name + "=" + value, line.ending);
      return;
    }
    if (!Trim(line.text).empty()) last = i;
  }
  // A new key goes after the section's last line that is not blank, so blank lines that part it
  // from the next section stay where they are.
  if (lines_[last].ending.empty()) lines_[last].ending = ending;
  // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, last is 1 and
  // the new key goes in at 2.
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(last + 1),
                ParseLine(key + "=" + value, ending));
}

void IniText::RemoveSection(const std::string& section) {
  // Erasing shifts the later lines, so each round searches afresh instead of keeping an index.
  for (long header = FindSection(section); header >= 0; header = FindSection(section)) {
    const size_t end = SectionEnd(static_cast<size_t>(header));
    lines_.erase(lines_.begin() + header, lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

std::string IniText::Content() const {
  std::string content;
  for (const IniLine& line : lines_) content += line.text + line.ending;
  return content;
}

}  // namespace zevra
