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
  // Adds to the list of this process's own entries (recent drivers only; others answer
  // kErrorInvalidFunction).
  uint32_t AddSessionEntries(const std::vector<std::u16string>& entries);
  // Empties that list (the same drivers only).
  uint32_t ClearSessionEntries();

 private:
  uint32_t ReadFlag(uint32_t getCode, bool& value);

  DevicePort& devices_;
  DeviceHandle handle_ = kNoDevice;
};

}  // namespace zevra
