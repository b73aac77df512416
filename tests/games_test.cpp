// Set-ups that follow the game: the rules file, which rule holds for the program in front and
// those running (the shell's and the program's own windows never count, an ended program no
// longer holds), and the switch itself in the running program: the game's set-up fed at once
// with its title, tooltip and notice, the user's own back afterwards with the changes made to it,
// and a load by the user winning until another rule holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/games/GameChoice.h"
#include "app/games/GameRules.h"
#include "app/games/SetupSwitch.h"
#include "mapping/GuidText.h"
#include "platform/portable/IniDocument.h"
#include "support/AppFixture.h"
#include "support/ProfileFile.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

using test::TestGuid;

// The returned string is a copy, so nothing points into the local buffer after the call.
std::string GuidText(const Guid& guid) {
  char text[kGuidTextSize];
  GuidToText(guid, text);
  return text;
}

// Rules 1, 4 and 6 survive. Rule 2 has a character that a file name cannot hold, rule 3 names no
// set-up, and rule 7 has a control character in its path. Number 5 is missing, which is no problem
// worth saying. Rule 6 has a While that is not known, so it is reported but kept.
TEST(GameRulesTest, ReadsTheRulesInOrderAndSaysEachLineItCannotTake) {
  const std::string path = test::TestFilePath("games");
  test::WriteWholeFile(
      path,
      "[ZevraMix Games]\nSwitch=1\nProgram1=DCS.exe\nSetup1=C:\\Games\\Flight.ini\n"
      "While1=front\nProgram2=bad*name.exe\nSetup2=x.ini\nProgram3=Race.exe\n"
      "Program4=C:\\Sims\\Sim.exe\nSetup4=sim.ini\nWhile4=running\n"
      "Program6=Pedals.exe\nSetup6=pedals.ini\nWhile6=always\nProgram7=Box.exe\n"
      "Setup7=box\x01.ini\nOtherwise=desk.ini\n");
  IniFileStore store;
  std::vector<std::string> problems;
  const GameRules rules = ReadGameRules(store, path.c_str(), &problems);
  EXPECT_TRUE(rules.switching);
  // The file has no line about the notice, so this checks that it is on unless the file says
  // otherwise.
  EXPECT_TRUE(rules.notice);
  EXPECT_EQ(rules.otherwise, "desk.ini");
  ASSERT_EQ(rules.rules.size(), 3u);
  EXPECT_EQ(rules.rules[0], (GameRule{"DCS.exe", "C:\\Games\\Flight.ini", GameWhile::Front}));
  EXPECT_EQ(rules.rules[1], (GameRule{"C:\\Sims\\Sim.exe", "sim.ini", GameWhile::Running}));
  EXPECT_EQ(rules.rules[2], (GameRule{"Pedals.exe", "pedals.ini", GameWhile::Front}))
      << "a gap in the numbers is skipped; an unknown While reads as front";
  // Each problem quotes the line at fault with its key and value, in the order of the rule
  // numbers. For rule 3 the line quoted is the empty Setup3, since that is what is missing.
  EXPECT_EQ(problems,
            (std::vector<std::string>{
                "[ZevraMix Games] Program2=bad*name.exe: a program is a file name like DCS.exe "
                "or a full path, without any of < > \" | ? *, so that rule is left out.",
                "[ZevraMix Games] Setup3=: a rule needs the set-up file it uses, a path without "
                "control characters, so that rule is left out.",
                "[ZevraMix Games] While6=always: a rule holds while its program is in front "
                "(front) or while it runs (running), so that rule holds while in front.",
                "[ZevraMix Games] Setup7=box\x01.ini: a rule needs the set-up file it uses, a "
                "path without control characters, so that rule is left out."}));
}

