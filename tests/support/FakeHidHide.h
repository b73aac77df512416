// HidHide's control device in memory: its lists, its active flag, the session list of each
// process (the test's own, or one seen through a ProcessView), one client at a time, size
// queries; a code it does not know answered with 87, as the driver answers it. It can be missing,
// a release without the session list, fail a request, or answer with bytes of its own; given the
// lock every ZevraMix shares, it counts the requests made without it.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "hidhide/HidHideContract.h"
#include "hidhide/HidHideSession.h"
#include "hidhide/MultiString.h"
#include "platform/DevicePort.h"
#include "support/FakeCrossProcessLock.h"

namespace zevra::test {

class FakeHidHide final : public DevicePort {
 public:
  InterfaceLookup FirstInterfacePath(const Guid&, std::string&) override {
    return InterfaceLookup::NoPath;
  }
  DeviceOpenResult Open(const char* path, uint32_t, uint32_t) override {
    if (!installed || std::strcmp(path, kHidHideDevicePath) != 0) return {kNoDevice, 2};
    if (open) return {kNoDevice, 5};  // one client at a time: access denied
    open = true;
    ++opens;
    return {DeviceHandle{77}, 0};
  }
  void Close(DeviceHandle) override { open = false; }

  uint32_t Control(DeviceHandle device, uint32_t code, const void* input, uint32_t inputSize,
                   void* output, uint32_t outputSize, uint32_t* bytesReturned) override {
    return ControlAs(0, device, code, input, inputSize, output, outputSize, bytesReturned);
  }

  // The control device as another process sees it: the session list it adds to is its own.
  class ProcessView final : public DevicePort {
   public:
    ProcessView(FakeHidHide& hidHide, uint32_t process) : hidHide_(hidHide), process_(process) {}
    InterfaceLookup FirstInterfacePath(const Guid& guid, std::string& path) override {
      return hidHide_.FirstInterfacePath(guid, path);
    }
    DeviceOpenResult Open(const char* path, uint32_t access, uint32_t share) override {
      return hidHide_.Open(path, access, share);
    }
    void Close(DeviceHandle device) override { hidHide_.Close(device); }
    uint32_t Control(DeviceHandle device, uint32_t code, const void* input, uint32_t inputSize,
                     void* output, uint32_t outputSize, uint32_t* bytesReturned) override {
      return hidHide_.ControlAs(process_, device, code, input, inputSize, output, outputSize,
                                bytesReturned);
    }

   private:
    FakeHidHide& hidHide_;
    uint32_t process_;
  };

  uint32_t ControlAs(uint32_t process, DeviceHandle device, uint32_t code, const void* input,
                     uint32_t inputSize, void* output, uint32_t outputSize,
                     uint32_t* bytesReturned) {
    if (bytesReturned != nullptr) *bytesReturned = 0;
    if (!open || device.value != 77) return 6;  // ERROR_INVALID_HANDLE
    ++requests[code];
    if (guard != nullptr && !guard->held) ++unguardedRequests;
    if (const auto failure = failures.find(code); failure != failures.end()) {
      return failure->second;
    }
    // A release without the session list knows nothing of its codes: it answers them as any
    // unknown code, with STATUS_INVALID_PARAMETER.
    if ((code == kHidHideAddSessionBlacklist || code == kHidHideClearSessionBlacklist) &&
        !hasSessionList) {
      return kErrorInvalidParameter;
    }
    const auto* in = static_cast<const uint8_t*>(input);
    switch (code) {
      case kHidHideGetWhitelist:
        return Reply(whitelist, code, output, outputSize, bytesReturned);
      case kHidHideGetBlacklist:
        return Reply(blacklist, code, output, outputSize, bytesReturned);
      case kHidHideSetWhitelist:
        return Take(whitelist, in, inputSize);
      case kHidHideSetBlacklist:
        return Take(blacklist, in, inputSize);
      case kHidHideAddSessionBlacklist: {
        std::vector<std::u16string> added;
        if (!ParseMultiString(in, inputSize, added)) return kErrorInvalidData;
        sessionLists[process].insert(sessionLists[process].end(), added.begin(), added.end());
        return 0;
      }
      case kHidHideClearSessionBlacklist:
        sessionLists[process].clear();
        ++sessionClears;
        return 0;
      case kHidHideGetActive:
      case kHidHideGetInverse:
        if (outputSize < 1) return kErrorInsufficientBuffer;
        *static_cast<uint8_t*>(output) = (code == kHidHideGetActive ? active : inverse) ? 1 : 0;
        if (bytesReturned != nullptr) *bytesReturned = 1;
        return 0;
      case kHidHideSetActive:
        if (inputSize != 1) return kErrorInvalidData;
        active = in[0] != 0;
        ++activeWrites;
        return 0;
      default:
        return kErrorInvalidParameter;
    }
  }

  // What the driver does when a process ends, however it ends: it drops its session list.
  void EndProcess(uint32_t process = 0) { sessionLists[process].clear(); }

  bool installed = true;
  bool hasSessionList = true;
  bool open = false;
  int opens = 0;
  std::vector<std::u16string> whitelist;
  std::vector<std::u16string> blacklist;
  std::map<uint32_t, std::vector<std::u16string>> sessionLists;  // by process
  std::vector<std::u16string>& sessionList = sessionLists[0];    // the test's own process's
  bool active = false;
  bool inverse = false;  // the whitelist names the programs that do not see
  int activeWrites = 0;
  int listWrites = 0;
  int sessionClears = 0;
  std::map<uint32_t, int> requests;             // a code and how often it was asked
  const FakeCrossProcessLock* guard = nullptr;  // the lock a request must be made under
  int unguardedRequests = 0;
  std::map<uint32_t, uint32_t> failures;         // a request's code and the error it answers
  std::map<uint32_t, std::vector<uint8_t>> raw;  // a get's code and the bytes it answers with

 private:
  uint32_t Reply(const std::vector<std::u16string>& list, uint32_t code, void* output,
                 uint32_t outputSize, uint32_t* bytesReturned) {
    std::vector<uint8_t> bytes;
    if (const auto forged = raw.find(code); forged != raw.end()) {
      bytes = forged->second;
    } else {
      EncodeMultiString(list, bytes);
    }
    if (output == nullptr || outputSize == 0) {  // the size query
      if (bytesReturned != nullptr) *bytesReturned = static_cast<uint32_t>(bytes.size());
      return 0;
    }
    if (outputSize < bytes.size()) return kErrorInsufficientBuffer;
    std::memcpy(output, bytes.data(), bytes.size());
    if (bytesReturned != nullptr) *bytesReturned = static_cast<uint32_t>(bytes.size());
    return 0;
  }
  uint32_t Take(std::vector<std::u16string>& list, const uint8_t* in, uint32_t size) {
    std::vector<std::u16string> entries;
    if (!ParseMultiString(in, size, entries)) return kErrorInvalidData;
    list = entries;
    ++listWrites;
    return 0;
  }
};

}  // namespace zevra::test
