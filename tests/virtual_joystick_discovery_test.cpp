/*
 * Checks how ListVirtualJoysticks turns a bus driver's reply into the window's list. The tests set
 * up a FakeDriver with a bus and its reply, call List, then look at the window's items, the
 * request sizes or the opens. A reply is an 8-byte header followed by 16 bytes an entry. The
 * listing asks first with 24 bytes, room for one entry, and a second time with a buffer that fits
 * the whole reply; ScriptBusAnswers replaces the answers in turn where a test needs a failure or a
 * false size.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/window/VirtualJoystickChoice.h"
#include "driverlink/VirtualJoystickDiscovery.h"
#include "support/BusReply.h"
#include "support/FakeDriver.h"
#include "support/FakeMainWindow.h"

namespace zevra {
namespace {

using test::FakeDriver;
using Items = std::vector<test::FakeMainWindow::Item>;

using test::BusReply;

class DiscoveryTest : public ::testing::Test {
 protected:
  const std::string kBus = "\\\\?\\root#zevrabus#0000#{64c3b4c4}";

  DiscoveryTest() {
    driver.SetBusInterfaces({kBus});
    // The list starts filled, so a test can tell a list that was emptied from one that was left
    // alone.
    window.ShowVirtualJoysticks({{"Virtual joystick 1", 0}, {"Virtual joystick 2", 0}});
  }

  bool List() { return ListVirtualJoysticks(choice); }

  FakeDriver driver;
  test::FakeMainWindow window;
  VirtualJoystickOutputs outputs;
  VirtualJoysticks joysticks;
  // Built from the four members above, so it has to stay declared after them.
  VirtualJoystickParts choice{joysticks, outputs, window, driver};
};

TEST_F(DiscoveryTest, CountZeroSendsTwoRequestsIntoTheSame24Bytes) {
  driver.AddBus(kBus, BusReply({}));
  EXPECT_FALSE(List());
  EXPECT_EQ(driver.BusRequestSizes(), (std::vector<uint32_t>{24, 24}));
  EXPECT_EQ(window.VirtualJoysticks().size(), 0u);
  EXPECT_EQ(driver.OpenHandles(), 0) << "the bus is closed after the listing";
}

TEST_F(DiscoveryTest, VirtualJoysticksAreListedInReplyOrderAndOtherKindsSkipped) {
  // Only kind 27 is listed, and the unit is shown plus one: {27, 2} becomes "Virtual joystick 3".
  // Three entries take 8 + 3 * 16 = 56 bytes, the size of the second request.
  driver.AddBus(kBus, BusReply({{27, 2}, {5, 0}, {27, 0}}));
  EXPECT_TRUE(List());
  EXPECT_EQ(window.VirtualJoysticks(),
            (Items{{"Virtual joystick 3", 2}, {"Virtual joystick 1", 0}}));
  EXPECT_EQ(driver.BusRequestSizes(), (std::vector<uint32_t>{24, 56}))
      << "ERROR_MORE_DATA on the first request, then a buffer of TotalSize";
}

TEST_F(DiscoveryTest, Unit255IsVirtualJoystick256) {
  driver.AddBus(kBus, BusReply({{27, 255}}));
  EXPECT_TRUE(List());
  EXPECT_EQ(window.VirtualJoysticks(), (Items{{"Virtual joystick 256", 255}}));
}

TEST_F(DiscoveryTest, ACompleteFirstReplyIsAskedForAgainInTheSameBuffer) {
  driver.AddBus(kBus, BusReply({{27, 0}}));
  EXPECT_TRUE(List());
  EXPECT_EQ(driver.BusRequestSizes(), (std::vector<uint32_t>{24, 24}));
}

TEST_F(DiscoveryTest, ASecondRequestFailingEmptiesTheListWhateverTheCode) {
  const auto reply = BusReply({{27, 0}, {27, 1}});
  driver.AddBus(kBus, reply);
  // Each answer is the reply, the error code and the returned byte count. Code 234 is expected on
  // the first request and leads to the second; on the second it is a failure like any other, and
  // the old items go too.
  driver.ScriptBusAnswers({{reply, 234, 24}, {reply, 234, 24}});
  EXPECT_FALSE(List());
  EXPECT_EQ(window.VirtualJoysticks().size(), 0u);
}

TEST_F(DiscoveryTest, AFirstRequestFailingWithAnotherCodeEndsTheListing) {
  driver.AddBus(kBus, BusReply({{27, 0}}));
  driver.ScriptBusAnswers({{{}, 31, 0}});
  EXPECT_FALSE(List());
  EXPECT_EQ(driver.BusRequestSizes().size(), 1u);
}

TEST_F(DiscoveryTest, OnlyTheFirstBusInterfaceIsOpenedForReadingAndWritingUnshared) {
  driver.SetBusInterfaces({kBus, "\\\\?\\second"});
  driver.AddBus(kBus, BusReply({{27, 0}}));
  driver.AddBus("\\\\?\\second", BusReply({{27, 7}}));
  EXPECT_TRUE(List());
  ASSERT_EQ(driver.Opens().size(), 1u);
  EXPECT_EQ(driver.Opens()[0].path, kBus);
  EXPECT_EQ(driver.Opens()[0].access, 0xC0000000u);
  EXPECT_EQ(driver.Opens()[0].share, 0u);
}

// Three ways of never reaching a bus: the open is refused, no interface is present, the interface
// set fails. Unlike a failed request, none of them touches the items shown before.
TEST_F(DiscoveryTest, ABusThatCannotBeOpenedLeavesTheListAsItWas) {
  const Items before = window.VirtualJoysticks();
  driver.AddBus(kBus, BusReply({{27, 0}}));
  driver.RefuseOpens(kBus, 5);
  EXPECT_FALSE(List());
  driver.SetBusInterfaces({});
  EXPECT_FALSE(List());
  driver.FailInterfaceSet();
  EXPECT_FALSE(List());
  EXPECT_EQ(window.VirtualJoysticks(), before);
}

TEST_F(DiscoveryTest, ACountBeyondTheReturnedBytesReadsOnlyWholeEntries) {
  // Count says 1000 entries, but only two whole ones and half a third came back.
  const size_t twoAndAHalf = 8 + 2 * 16 + 8;
  auto reply = BusReply({{27, 4}, {27, 5}}, 1000, twoAndAHalf);
  // The reply is brought to 8 + 32 + 8 = 48 bytes, so the third entry is cut in the middle and
  // must not show up as an item.
  reply.resize(twoAndAHalf, 27);
  driver.AddBus(kBus, reply);
  EXPECT_TRUE(List());
  EXPECT_EQ(window.VirtualJoysticks(),
            (Items{{"Virtual joystick 5", 4}, {"Virtual joystick 6", 5}}));
}

TEST_F(DiscoveryTest, AReturnedCountLargerThanTheBufferIsNotBelieved) {
  const auto reply = BusReply({{27, 1}}, 3);
  driver.AddBus(kBus, reply);
  // The second answer claims 4096 bytes for a 24-byte buffer. With the count of 3 believed as
  // well, entries would be read past its end; (24 - 8) / 16 leaves one.
  driver.ScriptBusAnswers({{reply, 0, 24}, {reply, 0, 4096}});
  EXPECT_TRUE(List());
  EXPECT_EQ(window.VirtualJoysticks(), (Items{{"Virtual joystick 2", 1}}));
}

class BadTotalSizeTest : public DiscoveryTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(BadTotalSizeTest, IsAFailedListingAndNeverAnAllocationOfThatSize) {
  driver.AddBus(kBus, BusReply({{27, 0}}, 1, GetParam()));
  driver.ScriptBusAnswers({{BusReply({{27, 0}}, 1, GetParam()), 234, 24}});
  EXPECT_FALSE(List());
  EXPECT_EQ(driver.BusRequestSizes().size(), 1u);
  EXPECT_EQ(window.VirtualJoysticks().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BadTotalSizeTest,
                         ::testing::Values(0u, 7u, kMaxReplySize + 1, 0xFFFFFFFFu));

TEST_F(DiscoveryTest, NoReplyHeaderAtAllIsAFailedListing) {
  driver.AddBus(kBus, BusReply({{27, 0}}));
  driver.ScriptBusAnswers({{{}, 0, 0}});
  EXPECT_FALSE(List());
}

}  // namespace
}  // namespace zevra
