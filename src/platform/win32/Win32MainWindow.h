// The main window through its HWND: posting, the title, the lists and texts of template 102's
// controls, and owned message boxes.
#pragma once

#include <array>
#include <atomic>

#include "platform/MainWindowPort.h"
#include "platform/win32/MainWindowControls.h"
#include "platform/win32/Win32ChoiceLists.h"

namespace zevra {

class Win32MainWindow final : public MainWindowPort {
 public:
  // The window becomes available when its handle is attached and stops when it is detached.
  void Attach(void* hwnd) {
    hwnd_.store(hwnd);
    dialog_ = hwnd;
  }
  void Detach() {
    hwnd_.store(nullptr);
    dialog_ = nullptr;
  }
  void* Handle() const { return hwnd_.load(); }
  Win32ChoiceLists& Lists() { return lists_; }

  bool IsAvailable() const override { return hwnd_.load() != nullptr; }
  bool Post(WindowNotice notice, intptr_t value) override;
  void SetTitle(const char* text) override;
  void ShowVirtualJoysticks(const std::vector<ListItem>& items) override;
  void ShowChosenVirtualJoystick(int32_t value) override;
  void ShowControllers(const std::vector<ListItem>& items) override;
  void ShowRowController(int row, int32_t value) override;
  void ShowRowElements(int row, const std::vector<std::string>& items) override;
  void ShowRowElement(int row, int32_t position) override;
  void ShowModes(const std::vector<ListItem>& items, int32_t chosen) override;
  void ShowRowInherited(int row, bool inherited) override;
  void ShowStatus(const char* text) override;
  void ShowInterval(const char* text) override;
  MessageAnswer ShowMessage(const char* text, const char* caption, MessageKind kind) override;

  // A menu of the window (its system menu, a row's menu) is open: its own modal loop runs, and
  // nothing may change what the menu's command will act on. Window thread.
  bool menuOpen = false;

  // The interval box's text, at most size-1 characters.
  std::string IntervalText(size_t size);
  // True when the control (a window handle) is the controller or element box of a row shown as
  // inherited, whose text is drawn greyed. Window thread.
  bool ShowsInherited(void* control) const;

 private:
  std::atomic<void*> hwnd_{nullptr};
  void* dialog_ = nullptr;  // the same handle, for the window thread's list calls
  Win32ChoiceLists lists_{dialog_};
  std::array<bool, kMainWindowRows> inherited_{};
};

}  // namespace zevra
