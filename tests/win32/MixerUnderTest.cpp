#include "MixerUnderTest.h"

#include "app/MixerApp.h"

namespace zevra::test {

std::vector<uint8_t> BusReply(const std::vector<uint8_t>& units) {
  std::vector<uint8_t> reply(8 + 16 * units.size(), 0);
  const auto count = static_cast<uint32_t>(units.size());
  const auto total = static_cast<uint32_t>(reply.size());
  for (int i = 0; i < 4; ++i) {
    reply[i] = static_cast<uint8_t>(count >> (8 * i));
    reply[4 + i] = static_cast<uint8_t>(total >> (8 * i));
  }
  for (size_t i = 0; i < units.size(); ++i) {
    reply[16 + 16 * i] = 27;
    reply[18 + 16 * i] = units[i];
  }
  return reply;
}

MixerUnderTest::MixerUnderTest() {
  const std::string bus = "\\\\?\\root#zevrabus#0000";
  driver.SetBusInterfaces({bus});
  driver.AddBus(bus, BusReply({0, 1}));
  driver.AddDevice("\\\\.\\ZevraIOCTL1");
  driver.AddDevice("\\\\.\\ZevraIOCTL2");
}

MixerUnderTest::~MixerUnderTest() {
  Stop();
}

bool MixerUnderTest::Start(const std::string& commandLineTail) {
  thread_ = std::thread([this, commandLineTail] {
    MixerApp app(platform_, "ZevraMix", commandLineTail);
    app.InitInstance();
  });
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < 20000) {
    hwnd_ = static_cast<HWND>(window_.Handle());
    if (hwnd_ != nullptr && IsWindowVisible(hwnd_)) return true;
    Sleep(10);
  }
  return false;
}

void MixerUnderTest::Stop() {
  if (!thread_.joinable()) return;
  if (HWND hwnd = static_cast<HWND>(window_.Handle())) {
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  thread_.join();
  hwnd_ = nullptr;
}

std::string MixerUnderTest::Text(HWND hwnd) const {
  char text[512] = {};
  GetWindowTextA(hwnd, text, sizeof text);
  return text;
}

}  // namespace zevra::test
