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
  for (const SlotRow& row : kAxisRows) {
    for (const char* name : kSourceAxisNames) AddItem(lists, row.elementBox, name);
  }
  for (const SlotRow& row : kButtonRows) {
    for (int b = 1; b <= kSourceButtonItems; ++b) {
      std::snprintf(text, sizeof text, "Button %d", b);
      AddItem(lists, row.elementBox, text);
    }
  }
}

}  // namespace zevra
