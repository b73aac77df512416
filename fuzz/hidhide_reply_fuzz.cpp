// HidHide's replies as any driver might write them, and the undo record as any file might hold
// it. The size a reply claims, the result and the bytes come from the input: a list is read only
// inside what was written and the buffer, no size beyond the limit is believed, and whatever is
// accepted writes back to a list that reads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "hidhide/HidHideContract.h"
#include "hidhide/HidHideSession.h"
#include "hidhide/MultiString.h"
#include "hidhide/UndoRecord.h"

namespace {

using namespace zevra;

class ReplyingHidHide final : public DevicePort {
 public:
  ReplyingHidHide(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  InterfaceLookup FirstInterfacePath(const Guid&, std::string&) override {
    return InterfaceLookup::NoPath;
  }
  DeviceOpenResult Open(const char*, uint32_t, uint32_t) override { return {DeviceHandle{7}, 0}; }
  // Each request: 4 bytes of claimed size, 1 byte of result (0 success, 1 more data, else a
  // failure), 2 bytes of length, then that many bytes of reply, cut to the output buffer.
  uint32_t Control(DeviceHandle, uint32_t, const void*, uint32_t, void* output, uint32_t outputSize,
                   uint32_t* bytesReturned) override {
    uint32_t claimed = 0;
    uint8_t result = 0;
    uint16_t length = 0;
    Take(&claimed, sizeof claimed);
    Take(&result, sizeof result);
    Take(&length, sizeof length);
    const size_t available = std::min<size_t>(length, size_ - at_);
    if (output != nullptr) {
      std::memcpy(output, data_ + at_, std::min<size_t>(available, outputSize));
    }
    at_ += available;
    if (bytesReturned != nullptr) *bytesReturned = claimed;
    return result == 0 ? 0 : result == 1 ? kErrorMoreData : 31;
  }
  void Close(DeviceHandle) override {}

 private:
  void Take(void* to, size_t count) {
    const size_t taken = std::min(count, size_ - at_);
    std::memcpy(to, data_ + at_, taken);
    at_ += taken;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplyingHidHide device(data, size);
  HidHideSession session(device);
  FUZZ_CHECK(session.Open() == 0);
  std::vector<std::u16string> entries;
  if (session.ReadList(kHidHideGetWhitelist, entries) == 0) {
    std::vector<uint8_t> bytes;
    FUZZ_CHECK(EncodeMultiString(entries, bytes));
    std::vector<std::u16string> back;
    FUZZ_CHECK(ParseMultiString(bytes.data(), bytes.size(), back) && back == entries);
  } else {
    FUZZ_CHECK(entries.empty());
  }

  // The same bytes as an undo record file.
  HidHideUndo undo;
  if (ParseUndoRecord(data, size, undo)) {
    std::vector<uint8_t> bytes;
    FUZZ_CHECK(EncodeUndoRecord(undo, bytes));
    HidHideUndo back;
    FUZZ_CHECK(ParseUndoRecord(bytes.data(), bytes.size(), back));
    FUZZ_CHECK(back.whitelist == undo.whitelist && back.blacklist == undo.blacklist &&
               back.turnedActiveOn == undo.turnedActiveOn);
  } else {
    FUZZ_CHECK(undo.Empty());
  }
  return 0;
}
