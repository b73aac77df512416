// The key and mouse rows in the worker's tick: a chord held while its source is pressed, a macro
// played against the clock (and stepped at its own deadlines alone, the same events), a repeat,
// two rows on one key, mouse motion with its sub-pixel carry, buttons and the wheel; and every
// path that lets go of what is held: the source, a change of mode (held until its own source lets
// go, then the new row), a load, a controller gone, a sleep and the worker's end; a refusal said
// once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/dialogs/MonitorPresenter.h"
#include "input/InputSnapshot.h"
#include "input/UpdateWorker.h"
#include "input/worker/UpdateTick.h"
#include "mapping/KeyText.h"
#include "mapping/MixPlanBuilder.h"
#include "support/FakeKeyboardMouse.h"
#include "support/ScriptedThreading.h"
#include "support/WorkerFixture.h"

namespace zevra {
namespace {

using Records = test::WorkerRecords<test::ScriptedStopEvent>;
using Keys = std::vector<std::string>;
constexpr int64_t kMs = 1000;

const char kCtrl[] = "A2/1D";
const char kF1[] = "70/3B";

std::string Down(const char* key) {
  return std::string("+") + key;
}
std::string Up(const char* key) {
  return std::string("-") + key;
}

class KeyTickTest : public ::testing::Test {
 protected:
  KeyTickTest() : keys(&r.stopEvent.clock), stick(r.AddSource("stick")) {
    r.context.keyboardMouse = &keys;
  }

  static void Bind(SlotRecord& slot, int32_t joy, int32_t element) {
    slot.joyIndex = joy;
    slot.joyGuid = test::TestGuid(joy + 1);
    slot.element = element;
  }
  // Key row k (from 0) on the stick's button, sending the text.
  void KeyRow(KeyRowTable& table, int k, int32_t button, const char* sends,
              ButtonBehaviour behaviour = {}, int32_t repeatMs = 0) {
    Bind(table.KeySource(k), 0, button);
    table.KeySource(k).behaviour = behaviour;
    ASSERT_TRUE(ParseKeySendsText(sends, table.keys[k].sends)) << sends;
    table.keys[k].repeatMs = repeatMs;
  }
  void Publish() {
    rows().ResolveModes(kNoEditedMode);
    PublishMixPlan(rows(), 1, r.sources, r.records.plans);
  }
  SetupRows& rows() { return r.records.rows; }
  // A tick `ms` after the last one.
  void Tick(int64_t ms = 5) {
    r.stopEvent.clock.now += ms * kMs;
    RunUpdateTick(r.context);
  }
  void Press(int button, bool down, int64_t ms = 5) {
    stick.SetButton(button, down ? 0x80 : 0);
    Tick(ms);
  }
  Keys Sent() {
    Keys sent = keys.Keys();
    keys.Clear();
    return sent;
  }
  int64_t Now() const { return r.stopEvent.clock.now; }
  int64_t Due() const { return r.context.state.joysticks.due; }

  Records r;
  test::FakeKeyboardMouse keys;
  test::FakeSourceDevice& stick;
};

TEST_F(KeyTickTest, AChordIsHeldWhileItsSourceIsPressedWithEachKeysScanCodeAndFlag) {
  KeyRow(rows().keys, 0, 2, "Ctrl+F1");
  KeyRow(rows().keys, 1, 3, "RCtrl+Up");
  Publish();
  Tick();
  EXPECT_TRUE(Sent().empty());
  Press(2, true);
  EXPECT_EQ(Sent(), (Keys{Down(kCtrl), Down(kF1)})) << "modifiers first, in the same tick";
  EXPECT_EQ(keys.Calls(), 1);
  Tick();
  EXPECT_TRUE(Sent().empty()) << "held: nothing sent again";
  Press(2, false);
  EXPECT_EQ(Sent(), (Keys{Up(kF1), Up(kCtrl)}));
  Press(3, true);
  EXPECT_EQ(Sent(), (Keys{"+A3/1De", "+26/48e"}));
  Press(3, false);
  EXPECT_EQ(Sent(), (Keys{"-26/48e", "-A3/1De"}));
}

TEST_F(KeyTickTest, AMacroPlaysOncePerPressInOrderAndOnTime) {
  KeyRow(rows().keys, 0, 0, "macro Ctrl+C 50 Ctrl+V");
  Publish();
  Tick();
  const int64_t pressedAt = Now() + 5 * kMs;
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{Down(kCtrl), "+43/2E"}));
  EXPECT_EQ(Due(), pressedAt + kTapHoldMs * kMs) << "the next step's time is the worker's deadline";
  Press(0, false);  // let go at once: the macro plays on
  // Stepped only at its own deadlines, as the schedule would.
  std::vector<std::pair<int64_t, Keys>> steps;
  for (int i = 0; i < 3; ++i) {
    const int64_t due = Due();
    ASSERT_NE(due, kNoDeadline);
    Tick((due - Now()) / kMs);
    steps.emplace_back(Now() - pressedAt, Sent());
  }
  EXPECT_EQ(steps[0], (std::pair<int64_t, Keys>{20 * kMs, {"-43/2E", Up(kCtrl)}}));
  EXPECT_EQ(steps[1], (std::pair<int64_t, Keys>{70 * kMs, {Down(kCtrl), "+56/2F"}}));
  EXPECT_EQ(steps[2], (std::pair<int64_t, Keys>{90 * kMs, {"-56/2F", Up(kCtrl)}}));
  EXPECT_EQ(Due(), kNoDeadline) << "played: no deadline of its own";
  Tick(100);
  EXPECT_TRUE(Sent().empty()) << "once per press";
}

