/*
 * Carries a button row's behaviour to the dialog and back. The dialog's check and the final write
 * both go through BehaviourOfRequest, so what is refused while typing and what is refused on OK
 * cannot differ. The row changes only once that conversion has succeeded, and is then published
 * and shown.
 */
#include "app/dialogs/BehaviourEditor.h"

#include <string>

#include "app/dialogs/SourceEditors.h"
#include "app/window/SlotRows.h"

namespace zevra {

std::string BehaviourTitle(SlotId id) {
  return "Behaviour: " + RowName(id);
}

// Writes behaviour only on success, so the caller's value survives a refused request.
bool BehaviourOfRequest(const BehaviourRequest& request, ButtonBehaviour& behaviour) {
  if (request.kind < 0 || request.kind >= kBehaviourKindCount) return false;
  // The amount stays 0 for a kind that takes none, whatever text the request holds.
  ButtonBehaviour chosen{static_cast<BehaviourKind>(request.kind), 0};
  if (TakesAmount(chosen.kind)) {
    // Typed as a level is: a whole number, blanks around it allowed; then within its range.
    int32_t amount = 0;
    if (!ParseWholeNumber(request.amount.c_str(), kMostBehaviourMs, amount)) return false;
    chosen.amount = amount;
  }
  // The parsing caps times and rates alike at kMostBehaviourMs; the range of the chosen kind is
  // left to this check.
  if (!ValidBehaviour(chosen)) return false;
  behaviour = chosen;
  return true;
}

// Null means that the request is fine; otherwise the text follows the unit of the chosen kind.
const char* BehaviourProblem(const BehaviourRequest& request) {
  ButtonBehaviour behaviour;
  if (BehaviourOfRequest(request, behaviour)) return nullptr;
  return AmountInHertz(static_cast<BehaviourKind>(request.kind)) ? kBehaviourRateText
                                                                 : kBehaviourTimeText;
}

bool EditSlotBehaviour(SlotChoices& choices, SourceDialogPort& dialogs, SlotId id) {
  if (!ValidSlotId(id) || choices.Shown().slots[id].kind != SlotKind::Button) return false;
  SlotRecord& slot = choices.Shown().slots[id];
  BehaviourRequest request;
  request.title = BehaviourTitle(id);
  // Pushed in the order of BehaviourKind, so a position in the dialog's list is the kind's value.
  for (int kind = 0; kind < kBehaviourKindCount; ++kind) {
    request.kinds.push_back({kBehaviourNames[kind], kBehaviourSentences[kind],
                             kBehaviourAmountLabels[kind], kBehaviourAmountDefaults[kind]});
  }
  request.kind = static_cast<int32_t>(slot.behaviour.kind);
  if (TakesAmount(slot.behaviour.kind)) {
    request.amount = std::to_string(slot.behaviour.amount);
  } else {
    // A row without a time starts from a pulse's, the first kind that takes one.
    request.amount = kBehaviourAmountDefaults[static_cast<int>(BehaviourKind::Pulse)];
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
