// The real ZevraMix.exe with the simulated driver installed: it starts, lists the virtual
// joysticks, sends records at the interval, reports a failing unit and recovers, changes virtual
// joystick, and asks before it closes.
#include "ProgramWithDriver.h"

namespace {

using namespace zevra::test;

TEST_F(ProgramWithDriverTest, StartsAndSendsCentredAxesAndReleasedButtons) {
  EXPECT_TRUE(WaitFor([&] { return Status() == kSending; })) << Status();
  EXPECT_EQ(ControlText(window, 1083), "25");
  ASSERT_TRUE(WaitFor([&] { return Received(0) >= 3; }));
  const uint8_t expected[8] = {0x43, 0x41, 0x54, 0x53, 0x08, 0x00, 0x40, 0x00};
  EXPECT_EQ(std::string(report->last, report->last + 8), std::string(expected, expected + 8));
  EXPECT_EQ(report->last[37], 16);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(report->last[38 + b], 0);
  EXPECT_EQ(Received(1), 0u) << "only the selected virtual joystick is fed";
}

TEST_F(ProgramWithDriverTest, AFailingUnitIsReportedAndRecovers) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  ASSERT_TRUE(simulator.FailUnit(0, kStatusDeviceNotConnected, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == "Error 1167 updating joystick"; })) << Status();
  ASSERT_TRUE(simulator.FailUnit(0, 0, 0));
  EXPECT_TRUE(WaitFor([&] { return Status() == kSending; })) << Status();
}

// A restart of the driver fails every handle opened before it (1617): the link closes and opens
// again at once, and the feed goes on through the new handle.
TEST_F(ProgramWithDriverTest, ADriverRestartHealsTheLinkAtOnce) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  ASSERT_TRUE(simulator.RestartUnit(0));
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 5; })) << Status();
  EXPECT_EQ(report->refused, 1u) << "one send failed, the next went through a new handle";
  EXPECT_TRUE(WaitFor([&] { return Status() == kSending; })) << Status();
}

TEST_F(ProgramWithDriverTest, CodeTwoReopensWithoutAWord) {
  ASSERT_TRUE(WaitFor([&] { return Status() == kSending; }));
  const uint32_t before = Received(0);
  ASSERT_TRUE(simulator.FailUnit(0, kStatusObjectNameNotFound, 3));
  ASSERT_TRUE(WaitFor([&] { return Received(0) > before + 5; }));
  EXPECT_EQ(Status(), kSending);
  EXPECT_EQ(report->refused, 3u);
}

TEST_F(ProgramWithDriverTest, AnotherVirtualJoystickIsFedWhenChosen) {
  HWND list = GetDlgItem(window, 1018);
  SendMessageA(list, CB_SETCURSEL, 1, 0);
  SendMessageA(window, WM_COMMAND, MAKEWPARAM(1018, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_TRUE(WaitFor([&] {
    return GetWindowTextLengthA(window) > 0 &&
           WaitForWindow(run->Id(), "ZevraMix joystick mixer for Virtual Joystick 2") != nullptr;
  }));
  ASSERT_TRUE(WaitFor([&] { return Received(1) >= 2; }));
  const uint32_t first = Received(0);
  Sleep(100);
  EXPECT_EQ(Received(0), first) << "virtual joystick 1 no longer receives";
}

TEST_F(ProgramWithDriverTest, TheCloseQuestionKeepsSendingOnNoAndEndsOnYes) {
  PostMessageA(window, WM_CLOSE, 0, 0);
  HWND question = WaitForWindow(run->Id(), "Confirm exit");
  ASSERT_NE(question, nullptr);
  PostMessageA(question, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 3; }));
  PostMessageA(window, WM_CLOSE, 0, 0);
  ConfirmExit();
}

