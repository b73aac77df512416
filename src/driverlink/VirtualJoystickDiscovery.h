// Lists the configured virtual joysticks from the driver's bus device.
#pragma once

#include <cstdint>
#include <vector>

#include "driverlink/DriverProtocol.h"
#include "platform/DevicePort.h"

namespace zevra {

// Replies claiming more than this are not believed: 8 + 16 x 65536 entries is far beyond
// any real bus, and refusing it keeps a bad reply from driving an allocation.
inline constexpr uint32_t kMaxReplySize = ZEVRA_REPLY_HEADER_SIZE + 16u * 65536u;

struct VirtualJoystickBus {
  DeviceHandle BusHandle = kNoDevice;
  std::vector<uint8_t> reply;  // the reply buffer; empty when there is none
  uint32_t replyBytes = 0;     // bytes the request that filled it returned
};

bool OpenBus(VirtualJoystickBus& bus, DevicePort& devices);
// Sends the listing request twice (24 bytes first, then the whole reply's size).
bool EnumerateJoysticks(VirtualJoystickBus& bus, DevicePort& devices);
void CloseBus(VirtualJoystickBus& bus, DevicePort& devices);
// The unit numbers (0-based) of the virtual joysticks the bus lists, in its order, into units.
// False, with units untouched, when the bus cannot be opened; a failed listing lists none.
bool ListVirtualJoystickUnits(DevicePort& devices, std::vector<int32_t>& units);

}  // namespace zevra
