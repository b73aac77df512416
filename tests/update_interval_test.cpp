#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "../res/resource.h"
#include "app/window/IntervalBox.h"
#include "input/UpdateInterval.h"
#include "support/FakeMainWindow.h"

namespace zevra {
namespace {

struct IntervalCase {
  const char* text;
  int32_t interval;
  const char* boxAfter;
};

class ApplyUpdateIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(ApplyUpdateIntervalTest, SetsTheIntervalAndCorrectsTheBox) {
  const IntervalCase& c = GetParam();
  test::FakeMainWindow window;
  window.SetControlText(IDC_UPDATE_INTERVAL, c.text);
  std::atomic<int32_t> interval{77};
  ApplyUpdateInterval(window, interval);
  EXPECT_EQ(interval.load(), c.interval);
  EXPECT_EQ(window.ControlText(IDC_UPDATE_INTERVAL), c.boxAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ApplyUpdateIntervalTest,
    ::testing::Values(IntervalCase{"4", 5, "5"}, IntervalCase{"0", 5, "5"},
                      IntervalCase{"", 5, "5"}, IntervalCase{"abc", 5, "5"},
                      IntervalCase{"-20", 5, "5"}, IntervalCase{"5", 5, "5"},
                      IntervalCase{"25", 25, "25"}, IntervalCase{"  +30ms", 30, "  +30ms"},
                      IntervalCase{"12abc7", 12, "12abc7"},
                      IntervalCase{"99999999999999999999", 2147483647, "99999999999999999999"},
                      IntervalCase{"-99999999999999999999", 5, "5"},
                      IntervalCase{"2147483648", 2147483647, "2147483648"}));

TEST(ParseIntervalText, ReadsLikeAtoiAndSaturatesBeyond32Bits) {
  EXPECT_EQ(ParseIntervalText("\t\n 42"), 42);
  EXPECT_EQ(ParseIntervalText("+-3"), 0);
  EXPECT_EQ(ParseIntervalText("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseIntervalText("2147483647"), 2147483647);
  EXPECT_EQ(ParseIntervalText(std::string(500, '9').c_str()), 2147483647);
}

TEST(ApplyUpdateInterval, ReadsAtMost63Characters) {
  test::FakeMainWindow window;
  // 63 spaces push the digits past what the box's text is read to.
  window.SetControlText(IDC_UPDATE_INTERVAL, (std::string(63, ' ') + "40").c_str());
  std::atomic<int32_t> interval{0};
  ApplyUpdateInterval(window, interval);
  EXPECT_EQ(interval.load(), 5);
}

}  // namespace
}  // namespace zevra
