// The "ZevraMix Response" section: the text of each part, what a bad value does, and a round
// trip through the settings store beside the other sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapping/ResponseText.h"
#include "mapping/Setup.h"
#include "platform/portable/IniDocument.h"
#include "support/Documents.h"

namespace zevra {
namespace {

constexpr char kFile[] = "C:\\sets\\shaped.ini";

// The response axis 1 reads from a file whose response section holds these keys.
AxisResponse ReadAxis1(const std::vector<std::pair<const char*, const char*>>& keys) {
  IniDocument store;
  // One ordinary key gives the document its main section, so that a call without any response keys
  // still reads a set-up and not an empty document.
  store.Set("ZevraMix", "UpdateInterval", "5");
  for (const auto& [key, value] : keys) store.Set("ZevraMix Response", key, value);
  zevra::Setup setup;
  EXPECT_TRUE(ReadSetup(store, setup));
  return setup.Slot(SlotKind::Axis, 0).response;
}

// Gives the curve as a save would write it; a response without a curve gives an empty text, which
// the cases use to mean that the curve was ignored.
std::string CurveText(const AxisResponse& response) {
  char text[kCurveTextSize];
  FormatCurveText(response, text, sizeof text);
  return text;
}

struct DeadzoneCase {
  const char* text;
  double centre;
  double ends;
};

class DeadzoneValue : public ::testing::TestWithParam<DeadzoneCase> {};

TEST_P(DeadzoneValue, IsReadOrLeftAtNone) {
  const AxisResponse response = ReadAxis1({{"Axis1Deadzone", GetParam().text}});
  EXPECT_DOUBLE_EQ(response.centreDeadzone, GetParam().centre) << GetParam().text;
  EXPECT_DOUBLE_EQ(response.endDeadzone, GetParam().ends) << GetParam().text;
}

// The text is in percent and the record in fractions, so "5,2" gives 0.05 and 0.02. A number out
// of range is limited, as in "70,-3", which gives 0.5 and 0. Text of the wrong form drops both
// parts, even when the first number is good, as in "5;2" or "5,2,1".
INSTANTIATE_TEST_SUITE_P(Cases, DeadzoneValue,
                         ::testing::Values(DeadzoneCase{"5,2", 0.05, 0.02},
                                           DeadzoneCase{"2.5, 0.5", 0.025, 0.005},
                                           DeadzoneCase{" 10 , 0 ", 0.1, 0},
                                           DeadzoneCase{"70,-3", 0.5, 0}, DeadzoneCase{"5", 0, 0},
                                           DeadzoneCase{"5;2", 0, 0}, DeadzoneCase{"abc,1", 0, 0},
                                           DeadzoneCase{"5,2,1", 0, 0}, DeadzoneCase{"1e1,2", 0, 0},
                                           DeadzoneCase{"nan,inf", 0, 0}, DeadzoneCase{"5,", 0, 0},
                                           DeadzoneCase{"", 0, 0},
                                           // Kept to 0.001 %, as a save writes them.
                                           DeadzoneCase{"2.12345,0.0004", 0.02123, 0}));

struct CurveCase {
  const char* text;
  const char* read;  // the curve as a save writes it; empty: none
};

class CurveValue : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveValue, IsReadWholeOrIgnoredWholeAndReadsBackAsSaved) {
  const AxisResponse response = ReadAxis1({{"Axis1Curve", GetParam().text}});
  const std::string saved = CurveText(response);
  EXPECT_EQ(saved, GetParam().read) << GetParam().text;
  // An ignored curve leaves nothing to read again, so the round trip below is only for accepted
  // ones.
  if (saved.empty()) return;
  const AxisResponse reread = ReadAxis1({{"Axis1Curve", saved.c_str()}});
  ASSERT_EQ(reread.curvePointCount, response.curvePointCount) << saved;
  for (int i = 0; i < response.curvePointCount; ++i) {
    // The comparison is exact on purpose. Values are rounded to 0.001 % when read, as a save
    // writes them, so saving and reading again must not shift a point: 33.3333 becomes 33.333 at
    // the first read and stays so.
    EXPECT_EQ(reread.curve[i].x, response.curve[i].x) << saved;
    EXPECT_EQ(reread.curve[i].y, response.curve[i].y) << saved;
  }
}

// Points are limited to -100 to 100 before their order is checked: -150:-120 becomes -100:-100 and
// is accepted as the left end, but -150:0 after -100:-100 lands on the same input and spoils the
// curve. The first point must be at -100 and the last at 100. The two long cases mark the limit:
// 16 points are read and 17 are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurveValue,
    ::testing::Values(
        CurveCase{"-100:-100 -50:-20 0:0 50:20 100:100", "-100:-100 -50:-20 0:0 50:20 100:100"},
        CurveCase{"  -100:100   100:-100  ", "-100:100 100:-100"},
        CurveCase{"-100:-100 33.3333:10.5 100:100", "-100:-100 33.333:10.5 100:100"},
        CurveCase{"-150:-120 0:0 100:300", "-100:-100 0:0 100:100"},
        CurveCase{"-100:-100 50:0 20:0 100:100", ""}, CurveCase{"-100:-100 0:0", ""},
        CurveCase{"-90:-100 100:100", ""}, CurveCase{"-100:-100", ""},
        CurveCase{"-100:-100 0:0 100:100 junk", ""}, CurveCase{"-100:-100 0 100:100", ""},
        CurveCase{"-100:-100,100:100", ""}, CurveCase{"-1e2:-100 100:100", ""},
        CurveCase{"-100:-100 -150:0 100:100", ""},
        // Points apart by less than the 0.001 % a save keeps are one point: not rising.
        CurveCase{"-100:-100 -99.9996:0 -99.9992:50 100:100", ""},
        CurveCase{"-100:-100 -50.0004:-25 -49.9996:-24 100:100", ""},
        CurveCase{"-100:0 -80:0 -70:0 -60:0 -50:0 -40:0 -30:0 -20:0 -10:0 0:0 10:0 20:0 "
                  "30:0 40:0 50:0 100:0",
                  "-100:0 -80:0 -70:0 -60:0 -50:0 -40:0 -30:0 -20:0 -10:0 0:0 10:0 20:0 30:0 "
                  "40:0 50:0 100:0"},
        CurveCase{"-100:0 -80:0 -70:0 -60:0 -50:0 -40:0 -30:0 -20:0 -10:0 0:0 10:0 20:0 "
                  "30:0 40:0 50:0 60:0 100:0",
                  ""}));

