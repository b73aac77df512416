// A dialog host without windows: it runs the main window's life (opened, a test's events, closing)
// through the window's events as the real host does, and records what the window asked of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/window/MainWindow.h"
#include "platform/DialogHostPort.h"

namespace zevra::test {

inline std::string MenuCommandName(MenuCommand command) {
  switch (command) {
    case MenuCommand::About:
      return "about";
    case MenuCommand::Monitor:
      return "monitor";
    case MenuCommand::HideControllers:
      return "hide";
    case MenuCommand::Games:
      return "games";
    case MenuCommand::CheckSetup:
      return "check";
    case MenuCommand::PrintSheet:
      return "sheet";
    case MenuCommand::Keys:
      return "keys";
  }
  return "?";
}

class FakeDialogHost final : public DialogHostPort {
 public:
  int RunModal(MainWindowEvents& events) override {
    Log("run");
    events_ = &events;
    ended_ = false;
    result_ = 0;
    events.Opened();
    auto* window = dynamic_cast<MainWindow*>(&events);
    if (!ended_ && whileRunning && window != nullptr) whileRunning(*window);
    // A window ended with -1 while it was being initialised was never shown.
    if (result_ != -1) Log("destroy");
    events.Closing();
    events_ = nullptr;
    return result_;
  }
  void EndDialog(int result) override {
    Log(result == -1 ? "creation failed" : "end " + std::to_string(result));
    ended_ = true;
    result_ = result;
  }
  bool AppendSystemMenuItem(const char* text, MenuCommand command) override {
    Log("menu " + std::string(text) + " " + MenuCommandName(command));
    return hasSystemMenu;
  }
  bool AppendSystemMenuText(const char* text, MenuCommand command) override {
    Log("menu item " + std::string(text) + " " + MenuCommandName(command));
    return hasSystemMenu;
  }
  bool SetSystemMenuItem(MenuCommand command, const char* text, bool checked,
                         bool enabled) override {
    Log("menu set " + std::string(text) + " " + MenuCommandName(command) +
        (checked ? " checked" : "") + (enabled ? "" : " greyed"));
    menuText = text;
    menuChecked = checked;
    menuEnabled = enabled;
    return hasSystemMenu;
  }
  std::string AboutMenuText() override { return aboutText; }
  void SetWindowIcons() override { Log("icons"); }
  void RunAboutBox() override { Log("about"); }
  MessageAnswer ShowMessageWithoutOwner(const char* text, const char* caption,
                                        MessageKind kind) override {
    static const char* const kKinds[] = {"plain", "problem", "information", "fatal", "question"};
    Log("ownerless box " + std::string(text) + " | " + caption + " | " +
        kKinds[static_cast<int>(kind)]);
    return MessageAnswer::Ok;
  }

  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  // The window's events, raised as the real host raises them from window messages.
  MainWindowEvents& Events() { return *events_; }

  std::function<void(MainWindow&)> whileRunning;
  std::vector<std::string>* log = nullptr;
  std::string aboutText = "&About ZevraMix...";
  bool hasSystemMenu = true;
  // The last item state set (the hiding option is the only one that changes).
  std::string menuText;
  bool menuChecked = false;
  bool menuEnabled = true;

 private:
  void Log(const std::string& what) {
    if (log != nullptr) log->push_back(what);
  }
  MainWindowEvents* events_ = nullptr;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace zevra::test
