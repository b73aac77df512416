// The entry point of the tests that start the real program: its path is the first argument.
#include <windows.h>
// windows.h first: the tool help functions build on its types.
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zevra::test {
std::string g_program;
}  // namespace zevra::test

namespace {

// A program a test run before left behind (a run ended by its time limit never ends its programs)
// would feed the virtual joysticks beside the one under test.
void EndLeftoverPrograms() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return;
  PROCESSENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, "ZevraMix.exe") != 0) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID);
    if (process == nullptr) continue;
    std::fprintf(stderr, "ending a ZevraMix.exe left running (process %lu)\n",
                 static_cast<unsigned long>(entry.th32ProcessID));
    TerminateProcess(process, 99);
    WaitForSingleObject(process, 5000);
    CloseHandle(process);
  }
  CloseHandle(snapshot);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH-OF-ZevraMix.exe\n", argv[0]);
    return 2;
  }
  zevra::test::g_program = argv[1];
  EndLeftoverPrograms();
  return RUN_ALL_TESTS();
}