// A bad Otherwise costs just itself: the rule beside it is still read. The tab and the spaces
// around the name in Program1 are dropped before the name is checked and stored.
TEST(GameRulesTest, AnOtherwiseWithAControlCharacterIsSaidAndLeavesTheLoadedSetUp) {
  const std::string path = test::TestFilePath("games");
  test::WriteWholeFile(
      path, "[ZevraMix Games]\nOtherwise=desk\x02.ini\nProgram1=  DCS.exe\t\nSetup1=f.ini\n");
  IniFileStore store;
  std::vector<std::string> problems;
  const GameRules rules = ReadGameRules(store, path.c_str(), &problems);
  EXPECT_TRUE(rules.otherwise.empty());
  ASSERT_EQ(rules.rules.size(), 1u);
  EXPECT_EQ(rules.rules[0].program, "DCS.exe") << "no spaces around a name";
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "[ZevraMix Games] Otherwise=desk\x02.ini: a set-up file is a path "
                          "without control characters, so the set-up loaded is used when no rule "
                          "holds."}));
}

// The file starts with a rule numbered 9, higher than the two that are written. Were the new lines
// just laid over the old section, that rule would come back as a third.
TEST(GameRulesTest, AWriteReadsBackAsItWasAndReplacesTheWholeSection) {
  const std::string path = test::TestFilePath("games");
  test::WriteWholeFile(path,
                       "[ZevraMix Games]\nProgram9=Old.exe\nSetup9=old.ini\n[Other]\nKeep=1\n");
  IniFileStore store;
  GameRules rules;
  rules.switching = true;
  rules.notice = false;
  rules.rules = {{"notepad.exe", "C:\\Games\\Flight.ini", GameWhile::Front},
                 {"Race.exe", "race.ini", GameWhile::Running}};
  ASSERT_TRUE(WriteGameRules(store, path.c_str(), rules));
  const GameRules read = ReadGameRules(store, path.c_str());
  EXPECT_TRUE(read.switching);
  EXPECT_FALSE(read.notice);
  EXPECT_EQ(read.rules, rules.rules) << "the old rule 9 is gone";
  EXPECT_TRUE(read.otherwise.empty());
  // The neighbouring section is not part of the rules and has to survive the write.
  EXPECT_EQ(test::DocumentProfile().GetInt("Other", "Keep", 0, path.c_str()), 1);
}

// A rule past the 64th is said and left out, and a save of the rules keeps it in the file.
TEST(GameRulesTest, ARulePastTheLimitIsSaidAndKeptByASave) {
  // The limit is on the number of a rule, not on how many there are: this file has a single good
  // rule, and Program65 is still past the limit.
  IniDocument file(
      "[ZevraMix Games]\nSwitch=1\nProgram1=DCS.exe\nSetup1=f.ini\n"
      "Program65=Late.exe\nSetup65=late.ini\nWhile65=running\n"
      "Setup66=only.ini\nTheirs=1\n");
  std::vector<std::string> problems;
  GameRules rules = ReadGameRules(file, &problems);
  EXPECT_EQ(rules.rules.size(), 1u);
  // Rule 66 has no Program line, so the message quotes the line that is there. Each number gets
  // one message, though rule 65 has three lines.
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "[ZevraMix Games] Program65=Late.exe: a games file holds up to 64 "
                          "rules, so that rule is left out (a save keeps it).",
                          "[ZevraMix Games] Setup66=only.ini: a games file holds up to 64 rules, "
                          "so that rule is left out (a save keeps it)."}));
  // Rules are written numbered from 1 without gaps, so the added one becomes Program2. The lines
  // past the limit and the unknown key Theirs keep their names and values.
  rules.rules.push_back({"Race.exe", "race.ini", GameWhile::Front});
  WriteGameRules(rules, file);
  EXPECT_EQ(file.Get("ZevraMix Games", "Program65"), "Late.exe");
  EXPECT_EQ(file.Get("ZevraMix Games", "While65"), "running");
  EXPECT_EQ(file.Get("ZevraMix Games", "Setup66"), "only.ini");
  EXPECT_EQ(file.Get("ZevraMix Games", "Theirs"), "1");
  EXPECT_EQ(file.Get("ZevraMix Games", "Program2"), "Race.exe");
}

struct SwitchCase {
  const char* lines;
  bool switching;
};

class SwitchingRead : public ::testing::TestWithParam<SwitchCase> {};

// Rules written by hand without a word of switching switch; a file that says so does not.
TEST_P(SwitchingRead, FollowsTheSwitchLineOrElseTheRules) {
  const GameRules rules =
      ReadGameRules(IniDocument(std::string("[ZevraMix Games]\n") + GetParam().lines));
  EXPECT_EQ(rules.switching, GetParam().switching) << GetParam().lines;
}

