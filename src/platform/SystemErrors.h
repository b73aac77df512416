// Win32 error codes and DirectInput results that the program's logic tells apart.
// The core never includes windows.h, so the values it reacts to are named here.
#pragma once

#include <cstdint>

namespace zevra {

using HResult = int32_t;

inline constexpr uint32_t kErrorSuccess = 0;
inline constexpr uint32_t kErrorInvalidFunction = 1;       // ERROR_INVALID_FUNCTION
inline constexpr uint32_t kErrorFileNotFound = 2;          // ERROR_FILE_NOT_FOUND
inline constexpr uint32_t kErrorPathNotFound = 3;          // ERROR_PATH_NOT_FOUND
inline constexpr uint32_t kErrorAccessDenied = 5;          // ERROR_ACCESS_DENIED
inline constexpr uint32_t kErrorInvalidData = 13;          // ERROR_INVALID_DATA
inline constexpr uint32_t kErrorInvalidParameter = 87;     // ERROR_INVALID_PARAMETER
inline constexpr uint32_t kErrorInsufficientBuffer = 122;  // ERROR_INSUFFICIENT_BUFFER
inline constexpr uint32_t kErrorMoreData = 234;            // ERROR_MORE_DATA

inline constexpr HResult kDiOk = 0;                                             // DI_OK
inline constexpr HResult kDiNoEffect = 1;                                       // DI_NOEFFECT
inline constexpr HResult kDiErrInputLost = static_cast<HResult>(0x8007001E);    // DIERR_INPUTLOST
inline constexpr HResult kDiErrNotAcquired = static_cast<HResult>(0x8007000C);  // DIERR_NOTACQUIRED
inline constexpr HResult kEFail = static_cast<HResult>(0x80004005);             // E_FAIL

constexpr bool Failed(HResult result) {
  return result < 0;
}

}  // namespace zevra
