/*
 * Checks how the text typed in the interval box becomes the interval the worker uses.
 * ApplyUpdateInterval parses at most 63 characters of it, raises anything below 5 to 5, stores the
 * result in the atomic and rewrites the box only when it had to raise the value. ParseIntervalText
 * is also tested alone, for its number reading and its limits.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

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
  window.ShowInterval(c.text);  // as the user typed it
  std::vector<std::string> shown;
  // Attached after the typed text is shown, so the log holds only what ApplyUpdateInterval writes
  // to the box.
  window.log = &shown;
  // No case expects 77, so a value that was never stored cannot pass.
  std::atomic<int32_t> interval{77};
  ApplyUpdateInterval(window, interval, c.text);
  EXPECT_EQ(interval.load(), c.interval);
  EXPECT_EQ(window.Interval(), c.boxAfter);
  // The typed text is left alone unless it had to be raised.
  const bool raised = std::string(c.boxAfter) != c.text;
  EXPECT_EQ(shown, raised ? std::vector<std::string>{"interval 5"} : std::vector<std::string>{});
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
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int before the minus is
  // applied.
  EXPECT_EQ(ParseIntervalText("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseIntervalText("2147483647"), 2147483647);
  EXPECT_EQ(ParseIntervalText(std::string(500, '9').c_str()), 2147483647);
}

TEST(ApplyUpdateInterval, ReadsAtMost63Characters) {
  test::FakeMainWindow window;
  std::atomic<int32_t> interval{0};
  // 63 spaces push the digits past what the box's text is read to.
  ApplyUpdateInterval(window, interval, std::string(63, ' ') + "40");
  // Only spaces are read, which parse to 0 and are raised to 5.
  EXPECT_EQ(interval.load(), 5);
  // 61 spaces leave both digits within it.
  ApplyUpdateInterval(window, interval, std::string(61, ' ') + "40");
  EXPECT_EQ(interval.load(), 40);
  // 62 spaces cut the number to its first digit.
  ApplyUpdateInterval(window, interval, std::string(62, ' ') + "97");
  // The digits are 97 here because a lone 4 from 40 would be raised to 5 and look like the first
  // case; 9 is stored as it is.
  EXPECT_EQ(interval.load(), 9);
}

}  // namespace
}  // namespace zevra