// An empty Switch counts as no Switch line, so the rule decides. Without that line, at least one
// rule that could be taken is needed: neither an Otherwise alone nor a rule refused for its name
// turns switching on.
INSTANTIATE_TEST_SUITE_P(
    Files, SwitchingRead,
    ::testing::Values(SwitchCase{"Program1=DCS.exe\nSetup1=f.ini\n", true},
                      SwitchCase{"Program1=DCS.exe\nSetup1=f.ini\nSwitch=0\n", false},
                      SwitchCase{"Program1=DCS.exe\nSetup1=f.ini\nSwitch=\n", true},
                      SwitchCase{"Switch=1\n", true}, SwitchCase{"Otherwise=desk.ini\n", false},
                      SwitchCase{"Program1=bad|name\nSetup1=f.ini\n", false}));

// The Switch line here is in another section, so it must not be taken for the games' own.
TEST(GameRulesTest, AFileWithoutTheSectionMeansNoRulesAndSwitchingOff) {
  IniDocument other;
  other.Set("Other", "Switch", "1");
  const GameRules rules = ReadGameRules(other);
  EXPECT_FALSE(rules.switching);
  EXPECT_TRUE(rules.rules.empty());
}

struct MatchCase {
  const char* rule;
  const char* path;
  bool matches;
};

class ProgramMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(ProgramMatchTest, AFileNameMatchesAnyFolderAPathOnlyItselfBothWithoutCase) {
  EXPECT_EQ(ProgramMatches(GetParam().rule, GetParam().path), GetParam().matches);
}

// The name has to match as a whole: "CS.exe" is the end of "DCS.exe" and still does not match. An
// empty path or an empty rule matches nothing, so a program whose path is not known cannot set off
// a rule.
INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramMatchTest,
    ::testing::Values(MatchCase{"DCS.exe", "C:\\Games\\DCS\\bin\\DCS.exe", true},
                      MatchCase{"dcs.EXE", "C:\\Games\\DCS\\bin\\DCS.exe", true},
                      MatchCase{"DCS.exe", "C:\\Games\\DCS\\bin\\DCS_updater.exe", false},
                      MatchCase{"CS.exe", "C:\\Games\\DCS.exe", false},
                      MatchCase{"C:\\Games\\DCS.exe", "c:\\games\\dcs.exe", true},
                      MatchCase{"C:\\Games\\DCS.exe", "D:\\Games\\DCS.exe", false},
                      MatchCase{"DCS.exe", "", false}, MatchCase{"", "C:\\DCS.exe", false}));

// Look returns the index of the rule that holds, or kNoRule. The tests change the fakes between
// looks, and the same watch is used throughout a test because it remembers the last program in
// front that counted.
class GameWatchTest : public ::testing::Test {
 protected:
  // The 7 is the second half of the process's identity and has to agree with the entries in
  // processes.running; a test that lists another number there describes another process.
  void Front(uint32_t id, const std::string& path, const std::string& windowClass = "Game") {
    programs.hasFront = true;
    programs.front = {{id, 7}, path, windowClass};
  }
  test::FakeProgramWatch programs;
  test::FakeProcesses processes;
  // Built from the two fakes above, so they have to stay declared before it.
  GameWatch watch{programs, processes};
  GameRules rules{true, true, {{"notepad.exe", "flight.ini", GameWhile::Front}}, ""};
};

