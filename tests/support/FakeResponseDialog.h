// The response dialog in memory: it begins its editor, lets the test act on it as a user would
// in the dialog, then ends with OK or with Cancel, as the test says.
#pragma once

#include <functional>
#include <string>

#include "platform/ResponseDialogPort.h"

namespace zevra::test {

class FakeResponseDialog final : public ResponseDialogPort {
 public:
  bool RunResponse(const char* title, ResponseEditorPort& editor) override {
    this->title = title;
    ++runs;
    editor.Begin();
    if (whileOpen) whileOpen(editor);
    if (!ok) editor.Cancel();
    editor.End();
    return ok;
  }

  std::function<void(ResponseEditorPort&)> whileOpen;
  bool ok = true;  // false: the user cancels
  std::string title;
  int runs = 0;
};

}  // namespace zevra::test