TEST_F(ProgramWithControllersTest, SticksMovedInTheSimulationReachTheVirtualJoystick) {
  Choose(window, 1000, "Flight Stick");  // X Axis: <- the stick's X
  Choose(window, 1008, "X Axis");
  Choose(window, 1012, "Slider 1");           // Slider: the element first ...
  Choose(window, 1004, "Throttle Quadrant");  // ... then the joystick
  Choose(window, 1033, "Flight Stick");       // Button 1 <- the stick's button 3
  Choose(window, 1041, "Button 3");
  Move(0, 1234, 16384, 0x4);
  Move(1, 16384, 30000, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1234 && SentAxis(*report, 4) == 30000 && report->last[38] == 1;
  })) << SentAxis(*report, 0)
      << " " << SentAxis(*report, 4) << " " << int{report->last[38]};
  Move(0, 32767, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 32767 && report->last[38] == 0;
  }));
  EXPECT_EQ(SentAxis(*report, 1), 16384) << "an unbound axis stays centred";
}

// Unplugged with its button held and its stick off centre, the stick's rows go to rest: nothing
// stays pressed or rolled on the virtual joystick while the throttle feeds on.
TEST_F(ProgramWithControllersTest,
       AnUnpluggedJoystickLeavesItsRowsEmptyUntilItIsBackAndTheOthersFeed) {
  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  Choose(window, 1004, "Throttle Quadrant");
  Choose(window, 1012, "Slider 1");
  Choose(window, 1033, "Flight Stick");
  Choose(window, 1041, "Button 1");
  Move(0, 1234, 16384, 0x1);
  Move(1, 16384, 30000, 0);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1234 && SentAxis(*report, 4) == 30000 && report->last[38] == 1;
  }));
  ASSERT_TRUE(simulator.PlugController(0, false));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 2; })) << ListCount(window, 1000);
  EXPECT_EQ(ListText(window, 1000, 1), "Throttle Quadrant");
  EXPECT_EQ(Selected(window, 1000), "") << "the absent joystick's row shows nothing";
  EXPECT_EQ(Selected(window, 1008), "");
  EXPECT_EQ(Selected(window, 1004), "Throttle Quadrant");
  EXPECT_EQ(Selected(window, 1012), "Slider 1");
  Move(1, 16384, 20000, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 16384 && report->last[38] == 0 && SentAxis(*report, 4) == 20000;
  })) << "the stick's rows rest: "
      << SentAxis(*report, 0) << " " << int{report->last[38]} << " " << SentAxis(*report, 4);

  // Plugged in again, the stick is a new device under Wine (a new instance GUID); the only one of
  // its product and name, it takes the row back.
  ASSERT_TRUE(simulator.PlugController(0, true, L"Flight Stick"));
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000) == "Flight Stick"; }));
  Move(0, 4321, 16384, 0);
  Move(1, 16384, 25000, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 4321 && SentAxis(*report, 4) == 25000;
  })) << SentAxis(*report, 0);
}

// The system's word of a sleep: the record goes to rest once and nothing more is sent; of the
// resume: the feed comes back through a link opened afresh, with the stick's values.
TEST_F(ProgramWithControllersTest, ASleepRestsTheRecordAndSendsNothingUntilTheResume) {
  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  Choose(window, 1033, "Flight Stick");
  Choose(window, 1041, "Button 1");
  Move(0, 1234, 16384, 0x1);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1234 && report->last[38] == 1;
  }));
  PostMessageA(window, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 16384 && report->last[38] == 0;
  })) << "at rest: "
      << SentAxis(*report, 0) << " " << int{report->last[38]};
  Sleep(100);
  const uint32_t asleep = Received(0);
  Sleep(300);
  EXPECT_EQ(Received(0), asleep) << "nothing sent while asleep";
  PostMessageA(window, WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1234 && report->last[38] == 1;
  })) << SentAxis(*report, 0);
}