TEST_F(GameWatchTest, TheShellAndTheProgramsOwnWindowsDoNotChangeTheProgramInFront) {
  processes.running = {{10, 7}};
  Front(10, "C:\\windows\\notepad.exe");
  EXPECT_EQ(watch.Look(rules), 0);
  // These windows are known by their class. Process 20 is not a game and matches no rule, so an
  // answer of 0 shows that the watch still goes by notepad.
  for (const char* shell : {"MultitaskingViewFrame", "Shell_TrayWnd", "Progman", "WorkerW"}) {
    Front(20, "C:\\windows\\explorer.exe", shell);
    EXPECT_EQ(watch.Look(rules), 0) << shell << " in front: still notepad's";
  }
  // Here the class is the ordinary "Game" of the default argument, so the Start menu has to be
  // known by its path.
  Front(30, "C:\\Windows\\SystemApps\\StartMenuExperienceHost.exe");
  EXPECT_EQ(watch.Look(rules), 0) << "the Start menu";
  Front(processes.current.id, "C:\\ZevraMix\\ZevraMix.exe");
  EXPECT_EQ(watch.Look(rules), 0) << "ZevraMix's own window";
  programs.hasFront = false;
  EXPECT_EQ(watch.Look(rules), 0) << "no window in front (between two)";
  // The opposite check: a window that is neither the shell's nor the program's own does replace
  // notepad, although notepad is still running.
  Front(40, "C:\\windows\\winver.exe");
  EXPECT_EQ(watch.Look(rules), kNoRule) << "another program";
}

TEST_F(GameWatchTest, AProgramThatEndedNoLongerHoldsWhateverIsInFront) {
  processes.running = {{10, 7}};
  Front(10, "C:\\windows\\notepad.exe");
  EXPECT_EQ(watch.Look(rules), 0);
  // The desktop in front does not count as another program, so by itself it would leave notepad's
  // rule holding. What ends the rule is that process 10 is gone from the list of those running.
  Front(20, "C:\\windows\\explorer.exe", "Progman");
  processes.running.clear();  // notepad closed; the desktop came to the front
  EXPECT_EQ(watch.Look(rules), kNoRule);
}

TEST_F(GameWatchTest, ARunningRuleHoldsWhileItsProgramRunsAndTheFirstRuleWins) {
  // Inserted at the front, so notepad's rule moves from index 0 to 1. That is why the first look
  // gives 1, and the later 0 means that the sim's rule has won although notepad is in front.
  rules.rules.insert(rules.rules.begin(), {"Sim.exe", "sim.ini", GameWhile::Running});
  processes.running = {{10, 7}};
  Front(10, "C:\\windows\\notepad.exe");
  EXPECT_EQ(watch.Look(rules), 1);
  programs.running = {"C:\\Sims\\Sim.exe"};
  // The list of running programs is read once in a number of looks, so this many are made to be
  // sure that a reading falls among them.
  for (int look = 0; look < kRunningLookEvery; ++look) watch.Look(rules);
  EXPECT_EQ(watch.Look(rules), 0) << "the programs running are looked at now and then";
  // That is out of kRunningLookEvery + 2 looks in this test.
  EXPECT_LE(programs.runningLooks, 3) << "not at every look";
}

// A game a running rule names ends while another program is in front: the next look notices it,
// not the next look at every program running.
TEST_F(GameWatchTest, ARunningRulesProgramThatEndedIsNoticedAtTheNextLook) {
  rules.rules.insert(rules.rules.begin(), {"Sim.exe", "sim.ini", GameWhile::Running});
  // Process 50 is the sim and 60 is winver, which stays in front throughout. The sim's rule
  // therefore holds by its running alone, and no change of the program in front can hide a late
  // answer.
  processes.running = {{10, 7}, {50, 9}, {60, 7}};
  programs.running = {"C:\\windows\\notepad.exe", "C:\\Sims\\Sim.exe"};
  programs.runningProcesses = {{10, 7}, {50, 9}};
  Front(60, "C:\\windows\\winver.exe");
  EXPECT_EQ(watch.Look(rules), 0);
  EXPECT_EQ(watch.Look(rules), 0);
  // Taken after two looks, so the first reading of the running programs is already counted and
  // what follows measures just what the end of the sim causes.
  const int looks = programs.runningLooks;
  processes.running = {{10, 7}, {60, 7}};  // the sim ended, winver still in front
  programs.running = {"C:\\windows\\notepad.exe"};
  programs.runningProcesses = {{10, 7}};
  // The watch follows the processes behind a running rule at each look. One of them ending makes
  // it read the whole list at once instead of waiting for its turn.
  EXPECT_EQ(watch.Look(rules), kNoRule);
  EXPECT_EQ(programs.runningLooks, looks + 1) << "one look at the programs running";
  EXPECT_EQ(watch.Look(rules), kNoRule);
  // The rule no longer holds and nothing else has ended, so the costly reading goes back to its
  // usual pace.
  EXPECT_EQ(programs.runningLooks, looks + 1) << "and not again while nothing ended";
}

