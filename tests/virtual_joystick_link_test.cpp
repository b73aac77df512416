#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/window/StatusLine.h"
#include "app/window/VirtualJoystickChoice.h"
#include "driverlink/DriverProtocol.h"
#include "driverlink/VirtualJoystickLink.h"
#include "driverlink/VirtualJoystickOutputs.h"
#include "support/FakeDriver.h"
#include "support/FakeMainWindow.h"

namespace zevra {
namespace {

using test::FakeDriver;
using test::FakeMainWindow;
using Texts = std::vector<std::string>;

const std::string kPath1 = "\\\\.\\ZevraIOCTL1";
const std::string kPath3 = "\\\\.\\ZevraIOCTL3";
const std::string kOpened = "Successfully opened joystick";
const std::string kSending = "Sending joystick updates to Zevra";

class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    driver.AddDevice(kPath1);
    driver.AddDevice(kPath3);
    // Virtual joysticks 3 and 1 in the bus's order.
    window.ShowVirtualJoysticks({{"Virtual joystick 3", 2}, {"Virtual joystick 1", 0}});
    joysticks.units = {2, 0};
    ResetState(state);
  }

  // The user picks the item at this position (-1: none, as an emptied list gives).
  void SelectPosition(int32_t position) {
    ShowVirtualJoystick(choice, ListedNumber(window.VirtualJoystickValue(position)));
  }
  // The link of the joystick shown, as the worker sends to it.
  VirtualJoystickLink& Link() { return outputs.Link(joysticks.number); }
  // A send 10 ms after the last one, as the worker ticks.
  void Send() {
    now += 10 * kMs;
    SendState(Link(), state, ports, now);
  }
  // Sends for `ms` milliseconds, a tick every 10.
  void SendFor(int64_t ms) {
    for (int64_t at = 0; at < ms; at += 10) Send();
  }
  Texts Statuses() { return window.DeliverStatusTexts(Link().Number); }

  FakeDriver driver;
  FakeMainWindow window;
  VirtualJoystickOutputs outputs;
  VirtualJoystickLink& link = outputs.Link(1);  // for the tests that speak to it alone
  VirtualJoysticks joysticks;
  VirtualJoystickParts choice{joysticks, outputs, window, driver};
  VirtualJoystickState state;
  LinkPorts ports{driver, window};
  static constexpr int64_t kMs = 1000;
  int64_t now = 5000 * kMs;
};

TEST_F(LinkTest, OpenThenSuccessfulSendsReportSendingOnce) {
  SelectPosition(1);
  Send();
  Send();
  EXPECT_EQ(Statuses(), (Texts{kOpened, kSending}));
  EXPECT_EQ(window.Status(), kSending);
  EXPECT_EQ(driver.Received(kPath1).size(), 2u);
}

TEST_F(LinkTest, OpensTheControlDeviceForWritingSharedForWriting) {
  SelectPosition(1);
  Send();
  ASSERT_EQ(driver.Opens().size(), 1u);
  EXPECT_EQ(driver.Opens()[0].path, kPath1);
  EXPECT_EQ(driver.Opens()[0].access, 0x40000000u);
  EXPECT_EQ(driver.Opens()[0].share, 0x00000002u);
  EXPECT_EQ(driver.LastControlCode(), 0x00220000u);
  ASSERT_EQ(driver.Received(kPath1).size(), 1u);
  EXPECT_EQ(driver.Received(kPath1)[0],
            FakeDriver::Record(state.Bytes().begin(), state.Bytes().end()));
}

// A control device away is opened again once a second, its error said once: no open, no copy
// and no notice every tick.
TEST_F(LinkTest, AFailedOpenIsRetriedOnceASecondAndReportedOnce) {
  driver.RefuseOpens(kPath1, 5);
  SelectPosition(1);
  SendFor(3000);
  EXPECT_EQ(driver.Opens().size(), 1u + 3u) << "the user's open, the worker's first, one a second";
  EXPECT_EQ(Statuses(), (Texts{"Error 5 opening joystick", "Error 5 opening joystick"}));
  driver.AllowOpens(kPath1);
  SendFor(1000);
  EXPECT_EQ(Statuses(), (Texts{kSending}));
  EXPECT_EQ(window.Status(), kSending);
  EXPECT_FALSE(driver.Received(kPath1).empty());
}

