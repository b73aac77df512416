// The slot rows' context menu in memory: what it showed, and the choice a test made.
#pragma once

#include <string>
#include <vector>

#include "platform/SlotMenuPort.h"

namespace zevra::test {

class FakeSlotMenu final : public SlotMenuPort {
 public:
  uint32_t Track(MenuPlace, const MenuItem* items, int count) override {
    shown.clear();
    for (int i = 0; i < count; ++i) shown.emplace_back(items[i].text);
    return choice;
  }

  uint32_t choice = 0;  // the command chosen
  std::vector<std::string> shown;
};

}  // namespace zevra::test
