#include <memory>

#include "platform/portable/IniFileStore.h"
#include "support/SettingsStoreContract.h"

namespace zevra::test {
namespace {

INSTANTIATE_TEST_SUITE_P(IniFile, SettingsStoreContract,
                         ::testing::Values(StoreMaker{
                             "ini", [] { return std::make_unique<IniFileStore>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileStore, AnExistingKeyKeepsItsSpacingAroundOtherLines) {
  const std::string path = TestFilePath("spacing");
  WriteWholeFile(path, "[A]\nfirst = 1\n\n[ZevraMix]\nUpdateInterval=25\n");
  IniFileStore store;
  ASSERT_TRUE(store.WriteString("ZevraMix", "UpdateInterval", "5", path.c_str()));
  ASSERT_TRUE(store.WriteString("ZevraMix", "VirtualJoyNumber", "1", path.c_str()));
  EXPECT_EQ(ReadWholeFile(path),
            "[A]\nfirst = 1\n\n[ZevraMix]\nUpdateInterval=5\nVirtualJoyNumber=1\n");
  std::remove(path.c_str());
}

TEST(IniFileStore, AFileThatCannotBeReadIsNeverReplaced) {
  // A folder stands in for a file that exists but cannot be read as one.
  const std::string folder = ::testing::TempDir();
  IniFileStore store;
  EXPECT_FALSE(store.WriteString("ZevraMix", "UpdateInterval", "5", folder.c_str()));
}

TEST(IniFileStore, AWriteIntoAFolderThatDoesNotExistFailsAndLeavesNothing) {
  const std::string path = ::testing::TempDir() + "no-such-folder/zevramix.ini";
  IniFileStore store;
  EXPECT_FALSE(store.WriteString("ZevraMix", "UpdateInterval", "5", path.c_str()));
  EXPECT_EQ(ReadWholeFile(path + ".zvm-new"), "");
}

}  // namespace
}  // namespace zevra::test
