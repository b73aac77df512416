#include "app/MixerApp.h"

#include "app/MixerDialog.h"
#include "platform/WindowMessages.h"

namespace zevra {

bool MixerApp::InitInstance() {
  MixerDialog dialog(records_, platform_, applicationName_, commandLineTail_, startMinimised_);
  if (!platform_.stopEvent.Create()) {
    platform_.host.ShowMessageBoxWithoutOwner(kCreateEventFailedText, applicationName_.c_str(),
                                              kMbOk);
  } else {
    platform_.host.RunModal(dialog);
  }
  platform_.stopEvent.Close();
  CloseLink(records_.link, platform_.devices);
  return false;
}

}  // namespace zevra
