/*
 * Joins the shell's per-user folder and a fixed subfolder into one ANSI path, creating both levels
 * if needed.
 */
#include "platform/win32/Win32UndoRecordPath.h"

#include <windows.h>
// windows.h first: the shell's header builds on it.
#include <shlobj.h>

namespace zevra {

std::string HidingRecordFolder() {
  char folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                              SHGFP_TYPE_CURRENT, folder))) {
    return {};
  }
  folder[MAX_PATH - 1] = '\0';
  std::string path = std::string(folder) + "\\ZevraMix";
  // An existing folder makes the call fail with ERROR_ALREADY_EXISTS, which counts as success
  // here.
  if (!CreateDirectoryA(path.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return path;
}

}  // namespace zevra
