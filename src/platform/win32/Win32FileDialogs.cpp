#include "platform/win32/Win32FileDialogs.h"

#include <windows.h>
// windows.h first: the dialog declarations build on its types.
#include <commdlg.h>

namespace zevra {
namespace {

OPENFILENAMEA Describe(const Win32MainWindow& window, const FileDialogRequest& request) {
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(window.Handle());
  dialog.lpstrFilter = request.filter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = request.fileName;
  dialog.nMaxFile = request.fileNameSize;
  dialog.lpstrDefExt = request.defaultExtension;
  // The Explorer-style look; the behaviour is the request's flags.
  dialog.Flags = request.flags | OFN_EXPLORER;
  return dialog;
}

}  // namespace

bool Win32FileDialogs::ChooseFileToOpen(const FileDialogRequest& request) {
  OPENFILENAMEA dialog = Describe(window_, request);
  return GetOpenFileNameA(&dialog) != FALSE;
}

bool Win32FileDialogs::ChooseFileToSave(const FileDialogRequest& request) {
  OPENFILENAMEA dialog = Describe(window_, request);
  return GetSaveFileNameA(&dialog) != FALSE;
}

}  // namespace zevra
