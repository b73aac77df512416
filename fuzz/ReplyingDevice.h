// A device whose every reply comes from the fuzz input, as any driver might write it. Each
// request takes 4 bytes of claimed size (little-endian), 1 byte of result (0 success, 1 more
// data, else a failure), 2 bytes of length, then that many bytes of reply (zeros past the
// input's end), cut to the output buffer as a real driver would; what it claims is another
// matter.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/DevicePort.h"

namespace zevra::fuzz {

class ReplyingDevice : public DevicePort {
 public:
  // interfacePath: what the interface lookup finds; none when empty.
  ReplyingDevice(const uint8_t* data, size_t size, std::string interfacePath = "")
      : data_(data), size_(size), interfacePath_(std::move(interfacePath)) {}

  InterfaceLookup FirstInterfacePath(const Guid&, std::string& path) override {
    if (interfacePath_.empty()) return InterfaceLookup::NoPath;
    path = interfacePath_;
    return InterfaceLookup::Found;
  }
  DeviceOpenResult Open(const char*, uint32_t, uint32_t) override { return {DeviceHandle{7}, 0}; }
  uint32_t Control(DeviceHandle, uint32_t, const void*, uint32_t, void* output, uint32_t outputSize,
                   uint32_t* bytesReturned) override {
    uint8_t header[7] = {};
    Take(header, sizeof header);
    const uint32_t claimed = static_cast<uint32_t>(header[0]) | header[1] << 8 | header[2] << 16 |
                             static_cast<uint32_t>(header[3]) << 24;
    const size_t length = static_cast<size_t>(header[5]) | static_cast<size_t>(header[6]) << 8;
    std::vector<uint8_t> reply(length);
    Take(reply.data(), reply.size());
    const size_t written = output == nullptr ? 0 : std::min<size_t>(reply.size(), outputSize);
    if (written != 0) std::memcpy(output, reply.data(), written);
    if (bytesReturned != nullptr) *bytesReturned = claimed;
    lastOutputSize = outputSize;
    return header[4] == 0 ? 0u : header[4] == 1 ? 234u : 31u;  // ERROR_MORE_DATA, a failure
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
  std::string interfacePath_;
};

}  // namespace zevra::fuzz
