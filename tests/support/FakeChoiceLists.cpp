#include "support/FakeChoiceLists.h"

namespace zevra::test {

void FakeChoiceLists::Fill(int listId, const std::vector<Item>& items) {
  lists_[listId] = List{items, -1};
}

int32_t FakeChoiceLists::SelectedPosition(int listId) {
  return lists_[listId].selected;
}

int32_t FakeChoiceLists::ItemData(int listId, int32_t position) {
  const List& list = lists_[listId];
  if (position < 0 || position >= static_cast<int32_t>(list.items.size())) return kNoChoice;
  return list.items[static_cast<size_t>(position)].data;
}

void FakeChoiceLists::Select(int listId, int32_t position) {
  List& list = lists_[listId];
  list.selected =
      position >= 0 && position < static_cast<int32_t>(list.items.size()) ? position : -1;
}

int32_t FakeChoiceLists::Count(int listId) {
  return static_cast<int32_t>(lists_[listId].items.size());
}

void FakeChoiceLists::Reset(int listId) {
  lists_[listId] = List{};
}

int32_t FakeChoiceLists::AddText(int listId, const char* text) {
  List& list = lists_[listId];
  list.items.push_back({text, 0});
  return static_cast<int32_t>(list.items.size() - 1);
}

void FakeChoiceLists::SetItemData(int listId, int32_t position, int32_t data) {
  List& list = lists_[listId];
  if (position >= 0 && position < static_cast<int32_t>(list.items.size())) {
    list.items[static_cast<size_t>(position)].data = data;
  }
}

}  // namespace zevra::test
