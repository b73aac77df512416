// The real ZevraMix.exe with the simulated driver sending keys and mouse from key and mouse rows
// of a settings file to a probe window of the test's own in front, which reads them four ways:
// window messages, a low-level keyboard hook, a DirectInput keyboard and raw mouse input. Each
// row's key goes down and up with its virtual key, scan code and extended flag, a macro's keys
// in order with its wait, a mouse row moves the pointer and presses its button, and a key held
// is let go after a change of mode (with its source) and at the program's exit.
#include "KeyProbe.h"
#include "ProgramWithDriver.h"
#include "mapping/GuidText.h"
#include "mapping/KeyText.h"
#include "mapping/Setup.h"

#include <sstream>

namespace {

using namespace zevra::test;
using Via = KeyProbe::Via;

constexpr uint32_t Bit(int button) {
  return 1u << button;
}

std::string Describe(const std::vector<KeyProbe::Seen>& seen) {
  std::ostringstream text;
  static const char* const kVia[] = {"message", "hook", "dinput", "raw"};
  for (const KeyProbe::Seen& s : seen) {
    text << kVia[static_cast<int>(s.via)] << (s.down ? " down" : " up") << " vk " << std::hex
         << s.vk << " scan " << s.scan << (s.extended ? " ext" : "") << std::dec << " dx " << s.dx
         << " dy " << s.dy << " buttons " << s.buttons << " at " << s.ms << "\n";
  }
  return text.str();
}

// The key events seen one way, as "+vk/scan[e]" or "-vk/scan[e]" (DirectInput: its DIK code).
std::vector<std::string> Keys(const std::vector<KeyProbe::Seen>& seen, Via via) {
  std::vector<std::string> keys;
  for (const KeyProbe::Seen& s : seen) {
    if (s.via != via) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%c%02X/%02X%s", s.down ? '+' : '-', s.vk, s.scan,
                  s.extended && via != Via::DirectInput ? "e" : "");
    keys.emplace_back(text);
  }
  return keys;
}

class KeysTest : public ProgramWithControllersTest {
 protected:
  void StartWithKeys() {
    const zevra::simulator::ListedController stick = Attached("Flight Stick");
    const zevra::Guid guid = zevra::TextToGuid(stick.guid.c_str());
    zevra::Setup setup;
    setup.updateIntervalMs = 5;
    const auto key = [&](zevra::KeyRowTable& table, int k, int button, const char* sends) {
      zevra::SlotRecord& source = table.KeySource(k);
      source.joyGuid = guid;
      source.element = button;
      ASSERT_TRUE(zevra::ParseKeySendsText(sends, table.keys[k].sends));
    };
    key(setup.keys, 0, 0, "Ctrl+F1");
    key(setup.keys, 1, 1, "Up");
    key(setup.keys, 2, 2, "macro A 50 B");
    key(setup.keys, 3, 3, "RAlt+NumEnter");
    zevra::SlotRecord& motion = setup.keys.MouseSource(0, true);
    motion.joyGuid = guid;
    motion.element = 1;  // the stick's Y
    setup.keys.mice[0] = {zevra::MouseAction::MoveX, 400, zevra::MouseButton::Left};
    zevra::SlotRecord& click = setup.keys.MouseSource(1, false);
    click.joyGuid = guid;
    click.element = 4;
    setup.keys.mice[1] = {zevra::MouseAction::Button, 0, zevra::MouseButton::Left};
    // Mode 1 while the stick's button 6 is held: key row 1 sends F2 there.
    setup.modes.modes.push_back({"Landing", zevra::kDefaultMode});
    setup.modes.changes.push_back({zevra::ModeChangeKind::Hold, 1, {}});
    zevra::SlotRecord& change = setup.modes.sources.Slot(zevra::SlotKind::Button, 0);
    change.joyGuid = guid;
    change.element = 5;
    zevra::KeyModeRows& landing = setup.keyModeRows[1];
    landing.table = setup.keys;
    ASSERT_TRUE(zevra::ParseKeySendsText("F2", landing.table.keys[0].sends));
    landing.own[0] = true;
    zevra::DeviceEntry& entry = setup.devices[setup.deviceCount++];
    entry.instance = guid;
    entry.identity.product = zevra::TextToGuid(stick.product.c_str());
    std::snprintf(entry.identity.name, sizeof entry.identity.name, "%s", stick.name.c_str());
    file = TempFile("keys");
    zevra::IniFileStore store;
    ASSERT_TRUE(zevra::WriteSetup(store, file.c_str(), setup));
    Set(0);
    Restart(file);
    ASSERT_TRUE(probe.Ready());
    // The program's window shows itself as it starts; then the probe takes the front.
    Sleep(500);
    ASSERT_TRUE(probe.ToFront());
    probe.Take();
  }
  // The stick's buttons (and its Y, centred unless given).
  void Set(uint32_t buttons, int32_t y = 16384) {
    const int32_t axes[8] = {16384, y, 16384, 16384, 16384, 16384, 16384, 16384};
    ASSERT_TRUE(simulator.SetController(0, axes, buttons));
  }
  // Waits until `count` key events were seen through window messages, then a little more for the
  // other ways.
  std::vector<KeyProbe::Seen> WaitForKeys(size_t count) {
    WaitFor([&] { return Keys(probe.Peek(), Via::Message).size() >= count; }, 5000);
    Sleep(100);
    return probe.Take();
  }
  void TearDown() override {
    ProgramWithControllersTest::TearDown();
    if (!file.empty()) DeleteFileA(file.c_str());
  }