// "Check set-up..." from the system menu against the simulated driver: the bus and its two
// virtual joysticks, the one fed taking records, the stick the set-up names connected; then, the
// stick unplugged, it is named missing. Escape closes it.
TEST_F(ProgramWithControllersTest, TheSetUpCheckTellsWhatWorksAndWhatIsMissing) {
  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  Move(0, 1234, 16384, 0);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 1234;
  }));
  const auto check = [&] {
    PostMessageA(window, WM_SYSCOMMAND, 80, 0);
    HWND dialog = WaitForWindow(run->Id(), "Check set-up");
    std::vector<std::string> lines;
    if (dialog == nullptr) return lines;
    HWND list = GetDlgItem(dialog, 2680);
    const auto count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      // In the wide form: another process's list box hands its text over as it keeps it.
      wchar_t wide[400] = {};
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
      char text[800] = {};
      WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, nullptr, nullptr);
      lines.emplace_back(text);
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    WaitFor([&] { return !IsWindow(dialog); });
    return lines;
  };
  const std::vector<std::string> working = check();
  ASSERT_GE(working.size(), 4u);
  EXPECT_EQ(working[0], "OK\tThe driver's bus is found and lists 2 virtual joysticks: 1, 2.");
  EXPECT_EQ(working[1], "OK\tVirtual joystick 1 opens and takes every record.");
  EXPECT_EQ(working[2], "OK\tController \"Flight Stick\" is connected.");
  ASSERT_TRUE(simulator.PlugController(0, false));
  EXPECT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 2; }));
  const std::vector<std::string> missing = check();
  ASSERT_GE(missing.size(), 3u);
  EXPECT_EQ(missing[2],
            "!!\tController \"Flight Stick\" is missing: plug it in; ZevraMix finds it again by "
            "its product and name.");
  ASSERT_TRUE(simulator.PlugController(0, true, L"Flight Stick"));
}

TEST_F(ProgramWithControllersTest, SameNamedJoysticksKeepTheirOwnRowsAcrossARescan) {
  ASSERT_TRUE(simulator.PlugController(2, true, L"Flight Stick"));
  run.reset();  // a fresh start lists all three
  ASSERT_TRUE(WaitForListing({"Flight Stick", "Flight Stick", "Throttle Quadrant"}));
  run = std::make_unique<ProgramRun>("");
  window = WaitForWindow(run->Id(), kTitle1);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 4; }));
  const std::vector<int> xItems = PositionsOf(window, 1000, "Flight Stick");
  const std::vector<int> yItems = PositionsOf(window, 1001, "Flight Stick");
  ASSERT_EQ(xItems.size(), 2u);
  ASSERT_EQ(yItems.size(), 2u);
  ChooseAt(window, 1000, xItems[0]);  // X Axis <- the first "Flight Stick"'s X
  Choose(window, 1008, "X Axis");
  ChooseAt(window, 1001, yItems[1]);  // Y Axis <- the second one's X
  Choose(window, 1009, "X Axis");
  Move(0, 2000, 16384, 0);
  Move(2, 3000, 16384, 0);
  ASSERT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) + SentAxis(*report, 1) == 5000;
  })) << SentAxis(*report, 0)
      << " " << SentAxis(*report, 1);
  // Which simulated stick feeds X: its value tells.
  const uint32_t xSource = SentAxis(*report, 0) == 2000 ? 0 : 2;
  const uint32_t ySource = 2 - xSource;

  ASSERT_TRUE(simulator.PlugController(1, false));  // the throttle goes: an automatic rescan
  ASSERT_TRUE(WaitFor([&] { return ListCount(window, 1000) == 3; }));
  Move(xSource, 4000, 16384, 0);
  Move(ySource, 5000, 16384, 0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 4000 && SentAxis(*report, 1) == 5000;
  })) << SentAxis(*report, 0)
      << " " << SentAxis(*report, 1);
  EXPECT_EQ(Selected(window, 1000), "Flight Stick");
  EXPECT_EQ(Selected(window, 1001), "Flight Stick");
  EXPECT_NE(SendMessageA(GetDlgItem(window, 1000), CB_GETCURSEL, 0, 0),
            SendMessageA(GetDlgItem(window, 1001), CB_GETCURSEL, 0, 0))
      << "each row shows its own joystick";
}

