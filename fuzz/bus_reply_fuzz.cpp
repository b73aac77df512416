// The driver's listing reply, as any driver might write it: the bytes of each of the two
// requests and the size each claims to have written come from the input. The listing reads
// only whole entries inside what was written, never beyond the buffer, and believes no size
// beyond its limit.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzCheck.h"
#include "ReplyingDevice.h"
#include "driverlink/VirtualJoystickDiscovery.h"

using namespace zevra;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReplyingDevice bus(data, size, "\\\\?\\root#zevrabus#0000");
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
