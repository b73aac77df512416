// The real ZevraMix.exe with the simulated driver at 25 ms and a set-up with modes: holding the
// stick's button 4 moves X to Combat's source in the same record and the title says "- Combat",
// a button held across the shift is released when its own source is, the notice names the mode,
// the throttle's button 5 switches to Landing, which takes X from Combat, its parent, and the
// throttle's button 6 goes back. The time from the shift's press to the first record of the mode
// (Combat's button 2 is the shift itself), and the longest gap between records around it, are
// printed (not asserted).
#include <cstdio>

#include "ProgramWithDriver.h"
#include "RecordTiming.h"
#include "mapping/GuidText.h"
#include "mapping/Setup.h"

namespace {

using namespace zevra::test;

constexpr uint32_t kButton1 = 1u << 0;
constexpr uint32_t kButton4 = 1u << 3;
constexpr uint32_t kButton5 = 1u << 4;
constexpr uint32_t kButton6 = 1u << 5;

class ModesTest : public ProgramWithControllersTest {
 protected:
  void SetUp() override {
    ProgramWithControllersTest::SetUp();
    if (HasFatalFailure()) return;
    file = TempFile("modes");
    const zevra::Guid stick = zevra::TextToGuid(Attached("Flight Stick").guid.c_str());
    const zevra::Guid throttle = zevra::TextToGuid(Attached("Throttle Quadrant").guid.c_str());
    zevra::Setup setup;
    setup.updateIntervalMs = 25;
    // Default: X from the stick's X, button 1 from its button 1.
    Bind(setup.mapping, zevra::SlotKind::Axis, 0, stick, 0);
    Bind(setup.mapping, zevra::SlotKind::Button, 0, stick, 0);
    // Combat: X from the stick's slider, button 1 from the throttle's button 1. Landing falls
    // back to Combat and has no row of its own.
    setup.modes.modes = {{"Combat", 0}, {"Landing", 1}};
    zevra::ModeRows& combat = setup.modeRows[1];
    Bind(combat.table, zevra::SlotKind::Axis, 0, stick, 6);
    Bind(combat.table, zevra::SlotKind::Button, 0, throttle, 0);
    combat.own[zevra::SlotIdOf(zevra::SlotKind::Axis, 0)] = true;
    combat.own[zevra::SlotIdOf(zevra::SlotKind::Button, 0)] = true;
    Bind(combat.table, zevra::SlotKind::Button, 1, stick, 3);
    combat.own[zevra::SlotIdOf(zevra::SlotKind::Button, 1)] = true;
    setup.modes.changes = {{zevra::ModeChangeKind::Hold, 1, {}},
                           {zevra::ModeChangeKind::Switch, 2, {}},
                           {zevra::ModeChangeKind::Back, 0, {}}};
    Bind(setup.modes.sources, zevra::SlotKind::Button, 0, stick, 3);
    Bind(setup.modes.sources, zevra::SlotKind::Button, 1, throttle, 4);
    Bind(setup.modes.sources, zevra::SlotKind::Button, 2, throttle, 5);
    zevra::IniFileStore store;
    ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));
    Move(0, 1000, 30000, 0);
    Move(1, 16384, 16384, 0);
    Restart(file);
  }
  void TearDown() override {
    ProgramWithControllersTest::TearDown();
    DeleteFileA(file.c_str());
  }
  static void Bind(zevra::MappingTable& table, zevra::SlotKind kind, int at,
                   const zevra::Guid& guid, int32_t element) {
    zevra::SlotRecord& slot = table.Slot(kind, at);
    slot.joyGuid = guid;
    slot.element = element;
  }
  bool TitleSays(const std::string& mode) {
    return WaitFor([&] {
      char title[256] = {};
      GetWindowTextA(window, title, sizeof title);
      return std::string(title) == (mode.empty() ? std::string(kTitle1) : kTitle1 + (" - " + mode));
    });
  }
  bool XIs(int32_t value) {
    return WaitFor([&] {
      Received(0);
      return SentAxis(*report, 0) == value;
    });
  }
  bool Button1Is(bool pressed) {
    return WaitFor([&] {
      Received(0);
      return (report->last[38] != 0) == pressed;
    });
  }
  static int64_t Now() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }
  // Milliseconds from `from` to the first record that presses `button` (1-based), and the
  // longest gap between records within a second of it.
  void Report(const char* what, int64_t from, int button) {
    Received(0);
    const RecordTiming timing = TimeToButton(*report, from, button);
    std::printf("modes: %s: press to first record of the mode %.2f ms, longest gap %.2f ms\n", what,
                timing.firstMs, timing.longestGapMs);
    EXPECT_GE(timing.firstMs, 0) << what << ": a record of the mode";
  }
  HWND NoticeWindow() const { return NoticeWindowOf(run->Id()); }

  std::string file;
};

TEST_F(ModesTest, AHoldAShiftedButtonASwitchAndBackEachFeedTheirModeAndNothingSticks) {
  ASSERT_TRUE(XIs(1000)) << "Default feeds";
  Move(0, 1000, 30000, kButton1);
  ASSERT_TRUE(Button1Is(true));

  ASSERT_TRUE(simulator.ClearUnit(0));
  const int64_t pressed = Now();
  Move(0, 1000, 30000, kButton1 | kButton4);  // the shift, button 1 still held
  ASSERT_TRUE(XIs(30000)) << "Combat's X";
  Received(0);
  EXPECT_NE(report->last[39], 0) << "Combat's button 2 in the same record as its X";
  Report("hold", pressed, 2);
  EXPECT_TRUE(TitleSays("Combat"));
  Received(0);
  EXPECT_NE(report->last[38], 0) << "button 1 keeps the source it was pressed with";
  HWND notice = NoticeWindow();
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(WaitFor([&] { return WindowText(notice) == "Combat"; }));
  Move(0, 1000, 30000, kButton4);  // its own source let go while the shift is held
  EXPECT_TRUE(Button1Is(false)) << "released with its own source";
  Move(1, 16384, 16384, kButton1);
  EXPECT_TRUE(Button1Is(true)) << "now Combat's: the throttle's button 1";
  Move(1, 16384, 16384, 0);
  Move(0, 1000, 30000, 0);  // the shift let go
  ASSERT_TRUE(XIs(1000));
  EXPECT_TRUE(TitleSays(""));

  Move(1, 16384, 16384, kButton5);  // switch to Landing
  ASSERT_TRUE(XIs(30000)) << "Landing takes X from Combat, its parent";
  Move(1, 16384, 16384, 0);
  EXPECT_TRUE(TitleSays("Landing"));
  Move(1, 16384, 16384, kButton6);  // back: the mode before the last change
  ASSERT_TRUE(XIs(1000));
  Move(1, 16384, 16384, 0);
  EXPECT_TRUE(TitleSays(""));
  ReportErrorBox();
}

}  // namespace
