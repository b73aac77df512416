// The real ZevraMix.exe started as a user would, here without any virtual joystick driver: it
// shows the fatal message, which the test reads and answers, and then ends.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string g_program;  // the path of ZevraMix.exe, from the command line

// A Unix path (as the build gives it) in Wine's view: drive Z: is the root.
std::string WindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

struct Found {
  DWORD process;
  const char* title;
  HWND window;
};

BOOL CALLBACK FindByTitle(HWND window, LPARAM parameter) {
  auto* found = reinterpret_cast<Found*>(parameter);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  if (process == found->process && std::string(title) == found->title && IsWindowVisible(window)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForWindow(DWORD process, const char* title) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    Found found{process, title, nullptr};
    EnumWindows(&FindByTitle, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr) return found.window;
    Sleep(20);
  }
  return nullptr;
}

std::string MessageBoxText(HWND box) {
  char text[1024] = {};
  GetDlgItemTextA(box, 0xFFFF, text, sizeof text);  // the text control of a message box
  return text;
}

class ProgramRun {
 public:
  explicit ProgramRun(const std::string& tail) {
    std::string commandLine = "\"" + WindowsPath(g_program) + "\"";
    if (!tail.empty()) commandLine += " " + tail;
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_) != FALSE;
  }
  ~ProgramRun() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process_.hProcess, 99);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool Started() const { return started_; }
  DWORD Id() const { return process_.dwProcessId; }
  // True when the program ended by itself within the bound; its exit code in *code.
  bool Ends(DWORD* code) {
    if (WaitForSingleObject(process_.hProcess, 20000) != WAIT_OBJECT_0) return false;
    GetExitCodeProcess(process_.hProcess, code);
    return true;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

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

TEST(ProgramStart, AMissingSettingsFileIsReportedAfterTheFatalMessage) {
  ProgramRun run("no-such-settings.ini");
  ASSERT_TRUE(run.Started());
  HWND fatal = WaitForWindow(run.Id(), "Fatal error: no virtual joysticks");
  ASSERT_NE(fatal, nullptr);
  PostMessageA(fatal, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  HWND error = WaitForWindow(run.Id(), "Error");
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(MessageBoxText(error), "Cannot read .ini file");
  PostMessageA(error, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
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
  g_program = argv[1];
  return RUN_ALL_TESTS();
}