// Any failed send closes the link and opens it again at once (a driver that restarted fails every
// handle opened before it); sends that go on failing open it again once a second.
struct FailedSendCase {
  std::vector<uint32_t> codes;  // the requests that fail, in turn
  Texts said;
  size_t opens;  // after the user's
  int64_t backAfterMs;
};

class FailedSendTest : public LinkTest, public ::testing::WithParamInterface<FailedSendCase> {};

TEST_P(FailedSendTest, ClosesAndOpensAgainAtOnceThenOnceASecond) {
  SelectPosition(1);
  Send();
  Statuses();
  const FailedSendCase& c = GetParam();
  driver.FailNextRequests(kPath1, c.codes);
  const int64_t failedAt = now + 10 * kMs;
  const size_t before = driver.Received(kPath1).size();
  while (driver.Received(kPath1).size() == before && now < failedAt + 10000 * kMs) Send();
  EXPECT_EQ(Statuses(), c.said);
  EXPECT_EQ(driver.Opens().size() - 1, c.opens);
  EXPECT_EQ(driver.OpenHandles(), 1) << "every handle before closed";
  EXPECT_EQ((now - failedAt) / kMs, c.backAfterMs);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, FailedSendTest,
    ::testing::Values(
        FailedSendCase{{1617}, {"Error 1617 updating joystick", kSending}, 1, 10},
        FailedSendCase{{31}, {"Error 31 updating joystick", kSending}, 1, 10},
        FailedSendCase{{31, 31, 31}, {"Error 31 updating joystick", kSending}, 3, 2010},
        FailedSendCase{{1167, 31},
                       {"Error 1167 updating joystick", "Error 31 updating joystick", kSending},
                       2,
                       1010}));

// Each joystick's link heals on its own: another one fed keeps its feed every tick.
TEST_F(LinkTest, EachLinkHealsOnItsOwn) {
  VirtualJoystickLink& three = outputs.Link(3);
  driver.FailNextRequests(kPath1, {31, 31});
  for (int tick = 0; tick < 50; ++tick) {
    now += 10 * kMs;
    SendState(link, state, ports, now);
    SendState(three, state, ports, now);
  }
  EXPECT_EQ(driver.Received(kPath3).size(), 50u);
  EXPECT_TRUE(driver.Received(kPath1).empty()) << "waiting for its next open";
  window.DeliverStatusTexts(link.Number);
  window.DeliverStatusTexts(three.Number);
}

TEST_F(LinkTest, CodeTwoReopensSilentlyWithoutResending) {
  SelectPosition(1);
  Send();
  Statuses();
  driver.FailNextRequests(kPath1, {2u});
  const size_t before = driver.Received(kPath1).size();
  Send();
  EXPECT_EQ(driver.Received(kPath1).size(), before) << "the record is not sent again that tick";
  EXPECT_EQ(driver.Opens().size(), 2u);
  EXPECT_EQ(driver.OpenHandles(), 1) << "the old handle is closed";
  Send();
  EXPECT_EQ(driver.Received(kPath1).size(), before + 1);
  EXPECT_TRUE(Statuses().empty()) << "StatusPending was clear, so nothing is reported";
}

TEST_F(LinkTest, CodeTwoKeepsAPendingStatus) {
  SelectPosition(1);
  driver.FailNextRequests(kPath1, {2});
  Send();  // first send after the open fails with 2: the success stays unreported
  Send();
  EXPECT_EQ(Statuses(), (Texts{kOpened, kSending}));
}

TEST_F(LinkTest, CodeTwoWithAFailedReopenReportsTheOpenErrorOnceASecondLater) {
  SelectPosition(1);
  Send();
  Statuses();
  driver.FailNextRequests(kPath1, {2});
  driver.RefuseOpens(kPath1, 2);
  Send();
  EXPECT_TRUE(Statuses().empty());
  SendFor(2500);
  EXPECT_EQ(Statuses(), (Texts{"Error 2 opening joystick"}));
}

