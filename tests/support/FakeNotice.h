// The on-screen notice in memory: what it was asked to show, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/NoticePort.h"

namespace zevra::test {

class FakeNotice final : public NoticePort {
 public:
  void Show(const char* text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

}  // namespace zevra::test
