#include "app/window/StatusLine.h"

namespace zevra {

void ShowPostedStatus(MainWindowPort& view, StatusTextCopies& copies, intptr_t value) {
  const std::unique_ptr<char[]> text = copies.Take(value);
  if (text != nullptr) view.ShowStatus(text.get());
}

}  // namespace zevra
