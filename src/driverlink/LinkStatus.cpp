/*
 * Packs a joystick number, a status kind and an error code into one integer, and unpacks such an
 * integer again after checking the number and the kind.
 */
#include "driverlink/LinkStatus.h"

#include "driverlink/VirtualJoysticks.h"

namespace zevra {
namespace {

static_assert(sizeof(intptr_t) >= 8, "a status notice carries 49 bits");

constexpr int kKindShift = 32;
constexpr int kNumberShift = 40;
constexpr uint64_t kCodeMask = 0xFFFFFFFFu;
constexpr uint64_t kKindMask = 0xFFu;
constexpr uint64_t kNumberMask = 0x1FFu;

}  // namespace

intptr_t PackLinkStatus(int32_t number, LinkStatus status) {
  // The code takes bits 0 to 31, the kind starts at 32 and the number at 40: joystick 3 with
  // OpenFailed (3) and code 2 gives 0x30300000002.
  const uint64_t packed = (uint64_t{status.code} & kCodeMask) |
                          (uint64_t{static_cast<uint8_t>(status.kind)} << kKindShift) |
                          ((static_cast<uint64_t>(number) & kNumberMask) << kNumberShift);
  return static_cast<intptr_t>(packed);
}

std::optional<PostedLinkStatus> UnpackLinkStatus(intptr_t value) {
  const auto packed = static_cast<uint64_t>(value);
  // Refuses a value with anything set above bit 48, which includes every negative one.
  if ((packed >> kNumberShift) > kNumberMask) return std::nullopt;
  const auto number = static_cast<int32_t>(packed >> kNumberShift);
  const auto kind = static_cast<uint8_t>((packed >> kKindShift) & kKindMask);
  // Nine bits hold up to 511, so the number needs its own limit.
  if (number >= kJoystickNumbers || kind == 0 ||
      kind > static_cast<uint8_t>(LinkStatusKind::SendFailed)) {
    return std::nullopt;
  }
  return PostedLinkStatus{
      number, {static_cast<LinkStatusKind>(kind), static_cast<uint32_t>(packed & kCodeMask)}};
}

}  // namespace zevra
