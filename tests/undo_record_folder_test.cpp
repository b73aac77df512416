// The undo record's file: missing until written, read back whole, gone once removed, and a file
// too large to be a record, or no path at all, refused rather than read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/portable/UndoRecordFile.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

class UndoRecordFileTest : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(path.c_str()); }
  const std::string path = testing::TempDir() + "undo_record_file_test.dat";
  UndoRecordFile record{path};
};

TEST_F(UndoRecordFileTest, MissingUntilWrittenThenReadWholeAndGoneOnceRemoved) {
  std::remove(path.c_str());
  std::vector<uint8_t> bytes{1, 2, 3};
  EXPECT_EQ(record.Read(bytes), RecordRead::Missing);
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(record.Remove()) << "nothing to remove is not a failure";

  const std::vector<uint8_t> written{'Z', 0, 0, 0, 0xFF, 0x0A, 0x0D};
  ASSERT_TRUE(record.Write(written));
  ASSERT_EQ(record.Read(bytes), RecordRead::Read);
  EXPECT_EQ(bytes, written) << "bytes, not text: no line ending changed";
  ASSERT_TRUE(record.Write({7}));
  ASSERT_EQ(record.Read(bytes), RecordRead::Read);
  EXPECT_EQ(bytes, std::vector<uint8_t>{7}) << "a shorter record replaces the longer whole";

  EXPECT_TRUE(record.Remove());
  EXPECT_EQ(record.Read(bytes), RecordRead::Missing);
}

TEST_F(UndoRecordFileTest, AFileLargerThanARecordIsNotRead) {
  test::WriteWholeFile(path, std::string(kMaxUndoRecordBytes + 1, 'x'));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(record.Read(bytes), RecordRead::Failed);
  EXPECT_TRUE(bytes.empty());
}

TEST(UndoRecordFileWithoutPath, NeitherReadsNorWrites) {
  UndoRecordFile record{""};
  std::vector<uint8_t> bytes;
  EXPECT_EQ(record.Read(bytes), RecordRead::Failed);
  EXPECT_FALSE(record.Write({1}));
  EXPECT_FALSE(record.Remove());
}

}  // namespace
}  // namespace zevra