TEST_F(KeyTickTest, AMacroSteppedEveryMillisecondSendsTheSameAtTheSameTimes) {
  KeyRow(rows().keys, 0, 0, "macro +Shift A 30 B");
  Publish();
  Tick();
  Press(0, true, 1);
  const int64_t start = Now();
  std::vector<std::pair<int64_t, std::string>> timeline;
  for (int ms = 0; ms < 120; ++ms) {
    for (const std::string& key : Sent()) timeline.emplace_back((Now() - start) / kMs, key);
    Tick(1);
  }
  const std::vector<std::pair<int64_t, std::string>> wanted{
      {0, "+A0/2A"},  {0, "+41/1E"}, {20, "-41/1E"}, {50, "+42/30"},
      {70, "-42/30"}, {70, "-A0/2A"}};  // a key the macro still holds is let go at its end
  EXPECT_EQ(timeline, wanted);
}

// A tick that comes late (a busy machine) sends the step then, and the wait after it still lasts
// its whole time from there: a game gets the gap the macro asks for.
TEST_F(KeyTickTest, ALateTickNeverShortensAMacrosWait) {
  KeyRow(rows().keys, 0, 0, "macro A 50 B");
  Publish();
  Tick();
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{"+41/1E"}));
  Press(0, false, 30);  // due at 20 ms, the tick comes at 30
  EXPECT_EQ(Sent(), (Keys{"-41/1E"}));
  Tick(45);
  EXPECT_TRUE(Sent().empty()) << "75 ms from the press, 45 from A's up: still waiting";
  Tick(5);
  EXPECT_EQ(Sent(), (Keys{"+42/30"})) << "50 ms after A's up";
}

// The monitor's line of what is held now: the keys the rows hold and the mouse buttons, by name,
// from the snapshot the worker publishes while the monitor is open.
TEST_F(KeyTickTest, TheMonitorIsToldWhatIsHeldNow) {
  KeyRow(rows().keys, 0, 2, "Ctrl+F1");
  KeyRow(rows().keys, 1, 3, "RAlt+NumEnter");
  Bind(rows().keys.MouseSource(0, false), 0, 4);
  rows().keys.mice[0] = {MouseAction::Button, 0, MouseButton::Right};
  Publish();
  SnapshotExchange snapshots;
  snapshots.AddReader();
  r.context.snapshot = &snapshots;
  const auto held = [&] {
    InputSnapshot shown;
    EXPECT_TRUE(snapshots.Read(shown));
    return HeldText(shown.held);
  };
  Tick();
  EXPECT_EQ(held(), "none");
  Press(2, true);
  EXPECT_EQ(held(), "F1, Ctrl");
  Press(3, true);
  Press(4, true);
  EXPECT_EQ(held(), "F1, Ctrl, NumEnter, RAlt, right button") << "in the order of their codes";
  Press(2, false);
  Press(3, false);
  Press(4, false);
  EXPECT_EQ(held(), "none");
}