TEST(ResponseSection, InvertIsOnlyOne) {
  EXPECT_TRUE(ReadAxis1({{"Axis1Invert", "1"}}).invert);
  EXPECT_FALSE(ReadAxis1({{"Axis1Invert", "0"}}).invert);
  // Only the value 1 turns inverting on, so a word such as yes counts as off.
  EXPECT_FALSE(ReadAxis1({{"Axis1Invert", "yes"}}).invert);
  EXPECT_FALSE(ReadAxis1({}).IsShaped()) << "no section: every axis unshaped";
}

// Each axis is shaped in one way only, so the keys expected below show that a part left at its
// default is not written: axis 1 gets no deadzone key and axis 2 no invert key.
TEST(ResponseSection, IsWrittenWithTheShapedPartsOfShapedAxesAndReadBack) {
  zevra::Setup setup;
  AxisResponse& x = setup.Slot(SlotKind::Axis, 0).response;
  x.invert = true;
  AxisResponse& y = setup.Slot(SlotKind::Axis, 1).response;
  y.centreDeadzone = 0.05;
  y.endDeadzone = 0.025;
  AxisResponse& z = setup.Slot(SlotKind::Axis, 2).response;
  z.curvePointCount = 3;
  z.curve[0] = {-1, -1};
  z.curve[1] = {0.5, 0.2};
  z.curve[2] = {1, 1};
  AxisResponse& dial = setup.Slot(SlotKind::Axis, 7).response;
  dial.curvePointCount = 2;  // straight: not shaped, not written
  dial.curve[0] = {-1, -1};
  dial.curve[1] = {1, 1};
  IniDocument store;
  WriteSetup(setup, store);

  EXPECT_EQ(test::SectionKeys(store, "ZevraMix").size(), 50u);
  // Fractions are written as percent: 0.05 and 0.025 become "5,2.5", and the point 0.5, 0.2
  // becomes 50:20. The straight curve of axis 8 must leave no key.
  EXPECT_EQ(test::SectionKeys(store, "ZevraMix Response"),
            (test::Keys{{"Axis1Invert", "1"},
                        {"Axis2Deadzone", "5,2.5"},
                        {"Axis3Curve", "-100:-100 50:20 100:100"}}));
  zevra::Setup read;
  ASSERT_TRUE(ReadSetup(store, read));
  EXPECT_TRUE(read.Slot(SlotKind::Axis, 0).response.invert);
  EXPECT_DOUBLE_EQ(read.Slot(SlotKind::Axis, 1).response.centreDeadzone, 0.05);
  EXPECT_DOUBLE_EQ(read.Slot(SlotKind::Axis, 1).response.endDeadzone, 0.025);
  EXPECT_EQ(CurveText(read.Slot(SlotKind::Axis, 2).response), "-100:-100 50:20 100:100");
  EXPECT_FALSE(read.Slot(SlotKind::Axis, 7).response.IsShaped());

  // Unshaped again: the next save leaves no response behind.
  WriteSetup(zevra::Setup{}, store);
  EXPECT_TRUE(test::SectionKeys(store, "ZevraMix Response").empty());
}

}  // namespace
}  // namespace zevra