  KeyProbe probe;
  std::string file;
};

TEST_F(KeysTest, EachRowsKeyReachesWindowsHooksAndDirectInputWithItsScanCodeAndFlag) {
  StartWithKeys();
  Set(Bit(0));
  auto seen = WaitForKeys(2);
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"+A2/1D", "+70/3B"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::Message), (std::vector<std::string>{"+11/1D", "+70/3B"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::DirectInput), (std::vector<std::string>{"+00/1D", "+00/3B"}))
      << Describe(seen);
  Set(0);
  seen = WaitForKeys(2);
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"-70/3B", "-A2/1D"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::DirectInput), (std::vector<std::string>{"-00/3B", "-00/1D"}))
      << Describe(seen);

  Set(Bit(1));
  seen = WaitForKeys(1);
  Set(0);
  auto up = WaitForKeys(1);
  seen.insert(seen.end(), up.begin(), up.end());
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"+26/48e", "-26/48e"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::Message), (std::vector<std::string>{"+26/48e", "-26/48e"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::DirectInput), (std::vector<std::string>{"+00/C8", "-00/C8"}))
      << "DIK_UP" << Describe(seen);

  Set(Bit(3));
  seen = WaitForKeys(2);
  Set(0);
  up = WaitForKeys(2);
  seen.insert(seen.end(), up.begin(), up.end());
  EXPECT_EQ(Keys(seen, Via::Hook),
            (std::vector<std::string>{"+A5/38e", "+0D/1Ce", "-0D/1Ce", "-A5/38e"}))
      << Describe(seen);
  EXPECT_EQ(Keys(seen, Via::DirectInput),
            (std::vector<std::string>{"+00/B8", "+00/9C", "-00/9C", "-00/B8"}))
      << "DIK_RMENU, DIK_NUMPADENTER" << Describe(seen);
}

TEST_F(KeysTest, AMacroSendsItsKeysInOrderWithItsWait) {
  StartWithKeys();
  Set(Bit(2));
  Sleep(50);
  Set(0);
  const auto seen = WaitForKeys(4);
  EXPECT_EQ(Keys(seen, Via::Hook),
            (std::vector<std::string>{"+41/1E", "-41/1E", "+42/30", "-42/30"}))
      << Describe(seen);
  std::vector<double> at;
  for (const KeyProbe::Seen& s : seen) {
    if (s.via == Via::Hook) at.push_back(s.ms);
  }
  ASSERT_EQ(at.size(), 4u);
  EXPECT_GE(at[2] - at[1], 45) << "the wait of 50 ms between A's up and B's down";
  EXPECT_GE(at[1] - at[0], 15) << "a tap holds its key for a while";
}

TEST_F(KeysTest, AMouseRowMovesThePointerAndPressesItsButton) {
  StartWithKeys();
  Set(0, 32767);  // the stick's Y full: 400 pixels a second to the right
  Sleep(500);
  Set(0);
  Sleep(100);
  Set(Bit(4));
  Sleep(100);
  Set(0);
  Sleep(200);
  const auto seen = probe.Take();
  int32_t dx = 0;
  std::vector<uint16_t> buttons;
  for (const KeyProbe::Seen& s : seen) {
    if (s.via != Via::RawMouse) continue;
    dx += s.dx;
    if (s.buttons != 0) buttons.push_back(s.buttons);
  }
  EXPECT_GT(dx, 120) << Describe(seen);
  EXPECT_LT(dx, 280) << Describe(seen);
  EXPECT_EQ(buttons, (std::vector<uint16_t>{RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_LEFT_BUTTON_UP}))
      << Describe(seen);
}

TEST_F(KeysTest, AKeyHeldIsLetGoWithItsSourceAfterAModeChangeAndAtExit) {
  StartWithKeys();
  Set(Bit(0));
  auto seen = WaitForKeys(2);
  Set(Bit(0) | Bit(5));  // into Landing while Ctrl+F1 is held
  Sleep(200);
  seen = probe.Take();
  EXPECT_TRUE(Keys(seen, Via::Hook).empty()) << "held on its source" << Describe(seen);
  Set(Bit(5));
  seen = WaitForKeys(2);
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"-70/3B", "-A2/1D"}))
      << Describe(seen);
  Set(Bit(0) | Bit(5));
  seen = WaitForKeys(1);
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"+71/3C"}))
      << "Landing's own row" << Describe(seen);
  // F2 held, the program ends.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  DWORD code = 0;
  ASSERT_TRUE(run->Ends(&code));
  Sleep(200);
  seen = probe.Take();
  EXPECT_EQ(Keys(seen, Via::Hook), (std::vector<std::string>{"-71/3C"})) << Describe(seen);
  run = std::make_unique<ProgramRun>("");
  window = WaitForWindow(run->Id(), kTitle1);
}

}  // namespace
