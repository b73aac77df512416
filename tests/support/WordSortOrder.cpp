#include "support/WordSortOrder.h"

#include <cstring>
#include <vector>

namespace zevra::test {
namespace {

// Weight classes, in sort order.
enum Class { kSymbol = 0, kDigit = 1, kLetter = 2 };

struct Weight {
  int primary;    // class * 1000 + position within the class
  int secondary;  // 0 for a plain letter, else the accented character's code
};

// ASCII symbols in the order the word sort gives them; the rest follow by code.
constexpr char kSymbolOrder[] = " \t!\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

int SymbolPosition(unsigned char c) {
  const char* at = std::strchr(kSymbolOrder, static_cast<char>(c));
  if (c != 0 && at != nullptr) return static_cast<int>(at - kSymbolOrder);
  return 100 + c;
}

// The base letters of Windows-1252's accented and combined letters (empty: not a letter).
const char* LetterBase(unsigned char c) {
  static const char* const kHigh[64] = {
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",
      "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
      "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
  switch (c) {
    case 0x8A:
    case 0x9A:
      return "s";
    case 0x8C:
    case 0x9C:
      return "oe";
    case 0x8E:
    case 0x9E:
      return "z";
    case 0x9F:
      return "y";
    default:
      return c >= 0xC0 ? kHigh[c - 0xC0] : "";
  }
}

// The weights of a text, and separately the hyphens and apostrophes it holds.
void Weigh(const std::string& text, std::vector<Weight>& weights, std::string& ignored) {
  for (unsigned char c : text) {
    if (c == '-' || c == '\'') {
      ignored.push_back(static_cast<char>(c));
    } else if (c >= '0' && c <= '9') {
      weights.push_back({kDigit * 1000 + (c - '0'), 0});
    } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      weights.push_back({kLetter * 1000 + (c | 0x20), 0});
    } else if (*LetterBase(c) != '\0') {
      const char* base = LetterBase(c);
      for (size_t i = 0; base[i] != '\0'; ++i) {
        // An expansion (ß as "ss") carries its mark on its last letter.
        weights.push_back({kLetter * 1000 + base[i], base[i + 1] == '\0' ? c : 0});
      }
    } else {
      weights.push_back({kSymbol * 1000 + SymbolPosition(c), 0});
    }
  }
}

template <typename T, typename Key>
int CompareBy(const std::vector<T>& a, const std::vector<T>& b, Key key) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (key(a[i]) != key(b[i])) return key(a[i]) < key(b[i]) ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return 0;
}

}  // namespace

int CompareWordSort(const std::string& a, const std::string& b) {
  std::vector<Weight> weightsA;
  std::vector<Weight> weightsB;
  std::string ignoredA;
  std::string ignoredB;
  Weigh(a, weightsA, ignoredA);
  Weigh(b, weightsB, ignoredB);
  if (int order = CompareBy(weightsA, weightsB, [](const Weight& w) { return w.primary; })) {
    return order;
  }
  if (int order = CompareBy(weightsA, weightsB, [](const Weight& w) { return w.secondary; })) {
    return order;
  }
  // Without hyphens or apostrophes first, then apostrophes before hyphens.
  const std::vector<char> marksA(ignoredA.begin(), ignoredA.end());
  const std::vector<char> marksB(ignoredB.begin(), ignoredB.end());
  return CompareBy(marksA, marksB, [](char c) { return c == '\'' ? 0 : 1; });
}

}  // namespace zevra::test
