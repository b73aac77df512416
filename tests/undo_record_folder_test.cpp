// The undo records' folder on the disk: a record missing until written, read back whole, gone
// once removed; a file too large to be a record, or no folder at all, refused rather than read;
// the folder's files listed; a record moved aside to a free name, never over another file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/portable/UndoRecordFolder.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

class UndoRecordFolderTest : public ::testing::Test {
 protected:
  UndoRecordFolderTest() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~UndoRecordFolderTest() override { std::filesystem::remove_all(folder); }
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    EXPECT_TRUE(records.List(names));
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::string folder = testing::TempDir() + "undo_record_folder_test";
  UndoRecordFolder records{folder};
};

TEST_F(UndoRecordFolderTest, MissingUntilWrittenThenReadWholeAndGoneOnceRemoved) {
  const std::string name = "hidhide-undo-1-2.dat";
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(records.Read(name, bytes), RecordRead::Missing);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(records.Remove(name)) << "nothing to remove is not a failure";

  const std::vector<uint8_t> written{'Z', 0, 0, 0, 0xFF, 0x0A, 0x0D};
  ASSERT_TRUE(records.Write(name, written));
  ASSERT_EQ(records.Read(name, bytes), RecordRead::Read);
  EXPECT_EQ(bytes, written) << "bytes, not text: no line ending changed";
  ASSERT_TRUE(records.Write(name, {7}));
  ASSERT_EQ(records.Read(name, bytes), RecordRead::Read);
  EXPECT_EQ(bytes, std::vector<uint8_t>{7}) << "a shorter record replaces the longer whole";
  EXPECT_EQ(Listed(), std::vector<std::string>{name}) << "no new file left beside it";

  EXPECT_TRUE(records.Remove(name));
  EXPECT_EQ(records.Read(name, bytes), RecordRead::Missing);
  const std::string path = records.PathOf(name);
  EXPECT_EQ(path.compare(0, folder.size(), folder), 0) << path;
  EXPECT_EQ(path.compare(path.size() - name.size(), name.size(), name), 0) << path;
}

TEST_F(UndoRecordFolderTest, AFileLargerThanARecordIsNotRead) {
  test::WriteWholeFile(records.PathOf("big.dat"), std::string(kMaxUndoRecordBytes + 1, 'x'));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(records.Read("big.dat", bytes), RecordRead::Failed);
  EXPECT_TRUE(bytes.empty());
}

TEST_F(UndoRecordFolderTest, ListsTheFilesButNotTheFolders) {
  ASSERT_TRUE(records.Write("a.dat", {1}));
  ASSERT_TRUE(records.Write("b.dat", {2}));
  std::filesystem::create_directory(folder + "/c.dat");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a.dat", "b.dat"}));
}

// A record moved aside is never found again as a record, and never takes another file's place:
// not one the user kept from an earlier time, nor one moved aside before.
TEST_F(UndoRecordFolderTest, MovesARecordAsideToAFreeNameAndReplacesNothing) {
  const std::string name = "hidhide-undo-7-8.dat";
  test::WriteWholeFile(records.PathOf(name + ".bad"), "kept by the user");
  ASSERT_TRUE(records.Write(name, {1}));
  EXPECT_EQ(records.MoveAside(name), records.PathOf(name + ".2.bad"));
  ASSERT_TRUE(records.Write(name, {2}));
  EXPECT_EQ(records.MoveAside(name), records.PathOf(name + ".3.bad"));
  EXPECT_EQ(Listed(), (std::vector<std::string>{name + ".2.bad", name + ".3.bad", name + ".bad"}));
  EXPECT_EQ(test::ReadWholeFile(records.PathOf(name + ".bad")), "kept by the user");
  EXPECT_EQ(test::ReadWholeFile(records.PathOf(name + ".2.bad")), std::string(1, '\1'));
  EXPECT_EQ(records.MoveAside(name), "") << "nothing there to move";
}

TEST(UndoRecordFolderWithoutFolder, NeitherListsNorReadsNorWrites) {
  UndoRecordFolder records{""};
  std::vector<std::string> names;
  std::vector<uint8_t> bytes;
  EXPECT_EQ(records.Folder(), "");
  EXPECT_FALSE(records.List(names));
  EXPECT_EQ(records.Read("hidhide-undo.dat", bytes), RecordRead::Failed);
  EXPECT_FALSE(records.Write("hidhide-undo.dat", {1}));
  EXPECT_FALSE(records.Remove("hidhide-undo.dat"));
  EXPECT_EQ(records.MoveAside("hidhide-undo.dat"), "");
}

}  // namespace
}  // namespace zevra
