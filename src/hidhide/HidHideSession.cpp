/*
 * Turns each question for HidHide's driver into control calls on the handle that Open keeps, and
 * answers with 0 or an error. Lists pass through the multi-string code both ways, while the two
 * flag getters share ReadFlag. Open has to succeed first, since the other calls hand handle_ to
 * the port without checking it.
 */
#include "hidhide/HidHideSession.h"

#include "hidhide/HidHideContract.h"
#include "hidhide/MultiString.h"

namespace zevra {

uint32_t HidHideSession::Open() {
  // A second Open would otherwise overwrite handle_ and leave the earlier handle open.
  Close();
  const DeviceOpenResult opened = devices_.Open(kHidHideDevicePath, kGenericRead, 0);
  // A closed handle that comes with error 0 must still not pass for success.
  if (!opened.handle.IsOpen()) return opened.error != 0 ? opened.error : kErrorFileNotFound;
  handle_ = opened.handle;
  return 0;
}

void HidHideSession::Close() {
  if (handle_.IsOpen()) devices_.Close(handle_);
  handle_ = kNoDevice;
}

uint32_t HidHideSession::ReadList(uint32_t getCode, std::vector<std::u16string>& entries) {
  entries.clear();
  // The list may grow between the size and the list: ask again, a few times.
  for (int attempt = 0; attempt < 3; ++attempt) {
    uint32_t needed = 0;
    const uint32_t sized = devices_.Control(handle_, getCode, nullptr, 0, nullptr, 0, &needed);
    // With no output buffer, "more data" and "insufficient buffer" are expected answers: the size
    // is then in `needed`.
    if (sized != 0 && sized != kErrorMoreData && sized != kErrorInsufficientBuffer) return sized;
    // Tested before the allocation, so that an absurd size never becomes a buffer.
    if (needed > kMaxHidHideListBytes) return kErrorInvalidData;
    if (needed == 0) return 0;  // nothing at all: an empty list
    std::vector<uint8_t> bytes(needed);
    uint32_t returned = 0;
    const uint32_t read = devices_.Control(handle_, getCode, nullptr, 0, bytes.data(),
                                           static_cast<uint32_t>(bytes.size()), &returned);
    if (read == kErrorMoreData || read == kErrorInsufficientBuffer) continue;
    if (read != 0) return read;
    // The parser reads as many bytes as it is told, so a count beyond the buffer has to stop here.
    if (returned > bytes.size()) return kErrorInvalidData;
    // Parses `returned` bytes, not `needed`: the list may have shrunk since its size was asked.
    return ParseMultiString(bytes.data(), returned, entries) ? 0 : kErrorInvalidData;
  }
  return kErrorMoreData;
}

uint32_t HidHideSession::WriteList(uint32_t setCode, const std::vector<std::u16string>& entries) {
  std::vector<uint8_t> bytes;
  if (!EncodeMultiString(entries, bytes)) return kErrorInvalidData;
  uint32_t returned = 0;
  return devices_.Control(handle_, setCode, bytes.data(), static_cast<uint32_t>(bytes.size()),
                          nullptr, 0, &returned);
}

uint32_t HidHideSession::ReadFlag(uint32_t getCode, bool& value) {
  uint8_t flag = 0;
  uint32_t returned = 0;
  const uint32_t read = devices_.Control(handle_, getCode, nullptr, 0, &flag, 1, &returned);
  if (read != 0) return read;
  // Without its one byte of reply, `flag` would still hold 0 and pass for "off".
  if (returned != 1) return kErrorInvalidData;
  value = flag != 0;
  return 0;
}

uint32_t HidHideSession::ReadActive(bool& active) {
  return ReadFlag(kHidHideGetActive, active);
}

uint32_t HidHideSession::ReadInverse(bool& inverse) {
  return ReadFlag(kHidHideGetInverse, inverse);
}

uint32_t HidHideSession::WriteActive(bool active) {
  const uint8_t flag = active ? 1 : 0;
  uint32_t returned = 0;
  return devices_.Control(handle_, kHidHideSetActive, &flag, 1, nullptr, 0, &returned);
}

uint32_t HidHideSession::AddSessionEntries(const std::vector<std::u16string>& entries) {
  return WriteList(kHidHideAddSessionBlacklist, entries);
}

uint32_t HidHideSession::ClearSessionEntries() {
  uint32_t returned = 0;
  return devices_.Control(handle_, kHidHideClearSessionBlacklist, nullptr, 0, nullptr, 0,
                          &returned);
}

bool UnknownCode(uint32_t error) {
  return error == kErrorInvalidParameter || error == kErrorInvalidFunction;
}

// Asking empties the session list, so it belongs before AddSessionEntries, not after.
uint32_t HidHideSession::AskSessionList(bool& has) {
  const uint32_t cleared = ClearSessionEntries();
  if (UnknownCode(cleared)) {
    has = false;
    return 0;
  }
  if (cleared == 0) has = true;
  return cleared;
}

}  // namespace zevra
