// The real ZevraMix.exe started as a user would, here without any virtual joystick driver: it
// shows the fatal message, which the test reads and answers, and then ends; "/sheet" writes a
// set-up's page and ends without a window, its failures said on standard error with exit code 1.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../res/resource.h"
#include "ProgramUnderTest.h"
#include "WindowText.h"
#include "support/SheetFixture.h"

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

// A folder of its own in the temporary folder, with a set-up in it, and an inheritable file
// that takes a program's standard error.
class SheetFiles {
 public:
  SheetFiles() {
    char temporary[MAX_PATH] = {};
    GetTempPathA(sizeof temporary, temporary);
    folder = std::string(temporary) + "zevra sheet " + std::to_string(GetCurrentProcessId());
    CreateDirectoryA(folder.c_str(), nullptr);
    setup = folder + "\\Flight.ini";
    page = folder + "\\Flight sheet.html";
    errors = folder + "\\errors.txt";
    std::ofstream(setup, std::ios::binary) << FixtureText();
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    errorHandle = CreateFileA(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited,
                              CREATE_ALWAYS, 0, nullptr);
  }
  ~SheetFiles() {
    CloseHandle(errorHandle);
    for (const std::string& file : {setup, page, errors}) DeleteFileA(file.c_str());
    RemoveDirectoryA(folder.c_str());
  }
  static std::string Text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Runs the program with this tail to its end: its exit code, and what it said on standard
  // error.
  DWORD Run(const std::string& tail, std::string& said) {
    SetFilePointer(errorHandle, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(errorHandle);
    ProgramRun run(tail, SW_SHOWDEFAULT, errorHandle);
    DWORD code = 99;
    EXPECT_TRUE(run.Started());
    EXPECT_TRUE(run.Ends(&code)) << "it ends by itself";
    said = Text(errors);
    return code;
  }

  std::string folder;
  std::string setup;
  std::string page;
  std::string errors;
  HANDLE errorHandle = INVALID_HANDLE_VALUE;
};

TEST(ProgramStart, SheetWritesThePageAndEndsWithoutAWindow) {
  SheetFiles files;
  std::string said;
  EXPECT_EQ(files.Run("/sheet \"" + files.page + "\" \"" + files.setup + "\"", said), 0u);
  EXPECT_EQ(said, "");
  const std::string page = SheetFiles::Text(files.page);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u) << page.substr(0, 100);
  EXPECT_NE(page.find("<h1>Flight</h1>"), std::string::npos);
  EXPECT_NE(page.find("<h2>&lt;script&gt;alert(1)&lt;/script&gt;</h2>"), std::string::npos);
  EXPECT_EQ(page.find("<script"), std::string::npos);
}

TEST(ProgramStart, ASheetThatCannotBeWrittenSaysWhyOnStandardErrorAndEndsWithOne) {
  SheetFiles files;
  std::string said;
  EXPECT_EQ(files.Run("/sheet \"" + files.page + "\" \"" + files.folder + "\\none.ini\"", said),
            1u);
  EXPECT_EQ(said, "Cannot read the set-up \"" + files.folder + "\\none.ini\".\r\n");
  const std::string elsewhere = files.folder + "\\no such folder\\a.html";
  EXPECT_EQ(files.Run("/sheet \"" + elsewhere + "\" \"" + files.setup + "\"", said), 1u);
  EXPECT_EQ(said, "Cannot write the sheet \"" + elsewhere + "\".\r\n");
  EXPECT_EQ(files.Run("/sheet", said), 1u);
  EXPECT_EQ(said.rfind("/sheet needs the page to write and the set-up to read", 0), 0u) << said;
  EXPECT_EQ(GetFileAttributesA(files.page.c_str()), INVALID_FILE_ATTRIBUTES);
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
