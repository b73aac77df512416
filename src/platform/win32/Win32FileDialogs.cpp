#include "platform/win32/Win32FileDialogs.h"

#include <windows.h>
// windows.h first: the dialog declarations build on its types.
#include <commdlg.h>

#include <vector>

namespace zevra {
namespace {

// "INI Files" (*.ini), then "All files" (*), as the file dialogs list them.
constexpr char kSetupFilter[] = "INI Files\0*.ini\0All files\0*\0";
// Room for the longest path a user can type into the dialog.
constexpr DWORD kNameSize = 1024;

OPENFILENAMEA Describe(const Win32MainWindow& window, std::vector<char>& name, DWORD flags,
                       const char* extension) {
  OPENFILENAMEA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = static_cast<HWND>(window.Handle());
  dialog.lpstrFilter = kSetupFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = static_cast<DWORD>(name.size());
  dialog.lpstrDefExt = extension;
  // The Explorer-style look; the read-only box hidden, as nothing here opens a file read-only.
  dialog.Flags = flags | OFN_EXPLORER | OFN_HIDEREADONLY;
  return dialog;
}

std::vector<char> StartName(const std::string& start) {
  std::vector<char> name(kNameSize, '\0');
  lstrcpynA(name.data(), start.c_str(), static_cast<int>(kNameSize));
  return name;
}

}  // namespace

std::optional<std::string> Win32FileDialogs::ChooseSetupToOpen(const std::string& start) {
  std::vector<char> name = StartName(start);
  OPENFILENAMEA dialog = Describe(window_, name, OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST, nullptr);
  if (GetOpenFileNameA(&dialog) == FALSE) return std::nullopt;
  return std::string(name.data());
}

std::optional<std::string> Win32FileDialogs::ChooseSetupToSave(const std::string& start) {
  std::vector<char> name = StartName(start);
  OPENFILENAMEA dialog = Describe(window_, name, OFN_OVERWRITEPROMPT, "ini");
  if (GetSaveFileNameA(&dialog) == FALSE) return std::nullopt;
  return std::string(name.data());
}

}  // namespace zevra
