// The common open-file and save-file dialogs, owned by the main window.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr uint32_t kOfnOverwritePrompt = 0x00000002;  // OFN_OVERWRITEPROMPT
inline constexpr uint32_t kOfnHideReadOnly = 0x00000004;     // OFN_HIDEREADONLY
inline constexpr uint32_t kOfnFileMustExist = 0x00001000;    // OFN_FILEMUSTEXIST

struct FileDialogRequest {
  char* fileName;         // the file name field, in and out
  uint32_t fileNameSize;  // its size in bytes
  const char* filter;     // pairs of description and pattern, each zero-terminated, then a zero
  const char* defaultExtension;  // without the dot, or null for none
  uint32_t flags;
};

class FileDialogPort {
 public:
  virtual ~FileDialogPort() = default;
  // True when the user ended the dialog with OK; the chosen name is then in fileName.
  virtual bool ChooseFileToOpen(const FileDialogRequest& request) = 0;
  virtual bool ChooseFileToSave(const FileDialogRequest& request) = 0;
};

}  // namespace zevra
