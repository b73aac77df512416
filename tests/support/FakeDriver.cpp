/*
 * Keeps devices by path and open handles by number, all behind one mutex so that a test can script
 * and read them while another thread sends. Open turns a path into a handle, and Control finds the
 * device through it, then answers a bus listing, fails with a scripted error or records the input.
 * Close forgets the handle but keeps the device and its records.
 */
#include "support/FakeDriver.h"

#include <cstring>

#include "driverlink/DriverProtocol.h"
#include "platform/SystemErrors.h"

namespace zevra::test {

void FakeDriver::AddBus(const std::string& path, std::vector<uint8_t> reply) {
  std::lock_guard<std::mutex> guard(mutex_);
  devices_[path].isBus = true;
  devices_[path].busReply = std::move(reply);
}

// The queue belongs to the whole driver, not to one path: whichever bus is asked next takes the
// first answer.
void FakeDriver::ScriptBusAnswers(std::vector<BusAnswer> answers) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (auto& answer : answers) busAnswers_.push_back(std::move(answer));
}

std::vector<uint32_t> FakeDriver::BusRequestSizes() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return busRequestSizes_;
}

// The path is written just when one is found; the interface class plays no part in the answer.
InterfaceLookup FakeDriver::FirstInterfacePath(const Guid& /*interfaceClass*/, std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (interfaceSetFails_) return InterfaceLookup::SetUnavailable;
  if (busInterfaces_.empty()) return InterfaceLookup::NoPath;
  path = busInterfaces_.front();
  return InterfaceLookup::Found;
}

// Control calls this with the mutex already held; locking it again here would deadlock.
uint32_t FakeDriver::AnswerBus(Device& bus, void* output, uint32_t outputSize,
                               uint32_t* bytesReturned) {
  busRequestSizes_.push_back(outputSize);
  BusAnswer answer;
  if (!busAnswers_.empty()) {
    answer = busAnswers_.front();
    busAnswers_.pop_front();
  } else {
    answer.bytes = bus.busReply;
    // A 10-byte reply into a 4-byte buffer copies 4 bytes, reports 4 and returns kErrorMoreData; a
    // buffer of 10 gets it all and 0.
    answer.error = outputSize >= bus.busReply.size() ? 0 : kErrorMoreData;
  }
  // Scripted answers are cut to the buffer too, but their error and claimed size are passed on as
  // given, so a claim can exceed what was copied.
  const size_t copied = answer.bytes.size() < outputSize ? answer.bytes.size() : outputSize;
  if (copied > 0) std::memcpy(output, answer.bytes.data(), copied);
  if (bytesReturned != nullptr) {
    *bytesReturned = answer.claimedReturned >= 0 ? static_cast<uint32_t>(answer.claimedReturned)
                                                 : static_cast<uint32_t>(copied);
  }
  return answer.error;
}

void FakeDriver::AddDevice(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Indexing alone creates the entry; a device already there keeps its settings and records.
  devices_[path];
}

void FakeDriver::RefuseOpens(const std::string& path, uint32_t error) {
  std::lock_guard<std::mutex> guard(mutex_);
  // This also creates an entry for an unknown path, which can then be opened once AllowOpens
  // clears the refusal.
  devices_[path].refuseOpens = true;
  devices_[path].openError = error;
}

void FakeDriver::AllowOpens(const std::string& path) {
  std::lock_guard<std::mutex> guard(mutex_);
  devices_[path].refuseOpens = false;
}

void FakeDriver::FailNextRequests(const std::string& path, const std::vector<uint32_t>& errors) {
  std::lock_guard<std::mutex> guard(mutex_);
  for (uint32_t error : errors) devices_[path].failures.push_back(error);
}

DeviceOpenResult FakeDriver::Open(const char* path, uint32_t access, uint32_t share) {
  std::lock_guard<std::mutex> guard(mutex_);
  // Recorded before the outcome is known, so refused and unknown paths show up in Opens as well.
  opens_.push_back({path, access, share});
  if (log != nullptr) log->push_back(std::string("open ") + path);
  auto found = devices_.find(path);
  if (found == devices_.end()) return {kNoDevice, kErrorFileNotFound};
  if (found->second.refuseOpens) return {kNoDevice, found->second.openError};
  // Numbers go up from 100 and are not reused, so a closed handle cannot reach a device opened
  // later.
  const DeviceHandle handle{nextHandle_++};
  handles_[handle.value] = path;
  return {handle, 0};
}

uint32_t FakeDriver::Control(DeviceHandle device, uint32_t code, const void* input,
                             uint32_t inputSize, void* output, uint32_t outputSize,
                             uint32_t* bytesReturned) {
  std::lock_guard<std::mutex> guard(mutex_);
  lastControlCode_ = code;
  if (bytesReturned != nullptr) *bytesReturned = 0;
  auto handle = handles_.find(device.value);
  if (handle == handles_.end()) return 6;  // ERROR_INVALID_HANDLE
  Device& target = devices_[handle->second];
  ++target.requests;
  // Bus listings branch off before the scripted failures and leave that queue untouched.
  if (target.isBus && code == ZEVRA_IOCTL_ENUM_JOYSTICKS) {
    return AnswerBus(target, output, outputSize, bytesReturned);
  }
  if (!target.failures.empty()) {
    const uint32_t error = target.failures.front();
    target.failures.pop_front();
    return error;
  }
  const auto* bytes = static_cast<const uint8_t*>(input);
  // The input is copied, so the caller may reuse its buffer; a request that failed above leaves no
  // record.
  target.received.emplace_back(bytes, bytes + inputSize);
  if (sends != nullptr) sends->push_back(handle->second);
  return 0;
}

void FakeDriver::Close(DeviceHandle device) {
  std::lock_guard<std::mutex> guard(mutex_);
  handles_.erase(device.value);
}

std::vector<FakeDriver::Record> FakeDriver::Received(const std::string& path) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto found = devices_.find(path);
  return found == devices_.end() ? std::vector<Record>{} : found->second.received;
}

// Failed requests and bus listings count too: one scripted failure and two sends give 3 here, but
// two records in Received.
size_t FakeDriver::RequestCount(const std::string& path) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto found = devices_.find(path);
  return found == devices_.end() ? 0 : found->second.requests;
}

std::vector<FakeDriver::OpenCall> FakeDriver::Opens() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return opens_;
}

int FakeDriver::OpenHandles() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return static_cast<int>(handles_.size());
}

uint32_t FakeDriver::LastControlCode() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return lastControlCode_;
}

}  // namespace zevra::test
