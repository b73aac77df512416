// The real sorted combo box and the stand-in's sorted list put the same tricky names in the same
// order, each with its item data.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../res/resource.h"
#include "TestWindow.h"
#include "support/FakeChoiceLists.h"

namespace zevra {
namespace {

using Items = std::vector<test::FakeChoiceLists::Item>;

// The same names go into a real combo box and into FakeChoiceLists in the same order, and both are
// then read back from top to bottom and compared. They mix case, digits, punctuation, spaces and
// characters above ASCII, where sorting rules easily differ, and one name occurs twice. Each item
// carries its index in this table as data, which ties a sorted item to the name it came from. Some
// literals are split after a hex escape because a following letter such as "c" or "e" would be
// read as part of the number.
const std::vector<std::string> kTrickyNames = {"<clear>",
                                               "zeta",
                                               "Alpha",
                                               "alpha",
                                               "ALPHA",
                                               "a",
                                               "B",
                                               "b2",
                                               "b10",
                                               "B1",
                                               "_under",
                                               "-dash",
                                               "co-op",
                                               "coop",
                                               "Co op",
                                               "\xC9"
                                               "clair",
                                               "eclair",
                                               "Ezra",
                                               "\xE9"
                                               "t"
                                               "\xE9",
                                               "etc",
                                               "[bracket]",
                                               "!bang",
                                               "#hash",
                                               "~tilde",
                                               "0zero",
                                               "9nine",
                                               "Zz",
                                               "Stick",
                                               "stick",
                                               "Stick ",
                                               "Stick  2",
                                               "\xC4"
                                               "pfel",
                                               "apfel",
                                               "\xD6"
                                               "l",
                                               "ol",
                                               "\xDF",
                                               "ss",
                                               "x-y",
                                               "xy",
                                               "x'y",
                                               "1",
                                               "10",
                                               "2",
                                               "  lead",
                                               "Thrustmaster T.16000M",
                                               "Thrustmaster T.16000M",
                                               "Saitek X52 Pro",
                                               "vJoy Device",
                                               "Logitech G29",
                                               "logitech g29"};

template <typename Lists>
Items AddAll(Lists& lists, int listId) {
  for (size_t i = 0; i < kTrickyNames.size(); ++i) {
    // In a sorted list the position given back is where the name landed, not i. The data has to be
    // set at once, before the next name can move the item; after that it must travel with its
    // item.
    const int32_t position = lists.AddText(listId, kTrickyNames[i].c_str());
    lists.SetItemData(listId, position, static_cast<int32_t>(i));
  }
  return {};
}

TEST(SortedList, TheStandInSortsAsTheRealComboBox) {
  test::TestWindow window;
  AddAll(window.Lists(), test::kAxis1JoystickBox);
  // The texts are read from the control itself by message, and only the count and the data come
  // through the window's lists.
  HWND box = GetDlgItem(window.Handle(), test::kAxis1JoystickBox);
  Items real;
  for (int32_t i = 0; i < window.Lists().Count(test::kAxis1JoystickBox); ++i) {
    // CB_GETLBTEXT is given no buffer size, so the buffer has to hold the longest name and its
    // NUL. A name of 128 characters or more in the table would need a larger one.
    char text[128] = {};
    SendMessageA(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    real.push_back({text, window.Lists().ItemData(test::kAxis1JoystickBox, i)});
  }

  test::FakeChoiceLists standIn;
  // Sorting is switched on before the names are added, as AddAll relies on the position of each
  // name while it fills the list.
  standIn.SetSorted(test::kAxis1JoystickBox);
  AddAll(standIn, test::kAxis1JoystickBox);
  const Items sorted = standIn.Texts(test::kAxis1JoystickBox);

  // Both sizes are asserted before the loop, which uses one index for the two lists.
  ASSERT_EQ(real.size(), kTrickyNames.size());
  ASSERT_EQ(sorted.size(), real.size());
  for (size_t i = 0; i < real.size(); ++i) {
    EXPECT_EQ(sorted[i].text, real[i].text) << "position " << i;
    // The text alone cannot show the order of two equal names. "Thrustmaster T.16000M" is in the
    // table twice with different data, so this check also requires both lists to place the pair in
    // the same order.
    EXPECT_EQ(sorted[i].data, real[i].data) << "position " << i;
  }
}

}  // namespace
}  // namespace zevra
