#include "app/StatusLine.h"

#include "../res/resource.h"

namespace zevra {

intptr_t OnMixerStatus(MainWindowPort& window, intptr_t lParam) {
  char* text = reinterpret_cast<char*>(lParam);
  if (text != nullptr) window.SetControlText(IDC_STATUS_FIELD, text);
  delete[] text;
  return 0;
}

}  // namespace zevra
