// The common open-file and save-file dialogs, owned by the main window.
#pragma once

#include "platform/FileDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32FileDialogs final : public FileDialogPort {
 public:
  explicit Win32FileDialogs(const Win32MainWindow& window) : window_(window) {}
  bool ChooseFileToOpen(const FileDialogRequest& request) override;
  bool ChooseFileToSave(const FileDialogRequest& request) override;

 private:
  const Win32MainWindow& window_;
};

}  // namespace zevra
