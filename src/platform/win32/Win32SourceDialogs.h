// The "axis as button", "merge with", "behaviour" and "axis tools" dialogs: modal over the main
// window, filled from the request when they open; OK is refused, with the problem said in a message
// box and the focus on the control to mend, while the check finds one.
#pragma once

#include "platform/SourceDialogPort.h"
#include "platform/win32/Win32MainWindow.h"

namespace zevra {

class Win32SourceDialogs final : public SourceDialogPort {
 public:
  Win32SourceDialogs(void* instance, Win32MainWindow& owner) : instance_(instance), owner_(owner) {}
  bool RunZone(ZoneRequest& request, ZoneProblemCheck problem) override;
  bool RunMerge(MergeRequest& request, MergeProblemCheck problem) override;
  bool RunBehaviour(BehaviourRequest& request, BehaviourProblemCheck problem) override;
  bool RunAxisTools(AxisToolsRequest& request, const AxisToolsRules& rules,
                    ToolSourceDetect& detect) override;

 private:
  void* instance_;
  Win32MainWindow& owner_;
};

}  // namespace zevra
