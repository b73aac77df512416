// The slot rows' context menu in memory: the row a test says the click was on, and its choice.
#pragma once

#include <string>
#include <vector>

#include "platform/SlotMenuPort.h"

namespace zevra::test {

class FakeSlotMenu final : public SlotMenuPort {
 public:
  int RowOf(uintptr_t, intptr_t, const SlotRowBoxes* rows, int count) override {
    for (int i = 0; i < count; ++i) {
      if (rows[i].joystickBox == box || rows[i].elementBox == box) return i;
    }
    return -1;
  }
  uint32_t Track(intptr_t, const MenuItem* items, int count) override {
    shown.clear();
    for (int i = 0; i < count; ++i) shown.emplace_back(items[i].text);
    return choice;
  }

  int box = 0;          // the box the click was on (0: none)
  uint32_t choice = 0;  // the command chosen
  std::vector<std::string> shown;
};

}  // namespace zevra::test
