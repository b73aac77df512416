#include "app/dialogs/BehaviourEditor.h"

#include <cstdio>

#include "app/dialogs/SourceEditors.h"
#include "app/window/SlotRows.h"

namespace zevra {

std::string BehaviourTitle(SlotId id) {
  return "Behaviour: " + RowName(id);
}

bool BehaviourOfRequest(const BehaviourRequest& request, ButtonBehaviour& behaviour) {
  if (request.kind < 0 || request.kind >= kBehaviourKindCount) return false;
  ButtonBehaviour chosen{static_cast<BehaviourKind>(request.kind), 0};
  if (TakesAmount(chosen.kind)) {
    // Typed as a level is: a whole number, blanks around it allowed; then within its range.
    int32_t amount = 0;
    if (!ParseWholeNumber(request.amount, kMostBehaviourMs, amount)) return false;
    chosen.amount = amount;
  }
  if (!ValidBehaviour(chosen)) return false;
  behaviour = chosen;
  return true;
}

const char* BehaviourProblem(const BehaviourRequest& request) {
  ButtonBehaviour behaviour;
  if (BehaviourOfRequest(request, behaviour)) return nullptr;
  return AmountInHertz(static_cast<BehaviourKind>(request.kind)) ? kBehaviourRateText
                                                                 : kBehaviourTimeText;
}

bool EditSlotBehaviour(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id) {
  if (!ValidSlotId(id) || choices.Shown().slots[id].kind != SlotKind::Button) return false;
  SlotRecord& slot = choices.Shown().slots[id];
  const std::string title = BehaviourTitle(id);
  BehaviourRequest request;
  request.title = title.c_str();
  request.kinds = kBehaviourNames;
  request.sentences = kBehaviourSentences;
  request.amountLabels = kBehaviourAmountLabels;
  request.amountDefaults = kBehaviourAmountDefaults;
  request.kindCount = kBehaviourKindCount;
  request.kind = static_cast<int32_t>(slot.behaviour.kind);
  if (TakesAmount(slot.behaviour.kind)) {
    std::snprintf(request.amount, sizeof request.amount, "%d", slot.behaviour.amount);
  } else {
    // A row without a time starts from a pulse's, the first kind that takes one.
    const auto pulse = static_cast<int>(BehaviourKind::Pulse);
    std::snprintf(request.amount, sizeof request.amount, "%s", kBehaviourAmountDefaults[pulse]);
  }
  if (!dialogs.RunBehaviour(request, &BehaviourProblem)) return false;
  ButtonBehaviour behaviour;
  if (!BehaviourOfRequest(request, behaviour)) return false;
  slot.behaviour = behaviour;
  PublishRowEdit(choices, id);
  ShowSlotRow(choices, id);
  return true;
}

}  // namespace zevra
