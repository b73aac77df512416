// The settings store contract against Windows' own profile functions and against our INI
// reader and writer, and files written by either read the same with the other.
#include <windows.h>

#include <memory>

#include "Win32ProfileSettings.h"
#include "support/ProfileFileContract.h"

namespace zevra::test {
namespace {

// Two kinds of check share this code. The contract suite runs once for each StoreMaker, which
// makes a fresh store on demand and gives the test its name suffix. The crossed tests then pair
// the stores: WriteSetUp writes a file through one, ExpectSetUp reads it through the other, both
// through the ProfileFile interface, so one set of values serves both directions. The last test
// stands apart and checks which folder a bare file name leads to.
INSTANTIATE_TEST_SUITE_P(
    BothStores, ProfileFileContract,
    ::testing::Values(StoreMaker{"profile",
                                 [] { return std::make_unique<Win32ProfileSettings>(); }},
                      StoreMaker{"ini", [] { return std::make_unique<DocumentProfile>(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The "Other" section comes between writes to "ZevraMix", so the last write has to go back into a
// section that is no longer at the end of the file.
void WriteSetUp(ProfileFile& store, const std::string& path) {
  store.WriteString("ZevraMix", "VirtualJoyNumber", "3", path.c_str());
  store.WriteString("ZevraMix", "Axis1AxisIndex", "-1", path.c_str());
  store.WriteString("ZevraMix", "Axis1JoyGUID", "{6F1D2B61-D5A0-11CF-0000-000000000001}",
                    path.c_str());
  store.WriteString("Other", "Kept", "yes", path.c_str());
  store.WriteString("ZevraMix", "UpdateInterval", "10", path.c_str());
}

void ExpectSetUp(ProfileFile& store, const std::string& path) {
  char names[1024] = {};
  EXPECT_GT(store.SectionNames(path.c_str(), names, sizeof names), 0u);
  // The names are asked for in another case than they were written in. Each default differs from
  // the stored number (1 against 3, 0 against -1, 5 against 10), so a lookup that finds nothing
  // cannot pass.
  EXPECT_EQ(store.GetInt("zevramix", "virtualjoynumber", 1, path.c_str()), 3);
  EXPECT_EQ(store.GetInt("ZevraMix", "Axis1AxisIndex", 0, path.c_str()), -1);
  EXPECT_EQ(store.GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 10);
  char text[128] = {};
  store.GetString("ZevraMix", "Axis1JoyGUID", "", text, sizeof text, path.c_str());
  EXPECT_STREQ(text, "{6F1D2B61-D5A0-11CF-0000-000000000001}");
  store.GetString("Other", "Kept", "", text, sizeof text, path.c_str());
  EXPECT_STREQ(text, "yes");
}

TEST(SettingsStores, WhatTheProfileFunctionsWriteOurReaderReads) {
  const std::string path = TestFilePath("cross-a");
  Win32ProfileSettings profile;
  DocumentProfile ini;
  WriteSetUp(profile, path);
  ExpectSetUp(ini, path);
  std::remove(path.c_str());
}

TEST(SettingsStores, WhatOurWriterWritesTheProfileFunctionsRead) {
  const std::string path = TestFilePath("cross-b");
  Win32ProfileSettings profile;
  DocumentProfile ini;
  WriteSetUp(ini, path);
  ExpectSetUp(profile, path);
  std::remove(path.c_str());
}

TEST(Win32ProfileSettings, ANameWithoutAFolderIsTheWorkingFoldersFile) {
  char folder[MAX_PATH] = {};
  ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
  char previous[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, previous);
  // Windows' profile functions look for a bare name in the Windows folder, so the store has to
  // settle the folder itself. The working folder belongs to the whole process, which is why it is
  // put back at the end.
  ASSERT_TRUE(SetCurrentDirectoryA(folder));
  Win32ProfileSettings profile;
  ASSERT_TRUE(profile.WriteString("ZevraMix", "UpdateInterval", "9", "zevramix-bare.ini"));
  EXPECT_EQ(ReadWholeFile(std::string(folder) + "zevramix-bare.ini").empty(), false);
  EXPECT_EQ(profile.GetInt("ZevraMix", "UpdateInterval", 5, "zevramix-bare.ini"), 9);
  DeleteFileA("zevramix-bare.ini");
  SetCurrentDirectoryA(previous);
}

}  // namespace
}  // namespace zevra::test
