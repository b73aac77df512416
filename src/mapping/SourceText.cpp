#include "mapping/SourceText.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "input/MixPlan.h"

namespace zevra {
namespace {

constexpr const char* kDirectionWords[kHatDirectionCount] = {"up", "right", "down", "left"};
constexpr size_t kLongestWord = 8;

// The next word, lower-cased, of at most kLongestWord characters; false when there is none or
// it is longer.
bool NextWord(const char*& at, char (&word)[kLongestWord + 1]) {
  while (*at == ' ' || *at == '\t') ++at;
  size_t length = 0;
  while (*at != '\0' && *at != ' ' && *at != '\t') {
    if (length == kLongestWord) return false;
    word[length++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*at++)));
  }
  word[length] = '\0';
  return length > 0;
}

}  // namespace

bool ParseButtonSourceText(const char* text, int32_t& choice) {
  const char* at = text;
  char kind[kLongestWord + 1];
  char hat[kLongestWord + 1];
  char direction[kLongestWord + 1];
  char rest[kLongestWord + 1];
  if (!NextWord(at, kind) || std::strcmp(kind, "hat") != 0 || !NextWord(at, hat) ||
      !NextWord(at, direction) || NextWord(at, rest) || *at != '\0') {
    return false;
  }
  if (hat[1] != '\0' || hat[0] < '1' || hat[0] >= '1' + kSourceHatCount) return false;
  for (int d = 0; d < kHatDirectionCount; ++d) {
    if (std::strcmp(direction, kDirectionWords[d]) == 0) {
      choice = HatChoice(hat[0] - '1', static_cast<HatDirection>(d));
      return true;
    }
  }
  return false;
}

bool FormatButtonSourceText(int32_t choice, char* text, size_t size) {
  if (size > 0) text[0] = '\0';
  if (choice < kFirstHatChoice || choice >= kButtonChoiceCount) return false;
  const int32_t hatChoice = choice - kFirstHatChoice;
  std::snprintf(text, size, "hat %d %s", hatChoice / kHatDirectionCount + 1,
                kDirectionWords[hatChoice % kHatDirectionCount]);
  return true;
}

}  // namespace zevra
