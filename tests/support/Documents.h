// Settings documents in memory for the format tests: the keys of a section as a list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/portable/IniDocument.h"

namespace zevra::test {

using Keys = std::vector<std::pair<std::string, std::string>>;

// The keys of the first such section, in file order.
inline Keys SectionKeys(const IniDocument& document, const std::string& section) {
  Keys keys;
  for (const IniLine* line : document.KeysOf(section)) keys.emplace_back(line->name, line->value);
  return keys;
}

// Every key of the document as "section/key=value", section by section in file order.
inline std::vector<std::string> KeyLines(const IniDocument& document) {
  std::vector<std::string> lines;
  std::vector<std::string> seen;
  for (const std::string& section : document.Sections()) {
    bool twice = false;
    for (const std::string& before : seen) twice = twice || EqualNoCase(before, section);
    if (twice) continue;
    seen.push_back(section);
    for (const auto& [key, value] : SectionKeys(document, section)) {
      lines.push_back(section + "/" + key + "=" + value);
    }
  }
  return lines;
}

}  // namespace zevra::test