// A joystick fed already keeps its link: its feed never waits for a new open.
TEST_F(LinkTest, SelectingTheShownEntryAgainKeepsItsLinkAndShowsItsStatus) {
  SelectPosition(0);
  Send();
  EXPECT_EQ(Statuses(), (Texts{kOpened, kSending}));
  window.ShowStatus("");
  SelectPosition(0);
  Send();
  EXPECT_TRUE(Statuses().empty());
  EXPECT_EQ(window.Status(), kSending) << "its status as it stands";
  EXPECT_EQ(driver.Opens().size(), 1u);
  EXPECT_EQ(driver.OpenHandles(), 1);
  EXPECT_EQ(driver.Received(kPath3).size(), 2u);
  EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 3");
}

TEST_F(LinkTest, EachJoystickShownOpensItsOwnLink) {
  SelectPosition(0);
  SelectPosition(1);
  EXPECT_EQ(driver.OpenHandles(), 2) << "the first one is let go by the worker, not here";
  EXPECT_TRUE(outputs.Link(3).LinkHandle.IsOpen());
  EXPECT_TRUE(outputs.Link(1).LinkHandle.IsOpen());
}

TEST_F(LinkTest, NoSelectionGivesNumberZero) {
  SelectPosition(-1);
  EXPECT_STREQ(Link().DevicePath, "\\\\.\\ZevraIOCTL0");
  EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 0");
  EXPECT_EQ(Statuses(), (Texts{"Error 2 opening joystick"}));
}

TEST_F(LinkTest, UnitNumber255GivesTheLongestPath) {
  window.ShowVirtualJoysticks({{"Virtual joystick 256", 255}});
  joysticks.units = {255};
  SelectPosition(0);
  EXPECT_STREQ(Link().DevicePath, "\\\\.\\ZevraIOCTL256");
  EXPECT_EQ(std::string(Link().DevicePath).size(), 17u);
}

TEST_F(LinkTest, WithoutAWindowSendStateDoesNothing) {
  window.SetAvailable(false);
  std::snprintf(link.DevicePath, sizeof link.DevicePath, "%s", kPath1.c_str());
  Send();
  EXPECT_TRUE(driver.Opens().empty());
  EXPECT_EQ(driver.RequestCount(kPath1), 0u);
  EXPECT_EQ(window.PostCount(), 0);
}

TEST_F(LinkTest, OpenLinkWithoutAWindowSetsTheTextButPostsNothing) {
  window.SetAvailable(false);
  std::snprintf(link.DevicePath, sizeof link.DevicePath, "%s", kPath1.c_str());
  {
    const LinkLockHeld held(link.LinkLock);
    OpenLink(link, held, ports);
  }
  EXPECT_EQ(LinkStatusText(link.Status), kOpened);
  EXPECT_EQ(window.PostCount(), 0);
}

TEST_F(LinkTest, ErrorCodesAreShownAsSignedDecimal) {
  SelectPosition(1);
  Send();
  Statuses();
  driver.FailNextRequests(kPath1, {0x80000005u});
  Send();
  EXPECT_EQ(Statuses(), (Texts{"Error -2147483643 updating joystick"}));
}

// A status whose post fails is not lost: the link holds it for the window to read.
TEST_F(LinkTest, AStatusWhosePostFailsStaysWithTheLink) {
  window.RefusePosts(true);
  SelectPosition(1);
  Send();
  EXPECT_EQ(window.PostCount(), 0);
  EXPECT_EQ(LinkStatusText(link.Status), kSending);
}

TEST_F(LinkTest, CloseLinkClosesAnOpenHandleOnce) {
  SelectPosition(1);
  CloseLink(link, driver);
  EXPECT_EQ(driver.OpenHandles(), 0);
  EXPECT_FALSE(link.LinkHandle.IsOpen());
  CloseLink(link, driver);
  EXPECT_EQ(driver.OpenHandles(), 0);
}

}  // namespace
}  // namespace zevra
