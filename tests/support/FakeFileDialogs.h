// File dialogs that record what they were asked and answer with a scripted name, or cancel.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/FileDialogPort.h"

namespace zevra::test {

class FakeFileDialogs final : public FileDialogPort {
 public:
  struct Shown {
    bool save;
    std::string nameShown;  // the file name field as the dialog opened
  };

  std::optional<std::string> ChooseSetupToOpen(const std::string& start) override {
    return Show(false, start);
  }
  std::optional<std::string> ChooseSetupToSave(const std::string& start) override {
    return Show(true, start);
  }

  std::string answer;  // the name the user picks; empty: the user cancels
  std::vector<Shown> shown;

 private:
  std::optional<std::string> Show(bool save, const std::string& start) {
    shown.push_back({save, start});
    if (answer.empty()) return std::nullopt;
    return answer;
  }
};

}  // namespace zevra::test
