// The "axis as button", "merge with" and "behaviour" dialogs in memory: the test sets what the user
// chooses; OK is refused, as the real dialog refuses it, while the check finds a problem.
#pragma once

#include <functional>
#include <string>

#include "platform/SourceDialogPort.h"

namespace zevra::test {

class FakeSourceDialogs final : public SourceDialogPort {
 public:
  bool RunZone(ZoneRequest& request, ZoneProblemCheck problem) override {
    shownZone = request;
    title = request.title;
    if (chooseZone) chooseZone(request);
    return Close(problem(request));
  }
  bool RunMerge(MergeRequest& request, MergeProblemCheck problem) override {
    shownMerge = request;
    title = request.title;
    if (chooseMerge) chooseMerge(request);
    return Close(problem(request));
  }

  bool RunBehaviour(BehaviourRequest& request, BehaviourProblemCheck problem) override {
    shownBehaviour = request;
    title = request.title;
    if (chooseBehaviour) chooseBehaviour(request);
    return Close(problem(request));
  }

  // The axis tools: the test chooses, and may run Detect for a source as the dialog's button does.
  bool RunAxisTools(AxisToolsRequest& request, const AxisToolsRules& rules,
                    ToolSourceDetect& detect) override {
    shownAxisTools = request;
    title = request.title;
    if (detectRole >= 0) {
      const auto role = static_cast<ToolSourceRole>(detectRole);
      detect.Detect(role, request.sources[static_cast<size_t>(detectRole)]);
    }
    if (chooseAxisTools) chooseAxisTools(request);
    splitNote = rules.splitNote(request.split);
    smoothNote = rules.smoothNote(request.smooth);
    return Close(rules.check(request).text);
  }

  std::function<void(ZoneRequest&)> chooseZone;
  std::function<void(AxisToolsRequest&)> chooseAxisTools;
  int detectRole = -1;  // a source to detect first, by ToolSourceRole
  AxisToolsRequest shownAxisTools;
  std::string splitNote;
  std::string smoothNote;
  std::function<void(BehaviourRequest&)> chooseBehaviour;
  BehaviourRequest shownBehaviour;
  std::function<void(MergeRequest&)> chooseMerge;
  bool ok = true;  // false: the user cancels
  ZoneRequest shownZone;
  MergeRequest shownMerge;
  std::string title;
  std::string problemShown;  // the last problem that kept the dialog open

 private:
  bool Close(const char* problem) {
    problemShown = problem != nullptr ? problem : "";
    return ok && problem == nullptr;
  }
};

}  // namespace zevra::test
