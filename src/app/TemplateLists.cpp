/*
 * Appends the starting items without emptying the lists, so a second call would double them.
 */
#include "app/TemplateLists.h"

#include <cstdio>

#include "../res/resource.h"
#include "app/SlotRows.h"

namespace zevra {
namespace {

void AddItem(ChoiceListPort& lists, int listId, const char* text) {
  lists.SetItemData(listId, lists.AddText(listId, text), 0);
}

}  // namespace

void FillTemplateLists(ChoiceListPort& lists) {
  char text[32];
  for (int n = 1; n <= kTemplateVirtualJoysticks; ++n) {
    std::snprintf(text, sizeof text, "Virtual joystick %d", n);
    AddItem(lists, IDC_VIRTUAL_JOYSTICK_LIST, text);
  }
  for (const SlotKindInfo& kind : kSlotKinds) {
    for (const SlotRow& row : RowsOf(kind.kind)) {
      // Added in index order because SelectSlotElement takes the selected position itself as the
      // element.
      for (int e = 0; e < kind.choiceCount; ++e) {
        AddItem(lists, row.elementBox, TextsOf(kind.kind).elementNames[e]);
      }
    }
  }
}

}  // namespace zevra
