// The common open-file and save-file dialogs, owned by the main window.
#pragma once

#include "platform/FileDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32FileDialogs final : public FileDialogPort {
 public:
  explicit Win32FileDialogs(const Win32MainWindow& window) : window_(window) {}
  std::optional<std::string> ChooseSetupToOpen(const std::string& start) override;
  std::optional<std::string> ChooseSetupToSave(const std::string& start) override;

 private:
  const Win32MainWindow& window_;
};

}  // namespace zevra
