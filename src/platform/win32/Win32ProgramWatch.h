// The programs in front and running, as Windows tells them: the window in front and its
// process's image name (QueryFullProcessImageNameW, which also answers for a game run as
// administrator), a Store app's frame looked through to the app's own process, the running
// processes from a Toolhelp snapshot, and the watch: a poll timer on the main window and a
// foreground event hook, which posts the same timer message where the system delivers it.
#pragma once

#include <windows.h>

#include "platform/ProgramWatchPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32ProgramWatch final : public ProgramWatchPort {
 public:
  explicit Win32ProgramWatch(Win32MainWindow& window) : window_(window) {}
  ~Win32ProgramWatch() override;
  Win32ProgramWatch(const Win32ProgramWatch&) = delete;
  Win32ProgramWatch& operator=(const Win32ProgramWatch&) = delete;

  bool Front(ProgramSeen& seen) override;
  void Running(std::vector<std::string>& paths, std::vector<ProcessStamp>& processes) override;
  bool FrontRunsAbove(std::string& name) override;
  void Watch(bool on) override;
  std::string RulesFile() override;

 private:
  Win32MainWindow& window_;
  HWINEVENTHOOK hook_ = nullptr;
  bool timer_ = false;
};

}  // namespace zevra
