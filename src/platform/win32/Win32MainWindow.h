// The main window through its HWND: posting, texts and owned message boxes.
#pragma once

#include <atomic>

#include "platform/MainWindowPort.h"

namespace zevra {

class Win32MainWindow final : public MainWindowPort {
 public:
  // The window becomes available when its handle is attached and stops when it is detached.
  void Attach(void* hwnd) { hwnd_.store(hwnd); }
  void Detach() { hwnd_.store(nullptr); }
  void* Handle() const { return hwnd_.load(); }

  bool IsAvailable() const override { return hwnd_.load() != nullptr; }
  bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void SetTitle(const char* text) override;
  void SetControlText(int controlId, const char* text) override;
  void GetControlText(int controlId, char* buffer, size_t size) override;
  int ShowMessageBox(const char* text, const char* caption, uint32_t flags) override;

 private:
  std::atomic<void*> hwnd_{nullptr};
};

}  // namespace zevra
