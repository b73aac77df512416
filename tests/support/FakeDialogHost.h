// A dialog host without windows: it runs the main window's life (creation, initialisation, a
// test's events, destruction) through the same event table as the real host, and records what
// the window asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/EventTable.h"
#include "app/MixerDialog.h"
#include "platform/DialogHostPort.h"
#include "platform/WindowMessages.h"

namespace zevra::test {

class FakeDialogHost final : public DialogHostPort {
 public:
  int RunModal(MixerDialog& dialog) override {
    Log("run");
    dialog_ = &dialog;
    ended_ = false;
    result_ = 0;
    if (DispatchEvent(dialog, kWmCreate, 0, 0).value == -1) {
      Log("creation failed");
      DispatchEvent(dialog, kWmDestroy, 0, 0);
      dialog_ = nullptr;
      return -1;
    }
    DispatchEvent(dialog, kWmInitDialog, 0, 0);
    if (!ended_ && whileRunning) whileRunning(dialog);
    Log("destroy");
    DispatchEvent(dialog, kWmDestroy, 0, 0);
    dialog_ = nullptr;
    return result_;
  }
  void EndDialog(int result) override {
    Log("end " + std::to_string(result));
    ended_ = true;
    result_ = result;
  }
  bool AppendSystemMenuItem(const char* text, uint32_t command) override {
    Log("menu " + std::string(text) + " " + std::to_string(command));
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
    return DispatchEvent(*dialog_, message, wParam, lParam);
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

 private:
  void Log(const std::string& what) {
    if (log != nullptr) log->push_back(what);
  }
  MixerDialog* dialog_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace zevra::test
