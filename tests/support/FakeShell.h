// A desktop shell in memory: drops a test makes up, folders it names, a notification area that
// can refuse the icon, and the window's visibility, all recorded.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ShellPort.h"

namespace zevra::test {

class FakeShell final : public ShellPort {
 public:
  void AcceptDroppedFiles() override { acceptsDrops = true; }
  bool IsFolder(const char* path) override { return folders.count(path) != 0; }

  bool ShowTrayIcon(const char* tooltip) override {
    if (refuseIcon) return false;
    iconShown = true;
    this->tooltip = tooltip;
    ++iconShows;
    return true;
  }
  void RemoveTrayIcon() override { iconShown = false; }
  void ShowTrayMenu() override { ++menus; }
  void HideWindow() override { visible = false; }
  void RestoreWindow() override {
    visible = true;
    startsHidden = false;
  }
  void StartHidden() override {
    startsHidden = true;
    visible = false;
  }
  bool OpenPage(const char* path) override {
    openedPages.emplace_back(path);
    return !refusePages;
  }

  std::set<std::string> folders;
  bool acceptsDrops = false;
  bool refuseIcon = false;
  bool iconShown = false;
  int iconShows = 0;
  std::string tooltip;
  int menus = 0;
  bool visible = true;
  bool startsHidden = false;
  std::vector<std::string> openedPages;
  bool refusePages = false;
};

}  // namespace zevra::test
