// The virtual joystick bus's listing reply as a driver writes it, for the stand-in driver.
#pragma once

#include <cstdint>
#include <vector>

#include "driverlink/DriverProtocol.h"

namespace zevra::test {

struct BusEntry {
  uint8_t joyType;
  uint8_t unit;
};

// A reply with these entries; Count and TotalSize can be made to lie (-1: the true values).
// Bytes the reply leaves open are 0xEE, so a reader that trusts them shows it.
inline std::vector<uint8_t> BusReply(const std::vector<BusEntry>& entries, int64_t count = -1,
                                     int64_t totalSize = -1) {
  std::vector<uint8_t> bytes(ZEVRA_REPLY_HEADER_SIZE + ZEVRA_REPLY_ENTRY_SIZE * entries.size(),
                             0xEE);
  const auto put = [&bytes](size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  put(ZEVRA_REPLY_OFFSET_COUNT,
      count >= 0 ? static_cast<uint32_t>(count) : static_cast<uint32_t>(entries.size()));
  put(ZEVRA_REPLY_OFFSET_TOTAL_SIZE,
      totalSize >= 0 ? static_cast<uint32_t>(totalSize) : static_cast<uint32_t>(bytes.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    const size_t entry = ZEVRA_REPLY_HEADER_SIZE + ZEVRA_REPLY_ENTRY_SIZE * i;
    bytes[entry + ZEVRA_ENTRY_OFFSET_JOY_TYPE] = entries[i].joyType;
    bytes[entry + ZEVRA_ENTRY_OFFSET_UNIT_NUMBER] = entries[i].unit;
  }
  return bytes;
}

// A truthful reply listing these units as virtual joysticks.
inline std::vector<uint8_t> VirtualJoystickReply(const std::vector<uint8_t>& units) {
  std::vector<BusEntry> entries;
  for (const uint8_t unit : units) entries.push_back({ZEVRA_JOY_TYPE_VIRTUAL, unit});
  return BusReply(entries);
}

}  // namespace zevra::test
