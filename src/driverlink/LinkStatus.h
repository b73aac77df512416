// What a link last told of itself: opened, sending, or the error of an open or a send. The link
// posts it to the window as one value with its joystick's number; the window makes the text.
#pragma once

#include <cstdint>
#include <optional>

namespace zevra {

enum class LinkStatusKind : uint8_t { None, Opened, Sending, OpenFailed, SendFailed };

struct LinkStatus {
  LinkStatusKind kind = LinkStatusKind::None;
  uint32_t code = 0;  // the system's error of a failed open or send

  bool operator==(const LinkStatus& other) const {
    return kind == other.kind && code == other.code;
  }
};

struct PostedLinkStatus {
  int32_t number = 0;  // the virtual joystick's, 0 to 256
  LinkStatus status;
};

// A status notice's value: the code, the kind and the number in one integer, so that nothing is
// allocated for a notice and nothing is left to free when the window never takes it.
intptr_t PackLinkStatus(int32_t number, LinkStatus status);
// The number and status a notice carries; none for a value that no link posts.
std::optional<PostedLinkStatus> UnpackLinkStatus(intptr_t value);

}  // namespace zevra
