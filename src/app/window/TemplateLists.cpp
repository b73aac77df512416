/*
 * Fills the virtual joystick list and every row's element box with fixed items, without asking any
 * device.
 */
#include "app/window/TemplateLists.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/window/SlotRows.h"

namespace zevra {

void FillTemplateLists(MainWindowPort& view) {
  std::vector<ListItem> joysticks;
  char text[32];
  for (int n = 1; n <= kTemplateVirtualJoysticks; ++n) {
    std::snprintf(text, sizeof text, "Virtual joystick %d", n);
    joysticks.push_back({text, 0});
  }
  view.ShowVirtualJoysticks(joysticks);
  for (const SlotKindInfo& kind : kSlotKinds) {
    const std::vector<std::string> elements(TextsOf(kind.kind).elementNames,
                                            TextsOf(kind.kind).elementNames + kind.choiceCount);
    // Rows are numbered across both kinds: the eight axes take 0 to 7, so the first button is row
    // 8.
    for (int at = 0; at < kind.slotCount; ++at) view.ShowRowElements(kind.first + at, elements);
  }
}

}  // namespace zevra
