// One exchange with HidHide's control device: opened, asked and closed at once, since the driver
// admits one client at a time. Every call answers 0 or a system error code; a reply the program
// cannot read is kErrorInvalidData, and nothing is read or written outside a buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DevicePort.h"
#include "platform/SystemErrors.h"

namespace zevra {

// No list the program keeps is near this; a larger size is a reply not to believe.
inline constexpr uint32_t kMaxHidHideListBytes = 1u << 20;

// A control code the driver does not know: its releases answer STATUS_INVALID_PARAMETER (87);
// ERROR_INVALID_FUNCTION (1) is what a filter in between may make of it.
bool UnknownCode(uint32_t error);

class HidHideSession {
 public:
  explicit HidHideSession(DevicePort& devices) : devices_(devices) {}
  ~HidHideSession() { Close(); }
  HidHideSession(const HidHideSession&) = delete;
  HidHideSession& operator=(const HidHideSession&) = delete;

  // Opens the control device; kErrorFileNotFound when HidHide is not installed.
  uint32_t Open();
  void Close();

  // A list, by its get code: its size first (a get with no output), then the list itself.
  uint32_t ReadList(uint32_t getCode, std::vector<std::u16string>& entries);
  // Replaces a whole list, by its set code.
  uint32_t WriteList(uint32_t setCode, const std::vector<std::u16string>& entries);
  uint32_t ReadActive(bool& active);
  // Whether the whitelist is inverted (names the programs that do not see hidden devices).
  uint32_t ReadInverse(bool& inverse);
  uint32_t WriteActive(bool active);
  // Adds to the list of this process's own entries, which the driver drops when the process
  // ends (v1.7.333 and later only).
  uint32_t AddSessionEntries(const std::vector<std::u16string>& entries);
  // Empties that list (the same drivers only).
  uint32_t ClearSessionEntries();
  // Whether the driver has that list, asked with the clear: it takes no buffers, so it fails only
  // for a code the driver does not know (UnknownCode). 0 or any other error, with `has` unchanged.
  uint32_t AskSessionList(bool& has);

 private:
  uint32_t ReadFlag(uint32_t getCode, bool& value);

  DevicePort& devices_;
  DeviceHandle handle_ = kNoDevice;
};

}  // namespace zevra