// The running program: the user's set-up feeds X from the stick; the rule for notepad names
// Flight.ini, which feeds X from the throttle's Y.
class GameSwitchTest : public test::AppFixture {
 protected:
  // The two set-ups feed X from different devices with different values, so a single number tells
  // which is in use: 1111 is the user's and 2222 the game's. Their update intervals, 10 and 25,
  // tell them apart as well. The files are written here because the program reads them once
  // RunProgram starts it.
  GameSwitchTest() {
    input.Device(TestGuid(1)).SetAxis(0, 1111);
    input.Device(TestGuid(2)).SetAxis(1, 2222);
    fakes.programs.rulesFile = test::TestFilePath("games");
    flight = test::TestFilePath("Flight");
    user = test::TestFilePath("user");
    test::WriteWholeFile(flight,
                         "[ZevraMix]\nVirtualJoyNumber=1\nAxis1JoyGUID=" + GuidText(TestGuid(2)) +
                             "\nAxis1AxisIndex=1\nUpdateInterval=25\n");
    test::WriteWholeFile(user,
                         "[ZevraMix]\nVirtualJoyNumber=1\nAxis1JoyGUID=" + GuidText(TestGuid(1)) +
                             "\nAxis1AxisIndex=0\nUpdateInterval=10\n");
    test::WriteWholeFile(
        fakes.programs.rulesFile,
        "[ZevraMix Games]\nSwitch=1\nProgram1=notepad.exe\nSetup1=" + flight + "\nWhile1=front\n");
    // Notepad's process is alive before its window comes to the front; a rule does not hold for a
    // process that is not in this list.
    fakes.processes.running = {{77, 1}};
  }
  // ProgramsLook stands for the program's regular look, so the switch is done by the time this
  // returns. Call it inside RunProgram, where the window exists.
  void NotepadInFront() {
    fakes.programs.hasFront = true;
    fakes.programs.front = {{77, 1}, "C:\\windows\\system32\\notepad.exe", "Notepad"};
    Events().ProgramsLook();
  }
  // Leaves the desktop in front, which does not count as another program, so it is the emptied
  // list that ends the rule. A test that brings notepad back has to fill the list again first.
  void NotepadEnds() {
    fakes.processes.running.clear();
    fakes.programs.front = {{88, 1}, "C:\\windows\\explorer.exe", "Progman"};
    Events().ProgramsLook();
  }
  // Runs one update tick on the test's own thread and reads X from the last record the driver got.
  // -1 means that no record was sent, which keeps back() from being called on an empty list.
  int32_t SentX(MainWindow& mixer) {
    RunUpdateTick(mixer.Parts().workerContext);
    const auto received = driver.Received("\\\\.\\ZevraIOCTL1");
    return received.empty() ? -1 : RecordAxis(received.back().data(), 0);
  }
  std::string flight;
  std::string user;
};

TEST_F(GameSwitchTest, TheGameInFrontSwitchesTheFeedAndItsEndBringsTheUsersSetUpBack) {
  RunProgram(user, [&](MainWindow& mixer) {
    EXPECT_TRUE(fakes.programs.watching);
    EXPECT_EQ(SentX(mixer), 1111);
    // A copy, since the settings change under the switch and the name has to be compared
    // afterwards.
    const std::string dialogFile = mixer.Parts().settings.SettingsFileName;
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 2222) << "the next record comes from the game's set-up";
    EXPECT_EQ(window.Title(),
              "ZevraMix joystick mixer for Virtual Joystick 1 - " + SetupName(flight));
    EXPECT_EQ(mixer.Records().updateIntervalMs.load(), 25);
    MonitorFrame frame;
    mixer.Parts().monitor.Frame(-1, -1, frame);
    EXPECT_EQ(frame.caption, "ZevraMix monitor - " + SetupName(flight));
    // The tooltip belongs to the tray icon, so the window is minimised first. It stays there for
    // the rest of the test, which is how the later check sees the tooltip change while the icon is
    // already shown.
    ASSERT_TRUE(Events().MinimiseAsked());
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 1 - " + SetupName(flight));
    EXPECT_EQ(fakes.notice.shown, std::vector<std::string>{SetupName(flight)});
    EXPECT_EQ(std::string(mixer.Parts().settings.SettingsFileName), flight)
        << "Save .ini offers the game's file while its set-up is shown";
    NotepadEnds();
    EXPECT_EQ(mixer.Parts().settings.SettingsFileName, dialogFile) << "and the user's again";
    EXPECT_EQ(SentX(mixer), 1111);
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
    EXPECT_EQ(shell.tooltip, "ZevraMix: virtual joystick 1") << "the tray follows";
    EXPECT_EQ(mixer.Records().updateIntervalMs.load(), 10);
    // Going back to the user's set-up gives a notice too, so there are two in all.
    EXPECT_EQ(fakes.notice.shown.size(), 2u);
  });
  EXPECT_FALSE(fakes.programs.watching) << "the watch ends with the window";
}

