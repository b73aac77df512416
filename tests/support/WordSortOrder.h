// How the sorted combo box orders texts, as the stand-in lists do it: a word sort of 8-bit
// (Windows-1252) texts without regard to case. Symbols come before digits and digits before
// letters; accented letters sort with their base letter, after it when all else is equal;
// hyphens and apostrophes count only when the texts are otherwise equal.
#pragma once

#include <string>

namespace zevra::test {

// Negative, zero or positive, as a before, equal to, or after b.
int CompareWordSort(const std::string& a, const std::string& b);

}  // namespace zevra::test
