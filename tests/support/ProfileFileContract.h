// What the settings files rely on of the profile functions, as one suite that runs against
// Windows' own (under Wine) and against our document on disk: instantiate it with
// INSTANTIATE_TEST_SUITE_P(Name, ProfileFileContract, ...).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/ProfileFile.h"
#include "support/TestFiles.h"

namespace zevra::test {

// Runs the same tests of reading and writing settings against whichever ProfileFile a StoreMaker
// builds. Before each test SetUp makes a new store and takes a path from the parameter's name;
// TearDown deletes the file there. Tests plant raw bytes with WriteWholeFile to check reading, and
// compare the lines on disk to check writing, so a store that misreads its own output in a
// matching way is still caught.
struct StoreMaker {
  const char* name;
  std::function<std::unique_ptr<ProfileFile>()> make;
};

class ProfileFileContract : public ::testing::TestWithParam<StoreMaker> {
 protected:
  void SetUp() override {
    store = GetParam().make();
    path = TestFilePath(GetParam().name);
  }
  void TearDown() override { std::remove(path.c_str()); }

  std::string String(const char* section, const char* key, uint32_t size = 128) {
    // Filled with 'X' so that a store which leaves out the closing zero does not pass by luck on
    // zeroed memory. The size must be at least 1 to hold that zero.
    std::vector<char> buffer(size, 'X');
    store->GetString(section, key, "fallback", buffer.data(), size, path.c_str());
    return buffer.data();
  }

  std::unique_ptr<ProfileFile> store;
  std::string path;
};

TEST_P(ProfileFileContract, AMissingFileHasNoSectionsAndGivesTheFallbacks) {
  char names[1024];
  EXPECT_EQ(store->SectionNames(path.c_str(), names, sizeof names), 0u);
  EXPECT_EQ(store->GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 5);
  EXPECT_EQ(String("ZevraMix", "Axis1JoyGUID"), "fallback");
}

// A key above the first header belongs to no section, so it must not bring one into the list.
TEST_P(ProfileFileContract, AFileWithoutSectionsHasNone) {
  WriteWholeFile(path, "; only a comment\r\nkey=value\r\n");
  char names[1024];
  EXPECT_EQ(store->SectionNames(path.c_str(), names, sizeof names), 0u);
}

// The second write must find the section the first one made: a store that added it again would
// show two [ZevraMix] lines on disk.
TEST_P(ProfileFileContract, AWriteCreatesTheFileAndTheSection) {
  ASSERT_TRUE(store->WriteString("ZevraMix", "VirtualJoyNumber", "2", path.c_str()));
  ASSERT_TRUE(store->WriteString("ZevraMix", "Axis1JoyGUID", "{ABC}", path.c_str()));
  char names[1024] = {};
  EXPECT_GT(store->SectionNames(path.c_str(), names, sizeof names), 0u);
  EXPECT_STREQ(names, "ZevraMix");
  EXPECT_EQ(store->GetInt("ZevraMix", "VirtualJoyNumber", 1, path.c_str()), 2);
  EXPECT_EQ(String("ZevraMix", "Axis1JoyGUID"), "{ABC}");
  EXPECT_EQ(MeaningfulLines(ReadWholeFile(path)),
            (std::vector<std::string>{"[ZevraMix]", "VirtualJoyNumber=2", "Axis1JoyGUID={ABC}"}));
}

// The write must change the value where it stands and keep the file's own spelling, not add a
// second key or section in the caller's spelling.
TEST_P(ProfileFileContract, NamesAreComparedWithoutRegardToCase) {
  WriteWholeFile(path, "[zevramix]\r\naxis1axisindex=3\r\n");
  EXPECT_EQ(store->GetInt("ZevraMix", "Axis1AxisIndex", -1, path.c_str()), 3);
  ASSERT_TRUE(store->WriteString("ZEVRAMIX", "AXIS1AXISINDEX", "4", path.c_str()));
  EXPECT_EQ(MeaningfulLines(ReadWholeFile(path)),
            (std::vector<std::string>{"[zevramix]", "axis1axisindex=4"}));
}

// Covers three kinds of write: a known key changes in place, a new key goes after the last line of
// its section and before [Last], and a new section goes at the end.
TEST_P(ProfileFileContract, AWriteKeepsEverythingElseInItsPlace) {
  // The text ends in x=1 with no line break, so the new [Fresh] header must not be joined to that
  // line.
  WriteWholeFile(path,
                 "; top comment\r\n[Other]\r\nkeep = yes ; trailing\r\n\r\n[ZevraMix]\r\n"
                 "; inner comment\r\nAxis1AxisIndex = 3\r\nodd line\r\nUpdateInterval=25\r\n"
                 "\r\n[Last]\r\nx=1");
  ASSERT_TRUE(store->WriteString("ZevraMix", "Axis1AxisIndex", "5", path.c_str()));
  ASSERT_TRUE(store->WriteString("ZevraMix", "Button1ButtonIndex", "7", path.c_str()));
  ASSERT_TRUE(store->WriteString("Fresh", "k", "v", path.c_str()));
  EXPECT_EQ(MeaningfulLines(ReadWholeFile(path)),
            (std::vector<std::string>{"; top comment", "[Other]", "keep=yes ; trailing",
                                      "[ZevraMix]", "; inner comment", "Axis1AxisIndex=5",
                                      "odd line", "UpdateInterval=25", "Button1ButtonIndex=7",
                                      "[Last]", "x=1", "[Fresh]", "k=v"}));
}

struct IntCase {
  const char* text;
  int32_t value;
};

TEST_P(ProfileFileContract, IntegersReadAsSignedDecimal) {
  // The lowest value is written as a subtraction because 2147483648 does not fit in a 32-bit int.
  // Text without digits gives 0, not the fallback.
  const IntCase cases[] = {{"-1", -1},
                           {"  25", 25},
                           {"abc", 0},
                           {"12abc", 12},
                           {"0", 0},
                           {"2147483647", 2147483647},
                           {"-2147483648", -2147483647 - 1}};
  std::string content = "[S]\r\n";
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    content += "k" + std::to_string(i) + "=" + cases[i].text + "\r\n";
  }
  WriteWholeFile(path, content);
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    // 42 is none of the expected values, so a fallback given in place of a parsed number shows up.
    EXPECT_EQ(store->GetInt("S", ("k" + std::to_string(i)).c_str(), 42, path.c_str()),
              cases[i].value)
        << cases[i].text;
  }
  EXPECT_EQ(store->GetInt("S", "missing", 42, path.c_str()), 42);
  EXPECT_EQ(store->GetInt("Missing", "k0", 43, path.c_str()), 43);
}

