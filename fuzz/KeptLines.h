// What a save into a file must keep of it: every line that is not blank and that the writer does
// not own (other programs' sections, comments, keys it does not know, lines past its limits), each
// under the section it stood in.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "FuzzCheck.h"
#include "platform/portable/IniDocument.h"

namespace zevra {

using LineCounts = std::map<std::pair<std::string, std::string>, int>;

// The lines of the document not owned, counted by their section (without case) and their text.
template <typename Owns>
LineCounts KeptLines(const IniDocument& document, Owns owns) {
  LineCounts counts;
  std::string section;
  bool inSection = false;
  for (const IniLine& line : document.Lines()) {
    if (line.kind == IniLine::Kind::Section) {
      section.clear();
      for (const char c : line.name) {
        section += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      }
      inSection = true;
      continue;
    }
    if (line.Blank()) continue;
    if (inSection && line.kind == IniLine::Kind::Key && owns(section, line.name)) continue;
    ++counts[{section, line.text}];
  }
  return counts;
}

// Every line counted in `before` is in `after` as often.
inline void CheckKept(const LineCounts& before, const LineCounts& after) {
  for (const auto& [line, count] : before) {
    const auto at = after.find(line);
    FUZZ_CHECK(at != after.end() && at->second >= count);
  }
}

}  // namespace zevra
