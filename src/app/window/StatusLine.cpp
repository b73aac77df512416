/*
 * Turns link statuses and read failures into status line text. A posted value is unpacked, matched
 * against the joystick shown, and only then worded by LinkStatusText.
 */
#include "app/window/StatusLine.h"

#include <cstdio>

namespace zevra {
namespace {

std::string CodeText(const char* format, uint32_t code) {
  char text[64];
  // The signed cast makes high codes negative: 0xFFFFFFFF shows as -1.
  std::snprintf(text, sizeof text, format, static_cast<int32_t>(code));
  return text;
}

}  // namespace

std::string LinkStatusText(LinkStatus status) {
  switch (status.kind) {
    case LinkStatusKind::None:
      return {};
    case LinkStatusKind::Opened:
      return kStatusOpened;
    case LinkStatusKind::Sending:
      return kStatusSending;
    case LinkStatusKind::OpenFailed:
      return CodeText(kStatusOpenErrorFormat, status.code);
    case LinkStatusKind::SendFailed:
      return CodeText(kStatusUpdateErrorFormat, status.code);
  }
  // Reached only by a kind outside the cases above, which then reads as no status.
  return {};
}

void ShowPostedStatus(MainWindowPort& view, int32_t shown, intptr_t value) {
  // Empty when the value does not unpack to a status; the test below then leaves the line as it
  // was.
  const std::optional<PostedLinkStatus> posted = UnpackLinkStatus(value);
  // Each joystick's link tells its own status; the line shows the one of the joystick shown.
  if (!posted || posted->number != shown) return;
  view.ShowStatus(LinkStatusText(posted->status).c_str());
}

void ShowReadFailure(MainWindowPort& view, uint32_t code) {
  char text[96];
  std::snprintf(text, sizeof text, kStatusReadErrorFormat, code);
  view.ShowStatus(text);
}

}  // namespace zevra
