/*
 * Runs the application on a second thread, against a simulated bus and two simulated devices. The
 * calling thread polls until the main window is visible, and later ends it with a posted Cancel.
 * The destructor stops it too, so the thread is joined before the members it uses are destroyed.
 */
#include "MixerUnderTest.h"
#include "WindowText.h"

#include "app/MixerApp.h"
#include "support/BusReply.h"

namespace zevra::test {

MixerUnderTest::MixerUnderTest() {
  const std::string bus = "\\\\?\\root#zevrabus#0000";
  driver.SetBusInterfaces({bus});
  driver.AddBus(bus, VirtualJoystickReply({0, 1}));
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
    hwnd_ = static_cast<HWND>(win32_.window.Handle());
    if (hwnd_ != nullptr && IsWindowVisible(hwnd_)) return true;
    Sleep(10);
  }
  return false;
}

void MixerUnderTest::Stop() {
  // Nothing to join without a Start or after an earlier Stop.
  if (!thread_.joinable()) return;
  if (HWND hwnd = static_cast<HWND>(win32_.window.Handle())) {
    PostMessageA(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  thread_.join();
  hwnd_ = nullptr;
}

std::string MixerUnderTest::Text(HWND hwnd) const {
  return WindowText(hwnd);
}

}  // namespace zevra::test
