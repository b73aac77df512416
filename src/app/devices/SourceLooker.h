// Looks at the joystick listing on a thread of its own, one look at a time, so that the window
// thread never waits for the listing or for preparing a device; the thread posts a notice with
// the look's number when it is done, and the window takes the look.
#pragma once

#include <cstdint>

#include "input/SourceLook.h"
#include "platform/InputPort.h"
#include "platform/WindowPostPort.h"
#include "platform/WorkerThreadPort.h"

namespace zevra {

class SourceLooker {
 public:
  SourceLooker(WorkerThreadPort& thread, WindowPostPort& window);
  ~SourceLooker();
  SourceLooker(const SourceLooker&) = delete;
  SourceLooker& operator=(const SourceLooker&) = delete;

  // Begins a look from the table; false while one is under way. When no thread can be made, the
  // look runs on the caller's thread and is posted all the same.
  bool Begin(InputInterface& input, const SourceJoystickTable& table);
  bool UnderWay() const { return underWay_; }
  // Takes the look that number names once its thread has posted; false for any other number (a
  // look dropped since).
  bool Finish(uintptr_t number, SourceLook& look);
  // Waits for a look under way and lets go of what it prepared: before the devices are listed
  // again on the window thread, and before the input interface goes.
  void Drop();

 private:
  static int32_t Run(void* self);
  void Join();

  WorkerThreadPort& thread_;
  WindowPostPort& window_;
  InputInterface* input_ = nullptr;
  SourceLook look_;
  uintptr_t number_ = 0;
  bool underWay_ = false;
  bool threadRuns_ = false;
};

}  // namespace zevra
