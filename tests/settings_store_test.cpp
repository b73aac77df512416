/*
 * Checks how settings are read from an INI file, changed in memory and written back. A store reads
 * the file into an IniDocument, the changes are made there, and a write puts the whole text into a
 * new file beside the old one before replacing it, so a failure on the way leaves the old bytes in
 * place. FailingWriteSteps is handed to the store or to the write itself, to make a chosen step
 * fail or to record the names of the new files. Encodings are tested by comparing whole files byte
 * for byte.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/portable/FileWriteSteps.h"
#include "platform/portable/IniDocument.h"
#include "platform/portable/IniEncoding.h"
#include "platform/portable/IniFileStore.h"
#include "support/FailingWriteSteps.h"
#include "support/ProfileFileContract.h"
#include "support/TestFiles.h"

namespace zevra::test {
namespace {

INSTANTIATE_TEST_SUITE_P(IniFile, ProfileFileContract,
                         ::testing::Values(StoreMaker{
                             "ini", [] { return std::make_unique<DocumentProfile>(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(IniFileStore, AnExistingKeyKeepsItsSpacingAroundOtherLines) {
  const std::string path = TestFilePath("spacing");
  WriteWholeFile(path, "[A]\nfirst = 1\n\n[ZevraMix]\nUpdateInterval=25\n");
  DocumentProfile store;
  ASSERT_TRUE(store.WriteString("ZevraMix", "UpdateInterval", "5", path.c_str()));
  ASSERT_TRUE(store.WriteString("ZevraMix", "VirtualJoyNumber", "1", path.c_str()));
  // The changed key stays on its line, the new key goes to the end of its section, and the spaces
  // in the other section's line are left as they were.
  EXPECT_EQ(ReadWholeFile(path),
            "[A]\nfirst = 1\n\n[ZevraMix]\nUpdateInterval=5\nVirtualJoyNumber=1\n");
  std::remove(path.c_str());
}

// A document answers from the text it read: changed or gone afterwards, the file is not read
// again.
TEST(IniFileStore, ADocumentKeepsTheFileAsItWasRead) {
  const std::string path = TestFilePath("read once");
  WriteWholeFile(path, "[ZevraMix]\r\nUpdateInterval=25\r\nAxis1JoyGUID={ABC}\r\n");
  IniFileStore store;
  IniDocument document;
  ASSERT_EQ(store.Read(path.c_str(), document), SettingsRead::Read);
  WriteWholeFile(path, "[Other]\r\nUpdateInterval=10\r\n");
  std::remove(path.c_str());

  EXPECT_EQ(document.Sections(), std::vector<std::string>{"ZevraMix"});
  // Section and key are found whatever their case.
  EXPECT_EQ(document.Get("zevramix", "updateinterval"), "25");
  EXPECT_EQ(document.Get("ZevraMix", "Axis1JoyGUID"), "{ABC}");
  EXPECT_EQ(document.Get("ZevraMix", "Missing"), std::nullopt);
  EXPECT_EQ(store.Read(path.c_str(), document), SettingsRead::Missing);
  // A read that finds no file also empties the document, so values from the earlier read cannot be
  // mistaken for current ones.
  EXPECT_TRUE(document.Sections().empty());
}

TEST(IniFileStore, AFileThatCannotBeReadIsNeverReplaced) {
  // A folder stands in for a file that exists but cannot be read as one.
  const std::string folder = ::testing::TempDir();
  IniFileStore store;
  IniDocument document;
  EXPECT_EQ(store.Read(folder.c_str(), document), SettingsRead::Unreadable);
  bool changed = false;
  // The change must not even be called after a failed read: it would start from an empty document,
  // and writing that would lose what the file holds.
  EXPECT_FALSE(ChangeSettingsFile(store, folder.c_str(), [&](IniDocument&) { changed = true; }));
  EXPECT_FALSE(changed);
}

TEST(IniFileStore, AWriteIntoAFolderThatDoesNotExistFailsAndLeavesNothing) {
  const std::string path = ::testing::TempDir() + "no-such-folder/zevramix.ini";
  DocumentProfile store;
  EXPECT_FALSE(store.WriteString("ZevraMix", "UpdateInterval", "5", path.c_str()));
  EXPECT_TRUE(FilesBeside(path).empty());
}

class InterruptedWrite : public ::testing::TestWithParam<WriteStep> {};

TEST_P(InterruptedWrite, LeavesTheOldFileByteForByteAndNoNewFileBeside) {
  const std::string path = TestFilePath("interrupted");
  const std::string old = "; mine\r\n[ZevraMix]\r\nUpdateInterval=25\r\n[Other]\r\nx=1\r\n";
  WriteWholeFile(path, old);
  FailingWriteSteps steps;
  // Set before the store writes anything; each run of the test makes one step fail.
  steps.failAt = GetParam();
  IniFileStore store(steps);
  EXPECT_FALSE(ChangeSettingsFile(store, path.c_str(), [](IniDocument& document) {
    document.Set("ZevraMix", "UpdateInterval", "5");
    document.Set("ZevraMix", "Axis1AxisIndex", "3");
  }));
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
    // rfind with position 0 matches only at the start, so this is a test for the prefix.
    EXPECT_EQ(created.rfind(path + process, 0), 0u) << created;
  }
  // NextWriteCount gives the number of the write still to come, so one less is the second write's.
  // Another write in between would break this check.
  EXPECT_EQ(steps.created[1], NewFilePathFor(path, CurrentProcessId(), NextWriteCount() - 1));
  EXPECT_EQ(ReadWholeFile(path), "second");
  EXPECT_TRUE(FilesBeside(path).empty());
  std::remove(path.c_str());
}

// The later steps matter most: when Replace fails, the new file is already complete, and still the
// old one must stay and the new one go.
INSTANTIATE_TEST_SUITE_P(EachStep, InterruptedWrite,
                         ::testing::Values(WriteStep::Create, WriteStep::Write, WriteStep::Flush,
                                           WriteStep::Close, WriteStep::Replace));

struct EncodedFile {
  // Becomes part of both the file's path and the test's name; gtest allows only letters, digits
  // and underscores in the latter.
  const char* name;
  IniEncoding encoding;
};

class EncodedSettingsFile : public ::testing::TestWithParam<EncodedFile> {};

TEST_P(EncodedSettingsFile, IsReadAndKeepsItsEncodingAndItsOtherTextWhenWritten) {
  const std::string path = TestFilePath(GetParam().name);
  // The comment holds a two-byte and a four-byte UTF-8 character; the latter takes a surrogate
  // pair in UTF-16, so both directions of the conversion have to handle pairs.
  const std::string text = "; caf\xC3\xA9 \xF0\x9F\x8E\xAE\r\n[ZevraMix]\r\nUpdateInterval=25\r\n";
  WriteWholeFile(path, EncodeIni(GetParam().encoding, text));
  IniFileStore store;
  IniDocument document;
  ASSERT_EQ(store.Read(path.c_str(), document), SettingsRead::Read);
  EXPECT_EQ(document.Encoding(), GetParam().encoding);
  EXPECT_EQ(document.Sections(), std::vector<std::string>{"ZevraMix"});
  EXPECT_EQ(document.Get("ZevraMix", "UpdateInterval"), "25");
  document.Set("ZevraMix", "UpdateInterval", "10");
  ASSERT_TRUE(store.Write(path.c_str(), document));
  const std::string expected =
      "; caf\xC3\xA9 \xF0\x9F\x8E\xAE\r\n[ZevraMix]\r\nUpdateInterval=10\r\n";
  // Comparing raw bytes also covers the byte order mark and the byte order, which the decoded text
  // would not show.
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
  // The nine bytes are the mark, A, a high surrogate without its partner, B and half a unit. The
  // surrogate becomes the replacement character and the last byte is dropped. The expected literal
  // is split because B is a hex digit and would otherwise be taken into the escape before it.
  EXPECT_EQ(DecodeIni(bytes).text,
            "A\xEF\xBF\xBD"
            "B");
  EXPECT_EQ(DecodeIni(std::string("\xFF\xFE", 2)).text, "");
}

}  // namespace
}  // namespace zevra::test