TEST_F(KeyTickTest, ARepeatTapsItsKeyWhileHeldAndABehaviourFeedsIt) {
  KeyRow(rows().keys, 0, 0, "Space", {}, 100);
  KeyRow(rows().keys, 1, 1, "Enter", {BehaviourKind::Pulse, 50});
  Publish();
  Tick();
  Press(0, true, 1);
  int downs = 0;
  for (int ms = 0; ms < 350; ++ms) {
    for (const std::string& key : Sent()) downs += key == "+20/39" ? 1 : 0;
    Tick(1);
  }
  Press(0, false, 1);
  for (const std::string& key : Sent()) downs += key == "+20/39" ? 1 : 0;
  EXPECT_EQ(downs, 4) << "at 0, 100, 200 and 300 ms";
  EXPECT_FALSE(r.context.state.keys.Held().HoldsAny());

  Press(1, true, 1);
  EXPECT_EQ(Sent(), (Keys{"+0D/1C"}));
  Tick(49);
  EXPECT_TRUE(Sent().empty());
  Tick(1);
  EXPECT_EQ(Sent(), (Keys{"-0D/1C"})) << "a pulse of 50 ms, the source still held";
}

TEST_F(KeyTickTest, TwoRowsOnOneKeyLetItGoWhenTheLastOneDoes) {
  KeyRow(rows().keys, 0, 0, "Shift+A");
  KeyRow(rows().keys, 1, 1, "Shift+B");
  Publish();
  Tick();
  Press(0, true);
  Press(1, true);
  EXPECT_EQ(Sent(), (Keys{"+A0/2A", "+41/1E", "+42/30"}));
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{"-41/1E"})) << "Shift stays: the other row holds it";
  Press(1, false);
  EXPECT_EQ(Sent(), (Keys{"-42/30", "-A0/2A"}));
}

TEST_F(KeyTickTest, AChangeOfModeHoldsAKeyUntilItsSourceLetsGoThenTheNewRowPresses) {
  rows().modes.modes = {{"Landing", kDefaultMode}};
  rows().modes.changes.push_back({ModeChangeKind::Hold, 1, {}});
  Bind(rows().modes.sources.Slot(SlotKind::Button, 0), 0, 9);
  KeyRow(rows().keys, 0, 0, "F1");
  rows().ResolveModes(kNoEditedMode);
  KeyModeRows& landing = rows().keyModeRows[1];
  KeyRow(landing.table, 0, 0, "F2");
  landing.own[0] = true;
  Publish();
  Tick();
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{"+70/3B"}));
  Press(9, true);  // into Landing, F1 still held
  EXPECT_TRUE(Sent().empty()) << "held on the source it was pressed with";
  Tick();
  EXPECT_TRUE(Sent().empty());
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{"-70/3B"})) << "let go with its source";
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{"+71/3C"})) << "then the mode's own row";
  Press(9, false);  // back to Default: F2 held until button 1 lets go
  EXPECT_TRUE(Sent().empty());
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{"-71/3C"}));
}

TEST_F(KeyTickTest, ALoadAControllerGoneASleepAndTheEndLetGoOfEverythingHeld) {
  KeyRow(rows().keys, 0, 0, "Alt+Tab");
  KeyRow(rows().keys, 1, 1, "macro +RShift 1000 X");
  Publish();
  Tick();
  const auto pressBoth = [&] {
    stick.SetButton(0, 0x80);
    stick.SetButton(1, 0x80);
    Tick();
    EXPECT_EQ(Sent(), (Keys{"+A4/38", "+09/0F", "+A1/36"}));
  };
  const auto released = [&] {
    Keys sent = Sent();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (Keys{"-09/0F", "-A1/36", "-A4/38"}));
    EXPECT_FALSE(r.context.state.keys.Held().HoldsAny());
  };
  // A load: the records and every key go back to rest before the new plan's first tick.
  pressBoth();
  r.records.plans.RestRecordWithNextPlan();
  Publish();
  Tick();
  released();
  stick.SetButton(0, 0);
  stick.SetButton(1, 0);
  Tick();
  EXPECT_TRUE(Sent().empty());

  // The controller gone from the table.
  pressBoth();
  // The fixture owns the device: the table lets go of it without deleting it.
  SourceDevice* owned = r.sources.entries[0].device.release();
  EXPECT_EQ(owned, r.devices[0].get());
  r.sources.count = 0;
  ++r.sources.listing;
  Publish();
  Tick();
  released();
  r.sources.entries[0].device.reset(r.devices[0].get());
  r.sources.count = 1;
  ++r.sources.listing;
  stick.SetButton(0, 0);
  stick.SetButton(1, 0);
  Publish();
  Tick();
  EXPECT_TRUE(Sent().empty());

  // A sleep.
  pressBoth();
  r.context.asleep.store(true);
  Tick();
  released();
  r.context.asleep.store(false);
  stick.SetButton(0, 0);
  stick.SetButton(1, 0);
  Tick();
  EXPECT_TRUE(Sent().empty());

  // The worker's end (and a failed wait's, which rests the records).
  pressBoth();
  ReleaseKeys(r.context);
  released();
}

