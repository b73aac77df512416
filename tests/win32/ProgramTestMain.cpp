// The entry point of the tests that start the real program: its path is the first argument.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace zevra::test {
std::string g_program;
}  // namespace zevra::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PATH-OF-ZevraMix.exe\n", argv[0]);
    return 2;
  }
  zevra::test::g_program = argv[1];
  return RUN_ALL_TESTS();
}