// The rule names a program that is not running, and the two files swap parts: the user's is the
// rule's and Flight.ini is the one for no rule. No look is asked for before the first tick, so
// 2222 shows that the choice is made while the program starts.
TEST_F(GameSwitchTest, TheSetUpForNoRuleIsUsedFromTheStartWhenNoRuleHolds) {
  test::WriteWholeFile(fakes.programs.rulesFile,
                       "[ZevraMix Games]\nSwitch=1\nProgram1=other.exe\nSetup1=" + user +
                           "\nOtherwise=" + flight + "\n");
  RunProgram(user, [&](MainWindow& mixer) {
    EXPECT_EQ(SentX(mixer), 2222) << "no rule holds: the set-up for no rule, at once";
    EXPECT_EQ(window.Title(),
              "ZevraMix joystick mixer for Virtual Joystick 1 - " + SetupName(flight));
  });
}

// Each set-up is changed to the other one's source, so the values swap. When notepad returns, the
// game's file on disk still names the throttle, which would give 2222; 1111 shows that the change
// made in the window was kept and not read over from the file. It also shows that the edit after
// NotepadEnds went to the user's set-up alone.
TEST_F(GameSwitchTest, ChangesInTheWindowBelongToTheSetUpShownAndStayForTheRun) {
  RunProgram(user, [&](MainWindow& mixer) {
    NotepadInFront();
    ChooseController(SlotIdOf(SlotKind::Axis, 0), "Stick");
    ChooseElement(SlotIdOf(SlotKind::Axis, 0), 0);  // the game's X now from the stick's X
    EXPECT_EQ(SentX(mixer), 1111);
    NotepadEnds();
    ChooseController(SlotIdOf(SlotKind::Axis, 0), "Throttle");
    ChooseElement(SlotIdOf(SlotKind::Axis, 0), 1);  // the user's X now from the throttle's Y
    EXPECT_EQ(SentX(mixer), 2222);
    fakes.processes.running = {{77, 1}};
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 1111) << "the game's set-up as changed in the window";
  });
}

// A game's set-up that the window showed but did not change follows its file: changed on disk
// while the game is away, it is what the game gets when it comes back.
TEST_F(GameSwitchTest, AGamesSetUpShownUnchangedIsReadAgainWhenItsFileChanges) {
  // A third value on an axis that neither set-up uses at first, so 3333 can come from the
  // rewritten file and nothing else.
  input.Device(TestGuid(2)).SetAxis(3, 3333);
  RunProgram(user, [&](MainWindow& mixer) {
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 2222);
    NotepadEnds();
    EXPECT_EQ(SentX(mixer), 1111);
    test::WriteWholeFile(flight,
                         "; changed by hand\n[ZevraMix]\nVirtualJoyNumber=1\n"
                         "Axis1JoyGUID=" +
                             GuidText(TestGuid(2)) + "\nAxis1AxisIndex=3\nUpdateInterval=25\n");
    // Time passes with the game away, in looks, so that the changed file is noticed before notepad
    // comes back.
    for (int look = 0; look < kRunningLookEvery; ++look) Events().ProgramsLook();
    fakes.processes.running = {{77, 1}};
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 3333) << "the game's set-up as its file holds it now";
  });
}

