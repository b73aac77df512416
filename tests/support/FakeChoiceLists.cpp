/*
 * Keeps numbered drop-down lists in a map and answers for them much as combo boxes would. A list
 * comes into being, empty and unselected, when a method first names its number. Filling or
 * resetting one drops its selection but leaves it sorted or unsorted as before. A position outside
 * the list gives -1 when read, clears the selection when selected, and is ignored when data is
 * set.
 */
#include "support/FakeChoiceLists.h"

#include <cstddef>

#include "support/WordSortOrder.h"

namespace zevra::test {

void FakeChoiceLists::Fill(int listId, const std::vector<Item>& items) {
  List& list = lists_[listId];
  list.items = items;
  list.selected = -1;
}

int32_t FakeChoiceLists::SelectedPosition(int listId) {
  return lists_[listId].selected;
}

int32_t FakeChoiceLists::ItemData(int listId, int32_t position) {
  const List& list = lists_[listId];
  if (position < 0 || position >= static_cast<int32_t>(list.items.size())) return kNoPosition;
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
  List& list = lists_[listId];
  list.items.clear();
  list.selected = -1;
}

int32_t FakeChoiceLists::AddText(int listId, const char* text) {
  List& list = lists_[listId];
  if (!list.sorted) {
    list.items.push_back({text, 0});
    return static_cast<int32_t>(list.items.size() - 1);
  }
  // The list box's binary search: an equal text met halfway is inserted before it; one met only
  // at the end of the search, after it.
  size_t position = 0;
  // On an empty list the size minus one would wrap around, so the first text goes straight to
  // position 0.
  if (!list.items.empty()) {
    size_t low = 0;
    size_t high = list.items.size() - 1;
    bool found = false;
    while (low != high) {
      const size_t middle = (low + high) / 2;
      // Adding "b" to three equal items meets the middle one and inserts at 1; with a single "b"
      // the search never starts, and the new one lands behind it.
      const int order = CompareWordSort(list.items[middle].text, text);
      if (order == 0) {
        position = middle;
        found = true;
        break;
      }
      if (order > 0) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    if (!found) position = CompareWordSort(list.items[low].text, text) > 0 ? low : low + 1;
  }
  list.items.insert(list.items.begin() + static_cast<std::ptrdiff_t>(position), Item{text, 0});
  // Keeps the selection on the same item when the insertion pushes it down; -1 stays -1.
  if (list.selected >= static_cast<int32_t>(position)) ++list.selected;
  return static_cast<int32_t>(position);
}

void FakeChoiceLists::SetItemData(int listId, int32_t position, int32_t data) {
  List& list = lists_[listId];
  if (position >= 0 && position < static_cast<int32_t>(list.items.size())) {
    list.items[static_cast<size_t>(position)].data = data;
  }
}

}  // namespace zevra::test
