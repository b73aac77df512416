// INI text as lines: section headers, keys with values, and everything else kept as it stands.
#pragma once

#include <string>
#include <vector>

namespace zevra {

struct IniLine {
  enum class Kind { Other, Section, Key };
  Kind kind = Kind::Other;
  std::string text;    // the line as it stands, without its line ending
  std::string ending;  // "\r\n", "\n" or "" (the last line without one)
  std::string name;    // the section's or the key's name, trimmed
  std::string value;   // a key's value, trimmed, one pair of enclosing quotes removed
};

class IniText {
 public:
  explicit IniText(const std::string& content);

  // The section names, in file order.
  std::vector<std::string> Sections() const;
  // The value of the first such key in the first such section; false when there is none.
  bool Find(const std::string& section, const std::string& key, std::string& value) const;
  // Sets a key's value where it stands, or adds it at the end of its section, or adds the
  // section at the end of the text.
  void Set(const std::string& section, const std::string& key, const std::string& value);
  // Removes every such section (a hand-edited file may hold one twice): each header and every
  // line up to the next section. A section written anew after this is the only one of its name.
  void RemoveSection(const std::string& section);
  std::string Content() const;

 private:
  // Index of the first line of the section's header, or -1.
  long FindSection(const std::string& section) const;
  // One past the section's last line.
  size_t SectionEnd(size_t header) const;
  std::string NewLineEnding() const;

  std::vector<IniLine> lines_;
};

bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace zevra
