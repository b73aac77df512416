/*
 * Reads and writes the short texts that describe hat directions, axis zones, merges and button
 * behaviours. Each parser walks one pointer through the text, word by word, and must reach the end
 * of it, so trailing words make it fail. Results are built in a local value and copied out only on
 * success. The formatters empty the buffer first, refuse values that have no text, and write the
 * words the parsers accept.
 */
#include "mapping/SourceText.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "input/MixPlan.h"
#include "mapping/GuidText.h"

namespace zevra {
namespace {

// Must stand in HatDirection's order, because the position in this array is cast to the direction
// and back.
constexpr const char* kDirectionWords[kHatDirectionCount] = {"up", "right", "down", "left"};
constexpr size_t kLongestWord = kGuidTextSize - 1;  // the GUID of a merge

// The next word, lower-cased, of at most kLongestWord characters; false when there is none or
// it is longer.
bool NextWord(const char*& at, char (&word)[kLongestWord + 1]) {
  while (*at == ' ' || *at == '\t') ++at;
  size_t length = 0;
  while (*at != '\0' && *at != ' ' && *at != '\t') {
    // Stops inside the long word, leaving it unterminated and `at` on a character that is not the
    // end. Callers can therefore tell "too long" from "no more words" by looking at *at.
    if (length == kLongestWord) return false;
    word[length++] = static_cast<char>(std::tolower(static_cast<unsigned char>(*at++)));
  }
  word[length] = '\0';
  return length > 0;
}

// The next word as a whole number from 0 to `highest`, in decimal digits only.
bool NextNumber(const char*& at, int32_t highest, int32_t& number) {
  char word[kLongestWord + 1];
  if (!NextWord(at, word)) return false;
  int32_t value = 0;
  for (const char* digit = word; *digit != '\0'; ++digit) {
    if (*digit < '0' || *digit > '9') return false;
    value = value * 10 + (*digit - '0');
    // Checked after each digit, so a long run of digits is refused before value can overflow. With
    // highest 100, "100" passes as 1, 10, 100, while "101" fails at its last digit.
    if (value > highest) return false;
  }
  number = value;
  return true;
}

// True when nothing but blanks is left.
bool AtEnd(const char*& at) {
  char rest[kLongestWord + 1];
  // NextWord also fails on an overlong word, so the second test is needed to make sure the text
  // really ended.
  return !NextWord(at, rest) && *at == '\0';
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
  // A single digit is required: "10" fails on its second character, before the first is compared.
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
  // Undoes HatChoice's numbering, four directions to a hat: 5 gives hat 5 / 4 + 1 = 2 and
  // direction 5 % 4 = 1, so "hat 2 right".
  const int32_t hatChoice = choice - kFirstHatChoice;
  std::snprintf(text, size, "hat %d %s", hatChoice / kHatDirectionCount + 1,
                kDirectionWords[hatChoice % kHatDirectionCount]);
  return true;
}

}  // namespace zevra

namespace zevra {

bool ParseZoneSourceText(const char* text, ButtonZone& zone) {
  const char* at = text;
  char word[kLongestWord + 1];
  ButtonZone read;
  if (!NextWord(at, word) || std::strcmp(word, "axis") != 0) return false;
  if (!NextNumber(at, kSourceAxisCount - 1, read.axis) || !NextWord(at, word)) return false;
  if (std::strcmp(word, "above") != 0 && std::strcmp(word, "below") != 0) return false;
  // Only "above" and "below" get this far, and their second letters differ.
  read.above = word[1] == 'b';
  if (!NextNumber(at, 100, read.levelPercent) || !AtEnd(at)) return false;
  zone = read;
  return true;
}

bool FormatZoneSourceText(const ButtonZone& zone, char* text, size_t size) {
  if (size > 0) text[0] = '\0';
  if (!zone.IsSet()) return false;
  std::snprintf(text, size, "axis %d %s %d", zone.axis, zone.above ? "above" : "below",
                zone.levelPercent);
  return true;
}

bool ParseMergeText(const char* text, AxisMerge& merge) {
  const char* at = text;
  char word[kLongestWord + 1];
  AxisMerge read;
  if (!NextWord(at, word)) return false;
  int mode = 0;
  while (mode < kMergeModeCount && std::strcmp(word, kMergeModeWords[mode]) != 0) ++mode;
  if (mode == kMergeModeCount) return false;
  read.mode = static_cast<MergeMode>(mode);
  // The length is checked first, so only a word of exactly a GUID text's length reaches
  // ParseGuidText. A zero GUID is refused because it names no joystick.
  if (!NextWord(at, word) || std::strlen(word) != kGuidTextSize - 1 ||
      !ParseGuidText(word, read.joyGuid) || read.joyGuid.IsZero()) {
    return false;
  }
  if (!NextNumber(at, kSourceAxisCount - 1, read.axis) || !AtEnd(at)) return false;
  merge = read;
  return true;
}

bool FormatMergeText(const AxisMerge& merge, char* text, size_t size) {
  if (size > 0) text[0] = '\0';
  const auto mode = static_cast<int>(merge.mode);
  // The mode is range-checked because it indexes kMergeModeWords below.
  if (!merge.IsSet() || merge.joyGuid.IsZero() || mode < 0 || mode >= kMergeModeCount) {
    return false;
  }
  char guid[kGuidTextSize];
  GuidToText(merge.joyGuid, guid);
  std::snprintf(text, size, "%s %s %d", kMergeModeWords[mode], guid, merge.axis);
  return true;
}

bool ParseBehaviourText(const char* text, ButtonBehaviour& behaviour) {
  const char* at = text;
  char word[kLongestWord + 1];
  if (!NextWord(at, word)) return false;
  int kind = 0;
  while (kind < kBehaviourKindCount && std::strcmp(word, kBehaviourWords[kind]) != 0) ++kind;
  if (kind == kBehaviourKindCount) return false;
  ButtonBehaviour read{static_cast<BehaviourKind>(kind), 0};
  // A kind without an amount skips this step, so a number after its word is left over and fails
  // the end check.
  if (TakesAmount(read.kind) && !NextNumber(at, kMostBehaviourMs, read.amount)) return false;
  // NextNumber only caps the amount at kMostBehaviourMs; ValidBehaviour then applies the rules of
  // the kind itself.
  if (!AtEnd(at) || !ValidBehaviour(read)) return false;
  behaviour = read;
  return true;
}

bool FormatBehaviourText(const ButtonBehaviour& behaviour, char* text, size_t size) {
  if (size > 0) text[0] = '\0';
  // "normal" can be parsed but is not written: a behaviour that is not set gives empty text and
  // false.
  if (!behaviour.IsSet() || !ValidBehaviour(behaviour)) return false;
  const char* word = kBehaviourWords[static_cast<int>(behaviour.kind)];
  if (TakesAmount(behaviour.kind)) {
    std::snprintf(text, size, "%s %d", word, behaviour.amount);
  } else {
    std::snprintf(text, size, "%s", word);
  }
  return true;
}

}  // namespace zevra
