// An in-memory virtual joystick driver: control devices by path that record every request, and
// can be told to refuse opens or fail requests with a chosen error code.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/DevicePort.h"

namespace zevra::test {

class FakeDriver final : public DevicePort {
 public:
  using Record = std::vector<uint8_t>;

  struct OpenCall {
    std::string path;
    uint32_t access;
    uint32_t share;
  };

  // A scripted answer to one listing request on the bus.
  struct BusAnswer {
    std::vector<uint8_t> bytes;  // copied into the caller's buffer, as far as it holds
    uint32_t error = 0;
    int64_t claimedReturned = -1;  // bytes the request reports; -1: the bytes copied
  };

  // The present interfaces of the bus class, by device path, in order.
  void SetBusInterfaces(std::vector<std::string> paths) { busInterfaces_ = std::move(paths); }
  void FailInterfaceSet() { interfaceSetFails_ = true; }
  // A bus device at this path answering with the whole reply: ERROR_MORE_DATA with what fits
  // when the buffer is short, success with the whole reply otherwise.
  void AddBus(const std::string& path, std::vector<uint8_t> reply);
  // The next listing requests get these answers instead, one each.
  void ScriptBusAnswers(std::vector<BusAnswer> answers);
  // Output buffer sizes of the listing requests, in order.
  std::vector<uint32_t> BusRequestSizes() const;

  // A device that can be opened under this path.
  void AddDevice(const std::string& path);
  // Opens of this path fail with the code (for a present or absent device) until cleared.
  void RefuseOpens(const std::string& path, uint32_t error);
  void AllowOpens(const std::string& path);
  // The next requests on handles of this path fail with these codes, one each, in order.
  void FailNextRequests(const std::string& path, const std::vector<uint32_t>& errors);

  InterfaceLookup FirstInterfacePath(const Guid& interfaceClass, std::string& path) override;
  DeviceOpenResult Open(const char* path, uint32_t access, uint32_t share) override;
  uint32_t Control(DeviceHandle device, uint32_t code, const void* input, uint32_t inputSize,
                   void* output, uint32_t outputSize, uint32_t* bytesReturned) override;
  void Close(DeviceHandle device) override;

  // Records that reached a path's device, in order.
  std::vector<Record> Received(const std::string& path) const;
  size_t RequestCount(const std::string& path) const;
  std::vector<OpenCall> Opens() const;
  int OpenHandles() const;
  uint32_t LastControlCode() const;

  std::vector<std::string>* log = nullptr;    // "open <path>" for every open, when set
  std::vector<std::string>* sends = nullptr;  // the path of every record received, when set

 private:
  struct Device {
    bool isBus = false;
    std::vector<uint8_t> busReply;
    bool refuseOpens = false;
    uint32_t openError = 0;
    std::deque<uint32_t> failures;
    std::vector<Record> received;
    size_t requests = 0;
  };

  uint32_t AnswerBus(Device& bus, void* output, uint32_t outputSize, uint32_t* bytesReturned);

  mutable std::mutex mutex_;
  std::map<std::string, Device> devices_;
  std::map<intptr_t, std::string> handles_;
  std::vector<OpenCall> opens_;
  intptr_t nextHandle_ = 100;
  uint32_t lastControlCode_ = 0;
  std::vector<std::string> busInterfaces_;
  bool interfaceSetFails_ = false;
  std::deque<BusAnswer> busAnswers_;
  std::vector<uint32_t> busRequestSizes_;
};

}  // namespace zevra::test
