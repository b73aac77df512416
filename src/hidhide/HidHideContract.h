// HidHide's control contract, as its driver speaks it: the control device, its control codes and
// the shape of its lists. HidHide hides HID devices from every program but those it lets see.
#pragma once

#include <cstdint>

namespace zevra {

inline constexpr char kHidHideDevicePath[] = "\\\\.\\HidHide";

// CTL_CODE(32769, function, METHOD_BUFFERED, FILE_READ_DATA).
constexpr uint32_t HidHideControlCode(uint32_t function) {
  return (32769u << 16) | (0x0001u << 14) | (function << 2) | 0u;
}
inline constexpr uint32_t kHidHideGetWhitelist = HidHideControlCode(2048);  // 0x80016000
inline constexpr uint32_t kHidHideSetWhitelist = HidHideControlCode(2049);  // 0x80016004
inline constexpr uint32_t kHidHideGetBlacklist = HidHideControlCode(2050);  // 0x80016008
inline constexpr uint32_t kHidHideSetBlacklist = HidHideControlCode(2051);  // 0x8001600C
inline constexpr uint32_t kHidHideGetActive = HidHideControlCode(2052);     // 0x80016010
inline constexpr uint32_t kHidHideSetActive = HidHideControlCode(2053);     // 0x80016014
inline constexpr uint32_t kHidHideGetInverse = HidHideControlCode(2054);
inline constexpr uint32_t kHidHideSetInverse = HidHideControlCode(2055);
// Recent drivers: entries of the calling process only, dropped by the driver when it ends.
inline constexpr uint32_t kHidHideAddSessionBlacklist = HidHideControlCode(2056);    // 0x80016020
inline constexpr uint32_t kHidHideClearSessionBlacklist = HidHideControlCode(2057);  // 0x80016024

static_assert(kHidHideGetWhitelist == 0x80016000u, "the driver's own numbers");
static_assert(kHidHideSetBlacklist == 0x8001600Cu, "the driver's own numbers");
static_assert(kHidHideSetActive == 0x80016014u, "the driver's own numbers");
static_assert(kHidHideAddSessionBlacklist == 0x80016020u, "the driver's own numbers");
static_assert(kHidHideClearSessionBlacklist == 0x80016024u, "the driver's own numbers");

// The control device is opened for reading; no administrator right is needed.
inline constexpr uint32_t kGenericRead = 0x80000000u;
// What the open answers when HidHide is not installed.
inline constexpr uint32_t kErrorFileNotFound = 2;

}  // namespace zevra
