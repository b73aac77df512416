// The text form of a GUID in the settings file: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
#pragma once

#include <cstddef>

#include "platform/Guid.h"

namespace zevra {

inline constexpr size_t kGuidTextSize = 39;  // 38 characters and the terminating zero
inline constexpr char kZeroGuidText[] = "{00000000-0000-0000-0000-000000000000}";

// Writes the 38-character text, hexadecimal digits in upper case.
void GuidToText(const Guid& guid, char (&text)[kGuidTextSize]);

// Reads text by the scanf rules of the same format: each field up to its width, either case;
// reading stops at the first mismatch and the fields not read stay zero. text is zero-terminated.
Guid TextToGuid(const char* text);

// True, with guid set, when text begins with exactly the 38-character form (hexadecimal digits
// in either case); text is zero-terminated.
bool ParseGuidText(const char* text, Guid& guid);

}  // namespace zevra
