#include "app/MixerApp.h"

#include "app/sheet/PrintSheet.h"
#include "app/startup/StartOptions.h"
#include "app/window/MainWindow.h"

namespace zevra {

bool MixerApp::InitInstance() {
  StartOptions options = ParseStartOptions(commandLineTail_);
  // "/sheet" writes a page and ends, without a window or a driver.
  if (options.sheetRequested) {
    exitCode_ =
        RunSheetCommand(options, platform_.settingsStore, platform_.pages, platform_.console);
    return false;
  }
  if (options.usageRequested || !options.unknownOption.empty()) {
    platform_.host.ShowMessageWithoutOwner(
        UsageText(options).c_str(), applicationName_.c_str(),
        options.usageRequested ? MessageKind::Information : MessageKind::Problem);
    // "/?" asks for the help alone; a mistyped option still starts the program.
    if (options.usageRequested) return false;
  }
  options.minimised = options.minimised || startMinimised_;
  MainWindow window(records_, platform_, applicationName_, std::move(options));
  if (!platform_.stopEvent.Create()) {
    platform_.host.ShowMessageWithoutOwner(kCreateEventFailedText, applicationName_.c_str(),
                                           MessageKind::Plain);
  } else {
    platform_.host.RunModal(window);
  }
  platform_.stopEvent.Close();
  CloseLinks(records_.outputs, platform_.devices);
  return false;
}

}  // namespace zevra
