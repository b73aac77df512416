// The common open and save dialogs for a set-up file, owned by the main window, in the program's
// words: the name they start from in, the name chosen (or none) out.
#pragma once

#include <optional>
#include <string>

namespace zevra {

class FileDialogPort {
 public:
  virtual ~FileDialogPort() = default;
  // A set-up file to load: one that exists, among the INI files or all files; nothing when the
  // user cancels.
  virtual std::optional<std::string> ChooseSetupToOpen(const std::string& start) = 0;
  // A file to save the set-up to: ".ini" added when no extension is typed, and the user asked
  // before one that exists is replaced; nothing when the user cancels.
  virtual std::optional<std::string> ChooseSetupToSave(const std::string& start) = 0;
};

}  // namespace zevra
