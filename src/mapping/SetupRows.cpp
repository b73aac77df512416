#include "mapping/SetupRows.h"

#include <algorithm>

#include "input/MixPlan.h"

namespace zevra {
namespace {

bool Listed(const std::vector<int32_t>& numbers, int32_t number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

bool ReadsAController(const MappingTable& table) {
  return std::any_of(table.slots.begin(), table.slots.end(), [](const SlotRecord& slot) {
    return !slot.joyGuid.IsZero() || !slot.merge.joyGuid.IsZero();
  });
}

bool HoldsARow(const MappingTable& table) {
  return std::any_of(table.slots.begin(), table.slots.end(), [](const SlotRecord& slot) {
    return !slot.joyGuid.IsZero() || slot.element != kNone || slot.response.IsShaped() ||
           slot.merge.IsSet() || !slot.merge.joyGuid.IsZero();
  });
}

const MappingTable& SetupRows::Of(int32_t number) const {
  static const MappingTable kEmpty;
  const auto at = tables_.find(NumberIndex(number));
  return at != tables_.end() ? at->second : kEmpty;
}

void SetupRows::Clear() {
  // Emptied, not erased: a table stays where it is for the program's life.
  for (auto& [number, table] : tables_) table = MappingTable{};
  order.clear();
}

std::vector<int32_t> JoysticksToSave(const SetupRows& rows, int32_t shown) {
  std::vector<int32_t> numbers;
  for (const int32_t number : rows.order) {
    if (HoldsARow(rows.Of(number)) && !Listed(numbers, number)) numbers.push_back(number);
  }
  for (const auto& [number, table] : rows.ByNumber()) {
    if (HoldsARow(table) && !Listed(numbers, number)) numbers.push_back(number);
  }
  if (numbers.empty()) numbers.push_back(shown);
  return numbers;
}

std::vector<int32_t> JoysticksToFeed(const SetupRows& rows, int32_t shown) {
  std::vector<int32_t> numbers{NumberIndex(shown)};
  for (const auto& [number, table] : rows.ByNumber()) {
    if (numbers.size() >= static_cast<size_t>(kMaxFedJoysticks)) break;
    if (number != numbers.front() && number != 0 && ReadsAController(table)) {
      numbers.push_back(number);
    }
  }
  return numbers;
}

}  // namespace zevra
