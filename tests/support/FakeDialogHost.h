// A dialog host without windows: it runs the main window's life (initialisation, a test's
// events, destruction) through the window's event sink as the real host does, and records what
// the window asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/MixerDialog.h"
#include "platform/DialogHostPort.h"
#include "platform/WindowMessages.h"

namespace zevra::test {

class FakeDialogHost final : public DialogHostPort {
 public:
  int RunModal(DialogEventSink& events) override {
    Log("run");
    events_ = &events;
    ended_ = false;
    result_ = 0;
    events.HandleEvent(kWmInitDialog, 0, 0);
    auto* dialog = dynamic_cast<MixerDialog*>(&events);
    if (!ended_ && whileRunning && dialog != nullptr) whileRunning(*dialog);
    // A window ended with -1 while it was being initialised was never shown.
    if (result_ != -1) Log("destroy");
    events.HandleEvent(kWmDestroy, 0, 0);
    events_ = nullptr;
    return result_;
  }
  void EndDialog(int result) override {
    Log(result == -1 ? "creation failed" : "end " + std::to_string(result));
    ended_ = true;
    result_ = result;
  }
  bool AppendSystemMenuItem(const char* text, uint32_t command) override {
    Log("menu " + std::string(text) + " " + std::to_string(command));
    return hasSystemMenu;
  }
  bool AppendSystemMenuText(const char* text, uint32_t command) override {
    Log("menu item " + std::string(text) + " " + std::to_string(command));
    return hasSystemMenu;
  }
  bool SetSystemMenuItem(uint32_t command, const char* text, bool checked, bool enabled) override {
    Log("menu set " + std::string(text) + " " + std::to_string(command) +
        (checked ? " checked" : "") + (enabled ? "" : " greyed"));
    menuText = text;
    menuChecked = checked;
    menuEnabled = enabled;
    return hasSystemMenu;
  }
  void LoadText(int id, char* buffer, size_t size) override {
    const std::string text = id == 101 ? aboutText : "";
    std::snprintf(buffer, size, "%s", text.c_str());
  }
  void SetWindowIcons() override { Log("icons"); }
  void RunAboutBox() override { Log("about"); }
  bool PaintMinimisedIcon() override { return minimised; }
  intptr_t DragIcon() override { return 128; }
  int ShowMessageBoxWithoutOwner(const char* text, const char* caption, uint32_t flags) override {
    Log("ownerless box " + std::string(text) + " | " + caption + " | " + std::to_string(flags));
    return 1;
  }

  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  // Sends an event through the table, as the real host does with a window message.
  EventResult Send(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
    return events_->HandleEvent(message, wParam, lParam);
  }
  EventResult Command(int controlId, uint32_t notification) {
    return Send(kWmCommand,
                (static_cast<uintptr_t>(notification) << 16) | static_cast<uint16_t>(controlId));
  }

  std::function<void(MixerDialog&)> whileRunning;
  std::vector<std::string>* log = nullptr;
  std::string aboutText = "&About ZevraMix...";
  bool hasSystemMenu = true;
  bool minimised = false;
  // The last item state set (the hiding option is the only one that changes).
  std::string menuText;
  bool menuChecked = false;
  bool menuEnabled = true;

 private:
  void Log(const std::string& what) {
    if (log != nullptr) log->push_back(what);
  }
  DialogEventSink* events_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace zevra::test
