/*
 * Asks the bus device for its joystick listing and picks the unit numbers out of the reply.
 * ListVirtualJoystickUnits opens the bus, enumerates and closes it again, and the steps share one
 * VirtualJoystickBus: the reply buffer and replyBytes that Request fills are what the parsing
 * reads. A listing that fails leaves both empty.
 */
#include "driverlink/VirtualJoystickDiscovery.h"

#include <string>

#include "platform/SystemErrors.h"

namespace zevra {
namespace {

constexpr Guid kBusInterfaceGuid = ZEVRA_BUS_INTERFACE_GUID_INIT;
constexpr uint32_t kBusAccess = ZEVRA_GENERIC_READ | ZEVRA_GENERIC_WRITE;
constexpr uint32_t kBusShare = 0;

// Little-endian, with no bounds check: the caller makes sure that four bytes from offset lie
// inside the buffer.
uint32_t ReadUint32(const std::vector<uint8_t>& bytes, size_t offset) {
  return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
         static_cast<uint32_t>(bytes[offset + 2]) << 16 |
         static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

uint32_t Request(VirtualJoystickBus& bus, DevicePort& devices) {
  // Cleared first, so that a failed request cannot leave the count of an earlier one.
  bus.replyBytes = 0;
  const uint32_t error =
      devices.Control(bus.BusHandle, ZEVRA_IOCTL_ENUM_JOYSTICKS, nullptr, 0, bus.reply.data(),
                      static_cast<uint32_t>(bus.reply.size()), &bus.replyBytes);
  // A driver may claim more bytes than the buffer has; only the buffer counts.
  if (bus.replyBytes > bus.reply.size()) bus.replyBytes = static_cast<uint32_t>(bus.reply.size());
  return error;
}

// Returns false so that a failing step can drop the reply and return in one statement; it also
// serves as a plain reset.
bool Fail(VirtualJoystickBus& bus) {
  bus.reply.clear();
  bus.reply.shrink_to_fit();
  bus.replyBytes = 0;
  return false;
}

}  // namespace

bool OpenBus(VirtualJoystickBus& bus, DevicePort& devices) {
  std::string path;
  const InterfaceLookup lookup = devices.FirstInterfacePath(kBusInterfaceGuid, path);
  if (lookup == InterfaceLookup::SetUnavailable) return false;
  bus.BusHandle = kNoDevice;
  if (lookup == InterfaceLookup::Found) {
    bus.BusHandle = devices.Open(path.c_str(), kBusAccess, kBusShare).handle;
  }
  return bus.BusHandle.IsOpen();
}

bool EnumerateJoysticks(VirtualJoystickBus& bus, DevicePort& devices) {
  Fail(bus);
  if (!bus.BusHandle.IsOpen()) return false;
  bus.reply.assign(ZEVRA_FIRST_REPLY_BUFFER_SIZE, 0);
  const uint32_t first = Request(bus, devices);
  // More data is an expected answer here, since 24 bytes hold the header and just one entry.
  if (first != kErrorSuccess && first != kErrorMoreData) return Fail(bus);
  const uint32_t totalSize = ReadUint32(bus.reply, ZEVRA_REPLY_OFFSET_TOTAL_SIZE);
  // A reply smaller than its own header, or one of an unbelievable size, is a failed listing.
  if (totalSize < ZEVRA_REPLY_HEADER_SIZE || totalSize > kMaxReplySize) return Fail(bus);
  // Three entries need 8 + 3 x 16 = 56 bytes, so the buffer grows from 24 to 56. When the first
  // reply was whole, the buffer is kept and filled again.
  if (bus.replyBytes < totalSize) bus.reply.assign(totalSize, 0);
  // More data counts as a failure this time, so a listing that outgrew the buffer between the two
  // requests is dropped.
  if (Request(bus, devices) != kErrorSuccess) return Fail(bus);
  return true;
}

void CloseBus(VirtualJoystickBus& bus, DevicePort& devices) {
  if (bus.BusHandle.IsOpen()) devices.Close(bus.BusHandle);
  bus.BusHandle = kNoDevice;
  Fail(bus);
}

bool ListVirtualJoystickUnits(DevicePort& devices, std::vector<int32_t>& units) {
  VirtualJoystickBus bus;
  if (!OpenBus(bus, devices)) return false;
  units.clear();
  // The size check also keeps the subtraction below from wrapping under zero.
  if (EnumerateJoysticks(bus, devices) && bus.replyBytes >= ZEVRA_REPLY_HEADER_SIZE) {
    const uint32_t count = ReadUint32(bus.reply, ZEVRA_REPLY_OFFSET_COUNT);
    // Only whole entries inside the bytes returned are read, whatever Count claims.
    const uint32_t present = (bus.replyBytes - ZEVRA_REPLY_HEADER_SIZE) / ZEVRA_REPLY_ENTRY_SIZE;
    // With 56 bytes returned and a Count of 5, present is 3 and three entries are read.
    const uint32_t entries = count < present ? count : present;
    for (uint32_t i = 0; i < entries; ++i) {
      const size_t entry = ZEVRA_REPLY_HEADER_SIZE + size_t{ZEVRA_REPLY_ENTRY_SIZE} * i;
      if (bus.reply[entry + ZEVRA_ENTRY_OFFSET_JOY_TYPE] != ZEVRA_JOY_TYPE_VIRTUAL) continue;
      units.push_back(bus.reply[entry + ZEVRA_ENTRY_OFFSET_UNIT_NUMBER]);
    }
  }
  CloseBus(bus, devices);
  return true;
}

}  // namespace zevra