TEST_F(KeyTickTest, AKeyThatStaysOnAnEditedRowIsHeldUntilItsSourceLetsGo) {
  KeyRow(rows().keys, 0, 0, "Q");
  Publish();
  Tick();
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{"+51/10"}));
  ASSERT_TRUE(ParseKeySendsText("W", rows().keys.keys[0].sends));
  Publish();
  Tick();
  EXPECT_TRUE(Sent().empty()) << "Q stays held, W waits";
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{"-51/10"}));
  Press(0, true);
  EXPECT_EQ(Sent(), (Keys{"+57/11"}));
  // A row emptied: its key is let go with its source.
  rows().keys = KeyRowTable{};
  Publish();
  Tick();
  EXPECT_TRUE(Sent().empty());
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{"-57/11"}));
}

TEST_F(KeyTickTest, MouseRowsMoveWithACarryPressButtonsAndTurnTheWheel) {
  KeyRowTable& table = rows().keys;
  Bind(table.MouseSource(0, true), 0, 0);
  table.mice[0] = {MouseAction::MoveX, 1000, MouseButton::Left};
  Bind(table.MouseSource(1, true), 0, 1);
  table.mice[1] = {MouseAction::MoveY, 100, MouseButton::Left};
  table.MouseSource(1, true).response.invert = true;
  Bind(table.MouseSource(2, false), 0, 4);
  table.mice[2] = {MouseAction::Button, 0, MouseButton::Right};
  Bind(table.MouseSource(3, false), 0, 5);
  table.mice[3] = {MouseAction::WheelDown, 10, MouseButton::Left};
  stick.SetAxis(0, 16384);
  stick.SetAxis(1, 16384);
  Publish();
  Tick();
  Tick(10);
  EXPECT_TRUE(Sent().empty()) << "centred: no motion";
  stick.SetAxis(0, 32767);         // full right
  stick.SetAxis(1, 16384 + 1638);  // a tenth down, inverted: up, 10 pixels a second
  int32_t dx = 0;
  int32_t dy = 0;
  for (int i = 0; i < 100; ++i) {
    Tick(10);
    for (const auto& sent : keys.All()) {
      dx += sent.event.dx;
      dy += sent.event.dy;
    }
    keys.Clear();
  }
  EXPECT_NEAR(dx, 1000, 2) << "a second at full deflection";
  EXPECT_NEAR(dy, -10, 1) << "the carry keeps what each tick's part of a pixel adds up to";
  stick.SetAxis(0, 16384);
  stick.SetAxis(1, 16384);
  Tick();
  keys.Clear();
  Press(4, true);
  EXPECT_EQ(Sent(), (Keys{"+right"}));
  Press(4, false);
  EXPECT_EQ(Sent(), (Keys{"-right"}));
  Press(5, true, 1);
  int notches = 0;
  for (int ms = 0; ms < 250; ++ms) {
    for (const auto& sent : keys.All()) notches += sent.event.notches;
    keys.Clear();
    Tick(1);
  }
  EXPECT_EQ(notches, -3) << "10 notches a second down: at 0, 100 and 200 ms";
}

TEST_F(KeyTickTest, ARefusalIsToldOnceAndWhatIsHeldIsStillLetGo) {
  KeyRow(rows().keys, 0, 0, "Ctrl+F1");
  Publish();
  Tick();
  r.window.TakeOtherNotices();
  keys.TakeAtMost(0);
  Press(0, true);
  Press(0, false);
  Press(0, true);
  int told = 0;
  for (const auto& posted : r.window.TakeOtherNotices()) {
    told += posted.notice == WindowNotice::KeysRefused ? 1 : 0;
  }
  EXPECT_EQ(told, 1);
  keys.TakeAtMost(INT32_MAX);
  Press(0, false);
  EXPECT_EQ(Sent(), (Keys{Up(kF1), Up(kCtrl)}));
}

}  // namespace
}  // namespace zevra
