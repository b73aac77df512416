// The real ZevraMix.exe started as a user would, here without any virtual joystick driver: it
// shows the fatal message, which the test reads and answers, and then ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../res/resource.h"
#include "ProgramUnderTest.h"
#include "WindowText.h"

namespace zevra::test {
std::string g_program;
}  // namespace zevra::test

namespace {

using namespace zevra::test;

const char kFatalText[] =
    "No Zevra virtual joysticks detected\n\nYou must configure a virtual joystick in the Zevra\n"
    "Control Panel before this application will work";

TEST(ProgramStart, WithoutTheDriverTheFatalMessageEndsTheProgram) {
  ProgramRun run("");
  ASSERT_TRUE(run.Started()) << WindowsPath(g_program);
  HWND box = WaitForWindow(run.Id(), "Fatal error: no virtual joysticks");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box), kFatalText);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  DWORD code = 1;
  ASSERT_TRUE(run.Ends(&code));
  EXPECT_EQ(code, 0u);
}

// The fatal message comes before anything else: the window behind it has opened no control
// device and filled no list, and a settings file named on the command line is never read.
TEST(ProgramStart, TheFatalMessageComesBeforeAnythingElse) {
  ProgramRun run("no-such-settings.ini");
  ASSERT_TRUE(run.Started());
  HWND fatal = WaitForWindow(run.Id(), "Fatal error: no virtual joysticks");
  ASSERT_NE(fatal, nullptr);
  HWND window = GetWindow(fatal, GW_OWNER);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ControlText(window, IDC_STATUS_FIELD).find("opening joystick"), std::string::npos)
      << ControlText(window, IDC_STATUS_FIELD);
  EXPECT_EQ(SendDlgItemMessageA(window, IDC_VIRTUAL_JOYSTICK_LIST, CB_GETCOUNT, 0, 0), 0);
  constexpr int kXRowElementBox = 1008;
  EXPECT_EQ(SendDlgItemMessageA(window, kXRowElementBox, CB_GETCOUNT, 0, 0), 0)
      << "no row's list filled";
  PostMessageA(fatal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  DWORD code = 1;
  ASSERT_TRUE(run.Ends(&code));
  EXPECT_EQ(code, 0u);
}

// The real command line, as Windows hands it over: "/?" shows the usage alone and the program
// ends without a window; an unknown option shows it, then the start goes on.
TEST(ProgramStart, HelpShowsTheUsageAndEndsWithoutAWindow) {
  ProgramRun run("/?");
  ASSERT_TRUE(run.Started());
  HWND box = WaitForWindow(run.Id(), "ZevraMix");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MessageBoxText(box).rfind("Usage: ZevraMix [/min] [/vj N] [settings file]", 0), 0u)
      << MessageBoxText(box);
  PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  DWORD code = 1;
  ASSERT_TRUE(run.Ends(&code));
  EXPECT_EQ(code, 0u);
}

TEST(ProgramStart, AnUnknownOptionShowsTheUsageThenStarts) {
  ProgramRun run("/fast");
  ASSERT_TRUE(run.Started());
  HWND usage = WaitForWindow(run.Id(), "ZevraMix");
  ASSERT_NE(usage, nullptr);
  EXPECT_EQ(MessageBoxText(usage).rfind("Unknown option \"/fast\".", 0), 0u);
  PostMessageA(usage, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  HWND fatal = WaitForWindow(run.Id(), "Fatal error: no virtual joysticks");
  ASSERT_NE(fatal, nullptr) << "the start went on after the usage";
  PostMessageA(fatal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  DWORD code = 1;
  ASSERT_TRUE(run.Ends(&code));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: win32_app_start_test PATH-OF-ZevraMix.exe\n");
    return 2;
  }
  zevra::test::g_program = argv[1];
  return RUN_ALL_TESTS();
}
