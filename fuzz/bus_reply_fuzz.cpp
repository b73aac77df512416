// The driver's listing reply, as any driver might write it: the bytes of each of the two
// requests and the size each claims to have written come from the input. The listing reads
// only whole entries inside what was written, never beyond the buffer, and believes no size
// beyond its limit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "driverlink/VirtualJoystickDiscovery.h"

namespace {

using namespace zevra;

class ReplyingBus final : public DevicePort {
 public:
  ReplyingBus(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  InterfaceLookup FirstInterfacePath(const Guid&, std::string& path) override {
    path = "\\\\?\\root#zevrabus#0000";
    return InterfaceLookup::Found;
  }
  DeviceOpenResult Open(const char*, uint32_t, uint32_t) override { return {DeviceHandle{7}, 0}; }
  // Each request: 4 bytes of claimed size, 1 byte of result (0 success, 1 more data, else a
  // failure), 2 bytes of length, then that many bytes of reply.
  uint32_t Control(DeviceHandle, uint32_t, const void*, uint32_t, void* output, uint32_t outputSize,
                   uint32_t* bytesReturned) override {
    uint8_t header[7] = {};
    Take(header, sizeof header);
    const uint32_t claimed = static_cast<uint32_t>(header[0]) | header[1] << 8 | header[2] << 16 |
                             static_cast<uint32_t>(header[3]) << 24;
    const size_t length = static_cast<size_t>(header[5]) | static_cast<size_t>(header[6]) << 8;
    std::vector<uint8_t> reply(length);
    Take(reply.data(), reply.size());
    // A real driver writes no more than the buffer; what it claims is another matter.
    const size_t written = std::min<size_t>(reply.size(), outputSize);
    if (written != 0) std::memcpy(output, reply.data(), written);
    if (bytesReturned != nullptr) *bytesReturned = claimed;
    lastOutputSize = outputSize;
    return header[4] == 0 ? 0u : header[4] == 1 ? 234u : 31u;
  }
  void Close(DeviceHandle) override {}

  uint32_t lastOutputSize = 0;

 private:
  void Take(uint8_t* target, size_t count) {
    if (count == 0) return;
    const size_t got = std::min(count, size_ - at_);
    if (got != 0) std::memcpy(target, data_ + at_, got);
    std::memset(target + got, 0, count - got);
    at_ += got;
  }
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReplyingBus bus(data, size);
  std::vector<int32_t> units;
  FUZZ_CHECK(ListVirtualJoystickUnits(bus, units));
  FUZZ_CHECK(bus.lastOutputSize <= kMaxReplySize);
  const size_t entries =
      bus.lastOutputSize >= ZEVRA_REPLY_HEADER_SIZE
          ? (bus.lastOutputSize - ZEVRA_REPLY_HEADER_SIZE) / ZEVRA_REPLY_ENTRY_SIZE
          : 0;
  FUZZ_CHECK(units.size() <= entries);
  for (const int32_t unit : units) FUZZ_CHECK(unit >= 0 && unit <= 255);
  return 0;
}