TEST_F(ProgramWithDriverTest, TheAboutBoxOpensFromTheSystemMenuAndEscapeEnds) {
  PostMessageA(window, WM_SYSCOMMAND, 16, 0);
  HWND about = WaitForWindow(run->Id(), "About ZevraMix");
  ASSERT_NE(about, nullptr);
  PostMessageA(about, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindow(about); }));
  const uint32_t before = Received(0);
  EXPECT_TRUE(WaitFor([&] { return Received(0) > before + 2; })) << "still sending";

  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  ASSERT_TRUE(GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread));
  ASSERT_NE(thread.hwndFocus, nullptr);
  PostMessageA(thread.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  PostMessageA(thread.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
  DWORD code = 0;
  EXPECT_TRUE(run->Ends(&code)) << "Escape ends the program";
  window = nullptr;
}

TEST_F(ProgramWithControllersTest, SettingsGoThroughTheFileDialogsAndTheCommandLine) {
  char folder[MAX_PATH] = {};
  GetTempPathA(sizeof folder, folder);
  const std::string file =
      std::string(folder) + "zevramix-e2e-" + std::to_string(GetCurrentProcessId()) + ".ini";
  DeleteFileA(file.c_str());
  Choose(window, 1000, "Flight Stick");
  Choose(window, 1008, "X Axis");
  Choose(window, 1033, "Throttle Quadrant");
  Choose(window, 1041, "Button 2");
  SendMessageA(GetDlgItem(window, 1083), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("10"));
  Click(window, 1084);

  Click(window, 1020);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Save As", file));
  ASSERT_TRUE(WaitUntilIdle(window));
  // The interval is the last key saved.
  ASSERT_TRUE(WaitFor([&] { return Setting(file, "UpdateInterval") == "10"; }))
      << Setting(file, "UpdateInterval");
  EXPECT_EQ(Setting(file, "VirtualJoyNumber"), "1");
  EXPECT_EQ(Setting(file, "Axis1AxisIndex"), "0");
  EXPECT_EQ(Setting(file, "Button1ButtonIndex"), "1");
  EXPECT_EQ(Setting(file, "Button16ButtonIndex"), "-1");
  EXPECT_NE(Setting(file, "Axis1JoyGUID"), "{00000000-0000-0000-0000-000000000000}");
  EXPECT_EQ(Setting(file, "Axis2JoyGUID"), "{00000000-0000-0000-0000-000000000000}");

  Choose(window, 1000, "<clear>");
  Choose(window, 1033, "<clear>");
  ASSERT_EQ(Selected(window, 1000), "");
  Click(window, 1019);
  ASSERT_TRUE(AnswerFileDialog(run->Id(), "Open", file));
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000) == "Flight Stick"; }));
  EXPECT_EQ(Selected(window, 1033), "Throttle Quadrant");
  Move(0, 2222, 16384, 0);
  Move(1, 16384, 16384, 0x2);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 2222 && report->last[38] == 1;
  })) << "the loaded rows feed";

  // The same file named on the command line: the program starts with those rows.
  Restart(file);
  EXPECT_TRUE(WaitFor([&] { return Selected(window, 1000) == "Flight Stick"; }));
  EXPECT_EQ(Selected(window, 1008), "X Axis");
  EXPECT_EQ(Selected(window, 1041), "Button 2");
  EXPECT_EQ(ControlText(window, 1083), "10");
  Move(0, 3333, 16384, 0x0);
  EXPECT_TRUE(WaitFor([&] {
    Received(0);
    return SentAxis(*report, 0) == 3333;
  }));
  DeleteFileA(file.c_str());
}

}  // namespace
