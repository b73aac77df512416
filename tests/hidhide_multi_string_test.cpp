// HidHide's lists as UTF-16 multi-strings: what is read, what is refused, and the round trip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hidhide/MultiString.h"

namespace zevra {
namespace {

// Little-endian UTF-16 bytes of a text whose '|' stand for NULs; `odd` appends one stray byte.
std::vector<uint8_t> Bytes(const std::string& text, bool odd = false) {
  std::vector<uint8_t> bytes;
  for (const char c : text) {
    bytes.push_back(c == '|' ? 0 : static_cast<uint8_t>(c));
    // The high byte is fixed at zero, so this helper spells plain ASCII only: "a|" becomes 61 00
    // 00 00.
    bytes.push_back(0);
  }
  if (odd) bytes.push_back(0);
  return bytes;
}

struct ParseCase {
  const char* name;
  std::vector<uint8_t> bytes;
  bool readable;
  std::vector<std::u16string> entries;
};

class MultiStringParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MultiStringParse, ReadsWholeListsAndRefusesTheRest) {
  const ParseCase& c = GetParam();
  // Filled beforehand because a refused list must also clear the output: each unreadable case
  // expects no entries, and a parser that returned early or appended would leave "left over"
  // behind.
  std::vector<std::u16string> entries{u"left over"};
  EXPECT_EQ(ParseMultiString(c.bytes.data(), c.bytes.size(), entries), c.readable);
  EXPECT_EQ(entries, c.entries);
}

// The list's own NUL tells a whole list from a cut one: "a|" ends its entry but not the list,
// while a lone "|" is a complete empty list. An empty entry would look like the list's end, so
// "a||b||" is refused rather than read as just "a". The case names become test names, where gtest
// takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lists, MultiStringParse,
    ::testing::Values(ParseCase{"empty_list_one_nul", Bytes("|"), true, {}},
                      ParseCase{"empty_list_two_nuls", Bytes("||"), true, {}},
                      ParseCase{"one_entry", Bytes("HID\\VID_1209||"), true, {u"HID\\VID_1209"}},
                      ParseCase{"two_entries", Bytes("a|bc||"), true, {u"a", u"bc"}},
                      ParseCase{"no_bytes", Bytes(""), false, {}},
                      ParseCase{"odd_length", Bytes("a||", true), false, {}},
                      ParseCase{"one_stray_byte", std::vector<uint8_t>{0}, false, {}},
                      ParseCase{"entry_without_final_nul", Bytes("a|"), false, {}},
                      ParseCase{"text_without_any_nul", Bytes("abc"), false, {}},
                      ParseCase{"empty_entry_inside", Bytes("a||b||"), false, {}},
                      ParseCase{"extra_nul_at_the_end", Bytes("a|||"), false, {}}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(MultiStringEncode, WritesEachEntryWithItsNulAndOneMore) {
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(EncodeMultiString({u"a", u"bc"}, bytes));
  EXPECT_EQ(bytes, Bytes("a|bc||"));
  // The same vector is used again, so the encoder has to replace what it holds, not append to it.
  ASSERT_TRUE(EncodeMultiString({}, bytes));
  EXPECT_EQ(bytes, Bytes("|")) << "an empty list is one NUL";
}

TEST(MultiStringEncode, RefusesEntriesNoListCanCarry) {
  std::vector<uint8_t> bytes{1, 2};
  EXPECT_FALSE(EncodeMultiString({u"a", u""}, bytes));
  EXPECT_TRUE(bytes.empty());
  // The explicit length 3 keeps the inner NUL; without it the literal would end at "a" and be a
  // valid entry.
  EXPECT_FALSE(EncodeMultiString({std::u16string(u"a\0b", 3)}, bytes));
}

TEST(MultiString, WhatIsWrittenReadsBackTheSame) {
  // The last text has characters whose high byte is not zero and one beyond U+FFFF, which takes
  // two UTF-16 units.
  const std::vector<std::u16string> lists[] = {
      {},
      {u"\\Device\\HarddiskVolume3\\Games\\ZevraMix\\ZevraMix.exe"},
      {u"HID\\VID_1209&PID_5A00\\7&1A2B3C4D&0&0000", u"USB\\VID_1209&PID_5A00\\0001",
       u"\u00e9\u4e2d\U0001F3AE"}};
  for (const auto& list : lists) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(EncodeMultiString(list, bytes));
    std::vector<std::u16string> back;
    ASSERT_TRUE(ParseMultiString(bytes.data(), bytes.size(), back));
    EXPECT_EQ(back, list);
  }
}

}  // namespace
}  // namespace zevra
