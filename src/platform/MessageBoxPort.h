// Message boxes owned by the main window, their flags and the buttons they return.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr uint32_t kMbOk = 0x00000000;
inline constexpr uint32_t kMbYesNo = 0x00000004;
inline constexpr uint32_t kMbIconHand = 0x00000010;
inline constexpr uint32_t kMbIconQuestion = 0x00000020;
inline constexpr uint32_t kMbIconExclamation = 0x00000030;
inline constexpr uint32_t kMbIconInformation = 0x00000040;

inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;

class MessageBoxPort {
 public:
  virtual ~MessageBoxPort() = default;
  // A modal message box owned by the main window; returns the button chosen.
  virtual int ShowMessageBox(const char* text, const char* caption, uint32_t flags) = 0;
};

}  // namespace zevra
