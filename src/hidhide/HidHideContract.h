/* HidHide's control contract, as its driver speaks it: the control device, its control codes and
 * the shape of its lists. HidHide hides HID devices from every program but those it lets see.
 * Plain C, so that the simulated driver shares it. */
#ifndef ZEVRA_HIDHIDE_CONTRACT_H
#define ZEVRA_HIDHIDE_CONTRACT_H

#define ZEVRA_HIDHIDE_DEVICE_PATH "\\\\.\\HidHide"

/* CTL_CODE(32769, function, METHOD_BUFFERED, FILE_READ_DATA). */
#define ZEVRA_HIDHIDE_CODE(function) ((32769u << 16) | (0x0001u << 14) | ((function) << 2))
#define ZEVRA_HIDHIDE_GET_WHITELIST ZEVRA_HIDHIDE_CODE(2048u) /* 0x80016000 */
#define ZEVRA_HIDHIDE_SET_WHITELIST ZEVRA_HIDHIDE_CODE(2049u) /* 0x80016004 */
#define ZEVRA_HIDHIDE_GET_BLACKLIST ZEVRA_HIDHIDE_CODE(2050u) /* 0x80016008 */
#define ZEVRA_HIDHIDE_SET_BLACKLIST ZEVRA_HIDHIDE_CODE(2051u) /* 0x8001600C */
#define ZEVRA_HIDHIDE_GET_ACTIVE ZEVRA_HIDHIDE_CODE(2052u)    /* 0x80016010: one byte */
#define ZEVRA_HIDHIDE_SET_ACTIVE ZEVRA_HIDHIDE_CODE(2053u)    /* 0x80016014: one byte */
/* "Inverse": the whitelist then names the programs that do NOT see hidden devices. One byte. */
#define ZEVRA_HIDHIDE_GET_INVERSE ZEVRA_HIDHIDE_CODE(2054u)
#define ZEVRA_HIDHIDE_SET_INVERSE ZEVRA_HIDHIDE_CODE(2055u)
/* Recent drivers: entries of the calling process only, dropped by the driver when it ends. */
#define ZEVRA_HIDHIDE_ADD_SESSION_BLACKLIST ZEVRA_HIDHIDE_CODE(2056u)   /* 0x80016020 */
#define ZEVRA_HIDHIDE_CLEAR_SESSION_BLACKLIST ZEVRA_HIDHIDE_CODE(2057u) /* 0x80016024 */

#ifdef __cplusplus
#include <cstdint>

namespace zevra {

inline constexpr char kHidHideDevicePath[] = ZEVRA_HIDHIDE_DEVICE_PATH;
inline constexpr uint32_t kHidHideGetWhitelist = ZEVRA_HIDHIDE_GET_WHITELIST;
inline constexpr uint32_t kHidHideSetWhitelist = ZEVRA_HIDHIDE_SET_WHITELIST;
inline constexpr uint32_t kHidHideGetBlacklist = ZEVRA_HIDHIDE_GET_BLACKLIST;
inline constexpr uint32_t kHidHideSetBlacklist = ZEVRA_HIDHIDE_SET_BLACKLIST;
inline constexpr uint32_t kHidHideGetActive = ZEVRA_HIDHIDE_GET_ACTIVE;
inline constexpr uint32_t kHidHideSetActive = ZEVRA_HIDHIDE_SET_ACTIVE;
inline constexpr uint32_t kHidHideGetInverse = ZEVRA_HIDHIDE_GET_INVERSE;
inline constexpr uint32_t kHidHideAddSessionBlacklist = ZEVRA_HIDHIDE_ADD_SESSION_BLACKLIST;
inline constexpr uint32_t kHidHideClearSessionBlacklist = ZEVRA_HIDHIDE_CLEAR_SESSION_BLACKLIST;

static_assert(kHidHideGetWhitelist == 0x80016000u, "the driver's own numbers");
static_assert(kHidHideSetBlacklist == 0x8001600Cu, "the driver's own numbers");
static_assert(kHidHideSetActive == 0x80016014u, "the driver's own numbers");
static_assert(kHidHideAddSessionBlacklist == 0x80016020u, "the driver's own numbers");
static_assert(kHidHideClearSessionBlacklist == 0x80016024u, "the driver's own numbers");

// The control device is opened for reading; no administrator right is needed.
inline constexpr uint32_t kGenericRead = 0x80000000u;

}  // namespace zevra
#endif

#endif