// The load replaces the game's set-up while its rule still holds. The next look finds the same
// rule as before, and since a switch follows a change of rule, it leaves the loaded set-up alone.
TEST_F(GameSwitchTest, ALoadByTheUserWinsUntilAnotherRuleHolds) {
  RunProgram(user, [&](MainWindow& mixer) {
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 2222);
    fileDialogs.answer = user;
    Events().LoadAsked();
    EXPECT_EQ(SentX(mixer), 1111);
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 1111) << "notepad still in front: no change, the load stands";
    // The title has lost the game's set-up name, so the window agrees with the feed about what is
    // loaded.
    EXPECT_EQ(window.Title(), "ZevraMix joystick mixer for Virtual Joystick 1");
  });
}

TEST_F(GameSwitchTest, ARuleWhoseSetUpCannotBeReadIsSaidOnceAndHoldsNoSetUp) {
  // Removed before the program starts, so the rule is already without its set-up when it is first
  // prepared. Notepad in front then changes nothing and the user's 1111 goes on.
  std::remove(flight.c_str());
  RunProgram(user, [&](MainWindow& mixer) {
    NotepadInFront();
    EXPECT_EQ(SentX(mixer), 1111);
    Events().MenuChosen(MenuCommand::Games);  // OK with the rules as they are: prepared again
  });
  // Checked after the run so that messages from the start, the switch and the dialog are all
  // counted. The rules are prepared at least twice, and the second time must not repeat the
  // message.
  ASSERT_EQ(BoxTexts().size(), 1u) << "said once a run";
  EXPECT_EQ(BoxTexts()[0], flight +
                               ": the set-up of a game rule cannot be read, so the rules "
                               "that name it are left out.");
}

// Starts from an empty rules file, so nothing is watched until OK in the dialog turns switching
// on. The dialog tries to add two rules: "bad|name" is refused, and notepad's is taken.
TEST_F(GameSwitchTest, TheGamesDialogWritesTheRulesAndFollowsThemAtOnce) {
  test::WriteWholeFile(fakes.programs.rulesFile, "");
  fakes.programs.running = {"C:\\windows\\notepad.exe", "C:\\windows\\notepad.exe"};
  fakes.gamesDialog.choose = [](GamesRequest& request) { request.switching = true; };
  fakes.gamesDialog.adds = {{"bad|name", "x.ini", false}, {"notepad.exe", flight, false}};
  RunProgram(user, [&](MainWindow& mixer) {
    EXPECT_FALSE(fakes.programs.watching);
    // Set before the dialog opens, and no look is asked for afterwards. The 2222 below therefore
    // shows that OK itself looks at the program in front and does not wait for the next regular
    // look.
    fakes.programs.hasFront = true;
    fakes.programs.front = {{77, 1}, "C:\\windows\\system32\\notepad.exe", "Notepad"};
    Events().MenuChosen(MenuCommand::Games);
    // Two copies of notepad are running under a full path; the dialog offers one entry with the
    // bare file name.
    EXPECT_EQ(fakes.gamesDialog.shown.running, std::vector<std::string>{"notepad.exe"});
    EXPECT_EQ(fakes.gamesDialog.refused.size(), 1u);
    EXPECT_TRUE(fakes.programs.watching);
    EXPECT_EQ(SentX(mixer), 2222) << "notepad is in front already";
    // Off again: the user's set-up comes back.
    fakes.gamesDialog.adds.clear();
    // Nothing is added this time and the rule is left alone, so the return to 1111 comes from
    // switching being off.
    fakes.gamesDialog.choose = [](GamesRequest& request) { request.switching = false; };
    Events().MenuChosen(MenuCommand::Games);
    EXPECT_EQ(SentX(mixer), 1111);
    EXPECT_FALSE(fakes.programs.watching);
  });
  IniFileStore store;
  const GameRules rules = ReadGameRules(store, fakes.programs.rulesFile.c_str());
  // The file holds a good rule and still reads as off. Without a Switch line such a file would
  // read as on, so this shows that turning switching off is written down and that the rule is kept
  // for later.
  EXPECT_FALSE(rules.switching);
  ASSERT_EQ(rules.rules.size(), 1u);
  EXPECT_EQ(rules.rules[0].program, "notepad.exe");
}

}  // namespace
}  // namespace zevra
