// File dialogs that record what they were asked and answer with a scripted name, or cancel.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/FileDialogPort.h"

namespace zevra::test {

class FakeFileDialogs final : public FileDialogPort {
 public:
  struct Shown {
    bool save;
    std::string nameShown;  // the file name field as the dialog opened
    std::string filter;     // the filter pairs, with "|" for each terminating zero
    std::string defaultExtension;
    uint32_t flags;
  };

  bool ChooseFileToOpen(const FileDialogRequest& request) override { return Show(false, request); }
  bool ChooseFileToSave(const FileDialogRequest& request) override { return Show(true, request); }

  std::string answer;  // the name the user picks; empty: the user cancels
  std::vector<Shown> shown;

 private:
  bool Show(bool save, const FileDialogRequest& request) {
    std::string filter;
    for (const char* at = request.filter; *at != '\0'; at += std::strlen(at) + 1) {
      filter += std::string(at) + "|";
    }
    shown.push_back({save, request.fileName, filter,
                     request.defaultExtension != nullptr ? request.defaultExtension : "",
                     request.flags});
    if (answer.empty()) return false;
    std::snprintf(request.fileName, request.fileNameSize, "%s", answer.c_str());
    return true;
  }
};

}  // namespace zevra::test
