#include <memory>

#include "platform/portable/FileWriteSteps.h"
#include "platform/portable/IniEncoding.h"
#include "platform/portable/IniFileStore.h"
#include "support/FailingWriteSteps.h"
#include "support/SettingsStoreContract.h"
#include "support/TestFiles.h"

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

// A view answers from the text it read: changed or gone afterwards, the file is not read again.
TEST(IniFileStore, AViewKeepsTheFileAsItWasRead) {
  const std::string path = TestFilePath("read once");
  WriteWholeFile(path, "[ZevraMix]\r\nUpdateInterval=25\r\nAxis1JoyGUID={ABC}\r\n");
  IniFileStore store;
  const std::unique_ptr<const SettingsView> view = store.ReadAll(path.c_str());
  WriteWholeFile(path, "[Other]\r\nUpdateInterval=10\r\n");
  EXPECT_EQ(store.GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 5) << "changed";
  std::remove(path.c_str());

  char names[64] = {};
  EXPECT_EQ(view->SectionNames(names, sizeof names), 9u);
  EXPECT_STREQ(names, "ZevraMix");
  EXPECT_EQ(view->GetInt("zevramix", "updateinterval", 5), 25);
  char text[8] = {};
  EXPECT_EQ(view->GetString("ZevraMix", "Axis1JoyGUID", "", text, sizeof text), 5u);
  EXPECT_STREQ(text, "{ABC}");
  EXPECT_EQ(view->GetString("ZevraMix", "Missing", "fallback", text, 4), 3u);
  EXPECT_STREQ(text, "fal");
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
  EXPECT_TRUE(FilesBeside(path).empty());
}

class InterruptedWrite : public ::testing::TestWithParam<WriteStep> {};

TEST_P(InterruptedWrite, LeavesTheOldFileByteForByteAndNoNewFileBeside) {
  const std::string path = TestFilePath("interrupted");
  const std::string old = "; mine\r\n[ZevraMix]\r\nUpdateInterval=25\r\n[Other]\r\nx=1\r\n";
  WriteWholeFile(path, old);
  FailingWriteSteps steps;
  steps.failAt = GetParam();
  IniFileStore store(steps);
  const SettingsEntry entries[] = {{"ZevraMix", "UpdateInterval", "5"},
                                   {"ZevraMix", "Axis1AxisIndex", "3"}};
  EXPECT_FALSE(store.WriteStrings(entries, 2, path.c_str()));
  EXPECT_EQ(ReadWholeFile(path), old);
  EXPECT_EQ(FilesBeside(path), std::vector<std::string>{}) << "the new file is removed";
  std::remove(path.c_str());
}

// Two programs saving one file at once, or one program saving twice, never write into one new
// file: each write has its own beside the old one, named for the process and the write.
TEST(WholeFileWrite, EveryWriteHasANewFileOfItsOwnBesideTheOld) {
  const std::string path = TestFilePath("own-new-file");
  FailingWriteSteps steps;
  ASSERT_TRUE(WriteFileWhole(steps, path, "first"));
  ASSERT_TRUE(WriteFileWhole(steps, path, "second"));
  ASSERT_EQ(steps.created.size(), 2u);
  EXPECT_NE(steps.created[0], steps.created[1]);
  const std::string process = "." + std::to_string(CurrentProcessId()) + "-";
  for (const std::string& created : steps.created) {
    EXPECT_EQ(created.rfind(path + process, 0), 0u) << created;
  }
  EXPECT_EQ(steps.created[1], NewFilePathFor(path, CurrentProcessId(), NextWriteCount() - 1));
  EXPECT_EQ(ReadWholeFile(path), "second");
  EXPECT_TRUE(FilesBeside(path).empty());
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedWrite,
                         ::testing::Values(WriteStep::Create, WriteStep::Write, WriteStep::Flush,
                                           WriteStep::Close, WriteStep::Replace));

struct EncodedFile {
  const char* name;
  IniEncoding encoding;
};

class EncodedSettingsFile : public ::testing::TestWithParam<EncodedFile> {};

TEST_P(EncodedSettingsFile, IsReadAndKeepsItsEncodingAndItsOtherTextWhenWritten) {
  const std::string path = TestFilePath(GetParam().name);
  const std::string text = "; caf\xC3\xA9 \xF0\x9F\x8E\xAE\r\n[ZevraMix]\r\nUpdateInterval=25\r\n";
  WriteWholeFile(path, EncodeIni(GetParam().encoding, text));
  IniFileStore store;
  char names[64] = {};
  EXPECT_GT(store.SectionNames(path.c_str(), names, sizeof names), 0u);
  EXPECT_STREQ(names, "ZevraMix");
  EXPECT_EQ(store.GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 25);
  ASSERT_TRUE(store.WriteString("ZevraMix", "UpdateInterval", "10", path.c_str()));
  const std::string expected =
      "; caf\xC3\xA9 \xF0\x9F\x8E\xAE\r\n[ZevraMix]\r\nUpdateInterval=10\r\n";
  EXPECT_EQ(ReadWholeFile(path), EncodeIni(GetParam().encoding, expected));
  std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Encodings, EncodedSettingsFile,
                         ::testing::Values(EncodedFile{"utf8bom", IniEncoding::Utf8Bom},
                                           EncodedFile{"utf16le", IniEncoding::Utf16Le},
                                           EncodedFile{"utf16be", IniEncoding::Utf16Be}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniEncoding, BrokenUtf16ReadsWithoutLeavingTheBytes) {
  // A lone surrogate and an odd last byte.
  const std::string bytes(
      "\xFF\xFE"
      "A\x00"
      "\x00\xD8"
      "B\x00"
      "C",
      9);
  EXPECT_EQ(DecodeIni(bytes).text,
            "A\xEF\xBF\xBD"
            "B");
  EXPECT_EQ(DecodeIni(std::string("\xFF\xFE", 2)).text, "");
}

}  // namespace
}  // namespace zevra::test
