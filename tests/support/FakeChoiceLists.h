// In-memory drop-down lists by number, each item with its text and data, sorted as a sorted combo
// box sorts them: what the fake main window's lists are made of.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zevra::test {

inline constexpr int32_t kNoPosition = -1;

class FakeChoiceLists final {
 public:
  struct Item {
    std::string text;
    int32_t data;
    friend bool operator==(const Item& a, const Item& b) {
      return a.text == b.text && a.data == b.data;
    }
  };

  // A sorted list places each added text by the word sort, as a CBS_SORT combo box does.
  void SetSorted(int listId) { lists_[listId].sorted = true; }

  // Fills a list with items and their data, as the dialog template or a listing would.
  void Fill(int listId, const std::vector<Item>& items);

  // The items of a list, in order.
  std::vector<Item> Texts(int listId) { return lists_[listId].items; }

  int32_t SelectedPosition(int listId);
  int32_t ItemData(int listId, int32_t position);
  void Select(int listId, int32_t position);
  int32_t Count(int listId);
  void Reset(int listId);
  int32_t AddText(int listId, const char* text);
  void SetItemData(int listId, int32_t position, int32_t data);

 private:
  struct List {
    std::vector<Item> items;
    int32_t selected = -1;
    bool sorted = false;
  };
  std::map<int, List> lists_;
};

}  // namespace zevra::test
