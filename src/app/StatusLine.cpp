/*
 * Claims a posted status text and owns it just long enough to show it.
 */
#include "app/StatusLine.h"

#include "../res/resource.h"

namespace zevra {

intptr_t OnMixerStatus(MainWindowPort& window, StatusTextCopies& copies, intptr_t lParam) {
  const std::unique_ptr<char[]> text = copies.Take(lParam);
  if (text != nullptr) window.SetControlText(IDC_STATUS_FIELD, text.get());
  return 0;
}

}  // namespace zevra
