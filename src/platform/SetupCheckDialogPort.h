// The "Check set-up" dialog: one line a check, each with its mark, and a Copy button that puts
// the whole text on the clipboard for a forum post. It shows what it is given.
#pragma once

#include <string>
#include <vector>

namespace zevra {

enum class CheckMark { Good, Problem, Note };

struct SetupCheckLine {
  CheckMark mark = CheckMark::Note;
  std::string text;
};

class SetupCheckDialogPort {
 public:
  virtual ~SetupCheckDialogPort() = default;
  // Shows the lines until Close (or Escape); Copy puts `copyText` on the clipboard.
  virtual void Show(const std::vector<SetupCheckLine>& lines, const std::string& copyText) = 0;
};

}  // namespace zevra
