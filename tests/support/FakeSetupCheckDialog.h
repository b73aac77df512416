// The "Check set-up" dialog in memory: what it was shown, each time.
#pragma once

#include <string>
#include <vector>

#include "platform/SetupCheckDialogPort.h"

namespace zevra::test {

class FakeSetupCheckDialog final : public SetupCheckDialogPort {
 public:
  void Show(const std::vector<SetupCheckLine>& shown, const std::string& copy) override {
    lines = shown;
    copyText = copy;
    ++shows;
  }

  std::vector<SetupCheckLine> lines;
  std::string copyText;
  int shows = 0;
};

}  // namespace zevra::test
