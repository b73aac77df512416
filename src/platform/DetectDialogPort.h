// The small modal dialog that waits for the user to move the control wanted for a slot row: its
// source is asked at every refresh whether a control was picked; Cancel or Escape ends it.
#pragma once

namespace zevra {

inline constexpr char kNothingMovedText[] = "Nothing moved";

enum class DetectStep { Waiting, Picked, NothingMoved };

class DetectSource {
 public:
  virtual ~DetectSource() = default;
  virtual void Begin() = 0;
  virtual DetectStep Step() = 0;
  virtual void End() = 0;
};

class DetectDialogPort {
 public:
  virtual ~DetectDialogPort() = default;
  // Shows the dialog with this title and prompt until a pick (true), or Cancel (false). After
  // "Nothing moved" it stays open, saying so, until Cancel.
  virtual bool RunDetect(const char* title, const char* prompt, DetectSource& source) = 0;
};

}  // namespace zevra