// The size includes the closing zero: 5 leaves room for "0123", and 4 cuts the fallback itself to
// "fal".
TEST_P(ProfileFileContract, StringsAreCutToTheBufferAndTerminated) {
  WriteWholeFile(path, "[S]\r\nlong=0123456789\r\n");
  EXPECT_EQ(String("S", "long", 5), "0123");
  EXPECT_EQ(String("S", "long", 128), "0123456789");
  EXPECT_EQ(String("S", "none", 4), "fal");
}

// UpdateInterval comes second in the batch yet stays first in the section, since it is already
// there; VirtualJoyNumber is new and goes after it.
TEST_P(ProfileFileContract, ManyKeysAreWrittenInOrderKeepingTheRest) {
  WriteWholeFile(path, "[Other]\r\nkeep=yes\r\n[ZevraMix]\r\nUpdateInterval=25\r\n");
  const ProfileEntry entries[] = {{"ZevraMix", "VirtualJoyNumber", "2"},
                                  {"ZevraMix", "UpdateInterval", "10"},
                                  {"Fresh", "k", "v"}};
  ASSERT_TRUE(store->WriteStrings(entries, 3, path.c_str()));
  EXPECT_EQ(MeaningfulLines(ReadWholeFile(path)),
            (std::vector<std::string>{"[Other]", "keep=yes", "[ZevraMix]", "UpdateInterval=10",
                                      "VirtualJoyNumber=2", "[Fresh]", "k=v"}));
}

// Order within the batch matters: were the removal done last, new=3 would go with it. The section
// is made afresh after [Other], as its old place went with the removal.
TEST_P(ProfileFileContract, AnEntryWithoutAKeyRemovesItsSectionBeforeTheNextWrites) {
  WriteWholeFile(path, "[Devices]\r\nold=1\r\nstale=2\r\n[Other]\r\nkeep=yes\r\n");
  const ProfileEntry entries[] = {{"Devices", nullptr, nullptr}, {"Devices", "new", "3"}};
  ASSERT_TRUE(store->WriteStrings(entries, 2, path.c_str()));
  EXPECT_EQ(MeaningfulLines(ReadWholeFile(path)),
            (std::vector<std::string>{"[Other]", "keep=yes", "[Devices]", "new=3"}));
}

// Windows' profile functions read files saved as UTF-8 or UTF-16 with a byte order mark (as
// Notepad saves them); so does every store.
TEST_P(ProfileFileContract, FilesWithAByteOrderMarkAreRead) {
  const std::string text = "[ZevraMix]\r\nUpdateInterval=12\r\nAxis1JoyGUID={ABC}\r\n";
  // The text is plain ASCII, so a zero byte after each character makes it little-endian UTF-16,
  // matching the FF FE mark in front.
  const std::vector<std::string> encoded{"\xEF\xBB\xBF" + text, [&] {
                                           std::string utf16("\xFF\xFE", 2);
                                           for (const char c : text) utf16 += std::string{c, '\0'};
                                           return utf16;
                                         }()};
  for (const std::string& bytes : encoded) {
    WriteWholeFile(path, bytes);
    char names[1024] = {};
    EXPECT_GT(store->SectionNames(path.c_str(), names, sizeof names), 0u);
    EXPECT_STREQ(names, "ZevraMix");
    EXPECT_EQ(store->GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 12);
    EXPECT_EQ(String("ZevraMix", "Axis1JoyGUID"), "{ABC}");
  }
}

}  // namespace zevra::test
