/*
 * Builds the names whose positions serve as element numbers: the button choices first, then two
 * per axis, above before below, an order the axis tools count with when they work out a zone.
 */
#include "app/dialogs/ButtonSourceList.h"

#include "app/window/SlotRows.h"

namespace zevra {

std::vector<std::string> ButtonSourceElements() {
  std::vector<std::string> elements;
  elements.reserve(kButtonChoiceCount + 2 * kSourceAxisCount);
  const SlotKindTexts& texts = TextsOf(SlotKind::Button);
  for (int32_t choice = 0; choice < kButtonChoiceCount; ++choice) {
    elements.emplace_back(texts.elementNames[choice]);
  }
  for (const char* axis : kSourceAxisNames) {
    elements.push_back(std::string(axis) + " above");
    elements.push_back(std::string(axis) + " below");
  }
  return elements;
}

}  // namespace zevra
