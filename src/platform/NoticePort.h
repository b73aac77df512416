// The on-screen notice: a small window over everything, a game in a window too, that takes no
// focus and no clicks and shows a short text for a moment.
#pragma once

namespace zevra {

inline constexpr unsigned kNoticeShownMs = 1000;

class NoticePort {
 public:
  virtual ~NoticePort() = default;
  // Shows the text for kNoticeShownMs (a text shown again starts the time again).
  virtual void Show(const char* text) = 0;
};

}  // namespace zevra
