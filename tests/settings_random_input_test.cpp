// Arbitrary bytes through the INI reader and writer and through the GUID text reader: no crash,
// and (in the sanitizer build) no read or write outside a buffer.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "mapping/GuidText.h"
#include "platform/portable/IniDocument.h"
#include "platform/portable/IniFileStore.h"
#include "support/ProfileFile.h"
#include "support/TestFiles.h"

namespace zevra {
namespace {

// Text built from pieces that INI files are made of, and from raw bytes.
std::string RandomText(std::mt19937& random, size_t pieces) {
  static const char* const kPieces[] = {
      "[",  "]", "=",        "\r\n",           "\n", "\r", ";", " ", "\t",
      "\"", "'", "ZevraMix", "UpdateInterval", "-1", "0x", "{", "}", "-"};
  std::uniform_int_distribution<int> choice(0, 30);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text;
  for (size_t i = 0; i < pieces; ++i) {
    const int pick = choice(random);
    // 18 is the number of entries in kPieces and must change along with it. Of the 31 equally
    // likely picks, 18 add a piece, 10 a raw byte and 3 a NUL.
    if (pick < 18) {
      text += kPieces[pick];
    } else if (pick < 28) {
      text.push_back(static_cast<char>(byte(random)));
    } else {
      text.push_back('\0');
    }
  }
  return text;
}

TEST(RandomInput, IniDocumentParsesFindsAndSetsAnything) {
  // The fixed seed repeats the same texts on each run with the same standard library, so a failing
  // round can be run again.
  std::mt19937 random(20261214);
  // The length runs from 0 to 199 pieces and starts over, so the empty document is covered too.
  for (int round = 0; round < 2000; ++round) {
    const std::string content = RandomText(random, round % 200);
    IniDocument text(content);
    EXPECT_EQ(text.Text(), content) << "parsing alone changes nothing";
    (void)text.Get("ZevraMix", "UpdateInterval");
    text.Sections();
    text.Set("ZevraMix", "UpdateInterval", "25");
    // Parses the changed text afresh, so the new value must be found in the text itself and not
    // just in the document that set it.
    EXPECT_EQ(IniDocument(text.Text()).Get("ZevraMix", "UpdateInterval"), "25");
  }
}

TEST(RandomInput, TheStoreReadsAndRewritesAnyFile) {
  std::mt19937 random(7);
  const std::string path = test::TestFilePath("random");
  test::DocumentProfile store;
  for (int round = 0; round < 300; ++round) {
    std::string content = RandomText(random, round % 100);
    if (round % 50 == 0) content += std::string(100000, 'x');  // a very long line
    test::WriteWholeFile(path, content);
    char names[1024];
    store.SectionNames(path.c_str(), names, sizeof names);
    // Four bytes are too few for most section names, which tests how the list is cut short.
    char small[4];
    store.SectionNames(path.c_str(), small, sizeof small);
    store.GetInt("ZevraMix", "UpdateInterval", 5, path.c_str());
    char text[128];
    store.GetString("ZevraMix", "Axis1JoyGUID", kZeroGuidText, text, sizeof text, path.c_str());
    EXPECT_LT(std::string(text).size(), sizeof text);
    TextToGuid(text);
    ASSERT_TRUE(store.WriteString("ZevraMix", "UpdateInterval", "25", path.c_str()));
    EXPECT_EQ(store.GetInt("ZevraMix", "UpdateInterval", 5, path.c_str()), 25) << round;
  }
  std::remove(path.c_str());
}

TEST(RandomInput, GuidTextOfAnyBytesReadsWithoutHarm) {
  std::mt19937 random(99);
  // Starts at 1 because the text is passed as a C string, where a NUL would end it early.
  std::uniform_int_distribution<int> byte(1, 255);
  std::uniform_int_distribution<int> length(0, 60);
  for (int round = 0; round < 5000; ++round) {
    // Half of the texts begin with a brace, since without one the reader gives up before the first
    // field.
    std::string text = round % 2 == 0 ? "{" : "";
    const int size = length(random);
    for (int i = 0; i < size; ++i) {
      const int pick = byte(random);
      // The literal has 29 characters, the tab counting as one, so the remainder never reaches its
      // closing NUL.
      text.push_back(pick < 128 ? "0123456789abcdefABCDEF-{} \t+x"[pick % 29]
                                : static_cast<char>(pick));
    }
    const Guid guid = TextToGuid(text.c_str());
    char back[kGuidTextSize];
    GuidToText(guid, back);
    // Whatever was read, the text written has 32 digits, 4 hyphens and 2 braces: 38 characters.
    EXPECT_EQ(std::string(back).size(), 38u);
  }
}

}  // namespace
}  // namespace zevra
