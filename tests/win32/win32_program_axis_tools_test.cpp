// The real ZevraMix.exe with the simulated driver at 25 ms and axis tools from a settings file:
// two buttons of the throttle quadrant trim the stick's X; the stick's hat drives a throttle from
// its low end; the quadrant's slider, one pedal axis, split over two virtual axes. Each is read
// back from what the driver received.
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

constexpr int kXElement = 1008;
constexpr int32_t kCentre = 16384;
constexpr int32_t kStep = 655;  // 2 % of the range

class AxisToolsProgramTest : public ProgramWithControllersTest {
 protected:
  static zevra::ToolButton On(const zevra::Guid& guid, int32_t element) {
    zevra::ToolButton button;
    button.joyGuid = guid;
    button.element = element;
    return button;
  }
  // X from the stick's X, trimmed by the quadrant's buttons 1 and 2 (2 % a press, 20 % a
  // second), button 3 its centre; Z on the stick's hat, up and down, 50 % a second from its low
  // end; Y the lower half of the quadrant's slider, X Rot its upper half.
  zevra::Setup Tools() {
    const zevra::Guid stick = zevra::TextToGuid(Attached("Flight Stick").guid.c_str());
    const zevra::Guid quadrant = zevra::TextToGuid(Attached("Throttle Quadrant").guid.c_str());
    zevra::Setup setup;
    setup.updateIntervalMs = 25;
    zevra::SlotRecord& x = setup.Slot(zevra::SlotKind::Axis, 0);
    x.joyGuid = stick;
    x.element = 0;
    x.trim = {On(quadrant, 0), On(quadrant, 1), On(quadrant, 2), 2, 20};
    zevra::SlotRecord& z = setup.Slot(zevra::SlotKind::Axis, 2);
    z.buttons = {On(stick, zevra::HatChoice(0, zevra::HatDirection::Up)),
                 On(stick, zevra::HatChoice(0, zevra::HatDirection::Down)), 50,
                 zevra::ButtonAxisStart::Low};
    for (const auto& [slot, split] :
         {std::pair{1, zevra::AxisSplit::Lower}, std::pair{3, zevra::AxisSplit::Upper}}) {
      zevra::SlotRecord& half = setup.Slot(zevra::SlotKind::Axis, slot);
      half.joyGuid = quadrant;
      half.element = 6;
      half.split = split;
    }
    return setup;
  }
  void Start() {
    Move(0, kCentre, kCentre, 0);
    Move(1, kCentre, kCentre, 0);
    file = TempFile("axis tools");
    zevra::IniFileStore store;
    ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), Tools()));
    Restart(file);
    ASSERT_TRUE(Sends([](int32_t x, int32_t, int32_t z, int32_t) {
      return x == kCentre && z == 1;
    })) << "X at the stick's centre, Z at its low end";
  }
  // Waits until the last record holds X, Y, Z and X Rot as asked.
  template <typename Holds>
  bool Sends(Holds holds) {
    return WaitFor([&] {
      Received(0);
      return holds(SentAxis(*report, 0), SentAxis(*report, 1), SentAxis(*report, 2),
                   SentAxis(*report, 3));
    });
  }
  int32_t Sent(int axis) {
    Received(0);
    return SentAxis(*report, axis);
  }
  void TearDown() override {
    if (!file.empty()) DeleteFileA(file.c_str());
    ProgramWithControllersTest::TearDown();
  }
  std::string file;
};

TEST_F(AxisToolsProgramTest, TwoButtonsTrimXAndAThirdPutsItBack) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_EQ(ControlText(window, kXElement), "X Axis [trim]");
  Move(1, kCentre, kCentre, 1);  // button 1: one step up
  ASSERT_TRUE(Sends([](int32_t x, int32_t, int32_t, int32_t) { return x >= kCentre + kStep; }));
  Move(1, kCentre, kCentre, 0);
  Sleep(200);
  EXPECT_NEAR(Sent(0), kCentre + kStep, kStep) << "a press steps once; let go, it stays";
  Move(0, 20000, kCentre, 0);
  EXPECT_TRUE(Sends([](int32_t x, int32_t, int32_t, int32_t) {
    return x > 20000 && x < 20000 + 3 * kStep;
  })) << "the stick moves, the trim stays added";
  Move(1, kCentre, kCentre, 2);  // button 2 held: down at 20 % a second
  EXPECT_TRUE(Sends([](int32_t x, int32_t, int32_t, int32_t) { return x < 20000 - 3 * kStep; }));
  Move(1, kCentre, kCentre, 0);
  Move(1, kCentre, kCentre, 4);  // button 3: back to no trim
  EXPECT_TRUE(Sends([](int32_t x, int32_t, int32_t, int32_t) { return x == 20000; }));
  Move(1, kCentre, kCentre, 0);
}

TEST_F(AxisToolsProgramTest, AHatDrivesAThrottleFromItsLowEnd) {
  ASSERT_NO_FATAL_FAILURE(Start());
  const int32_t axes[8] = {kCentre, kCentre, kCentre, kCentre, kCentre, kCentre, kCentre, kCentre};
  ASSERT_TRUE(simulator.SetController(0, axes, 0, 0));  // the hat up
  ASSERT_TRUE(Sends([](int32_t, int32_t, int32_t z, int32_t) { return z > 8000; }));
  ASSERT_TRUE(simulator.SetController(0, axes, 0, ZEVRA_SIM_HAT_CENTRED));
  Sleep(100);
  const int32_t held = Sent(2);
  Sleep(300);
  EXPECT_EQ(Sent(2), held) << "let go, the throttle stays";
  ASSERT_TRUE(simulator.SetController(0, axes, 0, 4));  // the hat down
  EXPECT_TRUE(Sends([](int32_t, int32_t, int32_t z, int32_t) { return z == 1; }))
      << "down to the low end";
  ASSERT_TRUE(simulator.SetController(0, axes, 0, ZEVRA_SIM_HAT_CENTRED));
}

TEST_F(AxisToolsProgramTest, ASplitPedalFeedsTwoVirtualAxes) {
  ASSERT_NO_FATAL_FAILURE(Start());
  EXPECT_TRUE(Sends([](int32_t, int32_t y, int32_t, int32_t rx) { return y == 1 && rx == 1; }))
      << "the pedal at rest: both at their low ends";
  Move(1, kCentre, 1, 0);
  EXPECT_TRUE(Sends([](int32_t, int32_t y, int32_t, int32_t rx) { return y == 32767 && rx == 1; }))
      << "pushed down all the way: the lower half's axis full";
  Move(1, kCentre, 32767, 0);
  EXPECT_TRUE(Sends([](int32_t, int32_t y, int32_t, int32_t rx) { return y == 1 && rx == 32767; }))
      << "up all the way: the upper half's axis full";
  Move(1, kCentre, 24576, 0);
  EXPECT_TRUE(Sends([](int32_t, int32_t y, int32_t, int32_t rx) {
    return y == 1 && rx > 16000 && rx < 16800;
  })) << "half way up: the upper half's axis at its middle";
}

}  // namespace
