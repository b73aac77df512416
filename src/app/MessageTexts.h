// The texts of the messages that several parts of the program say.
#pragma once

namespace zevra {

inline constexpr char kErrorCaption[] = "Error";
inline constexpr char kThreadStartFailedText[] = "AfxBeginThread failed...";
inline constexpr char kCreateInputFailedText[] = "Error creating DirectInput interface";

}  // namespace zevra
