/*
 * Runs one look at a time, on a thread where one can be had, and hands over the result by its
 * number. Run fills look_ and posts; Finish and Drop join the thread before they touch look_, so
 * the two threads share it without a lock.
 */
#include "app/devices/SourceLooker.h"

#include <utility>

namespace zevra {

SourceLooker::SourceLooker(WorkerThreadPort& thread, WindowPostPort& window)
    : thread_(thread), window_(window) {}

SourceLooker::~SourceLooker() {
  Drop();
}

int32_t SourceLooker::Run(void* self) {
  auto& looker = *static_cast<SourceLooker*>(self);
  LookAtJoysticks(*looker.input_, looker.look_);
  looker.window_.Post(WindowNotice::LookDone, static_cast<intptr_t>(looker.number_));
  return 0;
}

bool SourceLooker::Begin(InputInterface& input, const SourceJoystickTable& table) {
  if (underWay_) return false;
  input_ = &input;
  look_ = LookFrom(table);
  // A notice still queued from a dropped look carries an older number, which Finish turns away.
  ++number_;
  underWay_ = true;
  threadRuns_ = thread_.Start(&Run, this);
  if (!threadRuns_) Run(this);
  return true;
}

void SourceLooker::Join() {
  if (threadRuns_) thread_.Join();
  threadRuns_ = false;
  underWay_ = false;
}

bool SourceLooker::Finish(uintptr_t number, SourceLook& look) {
  if (!underWay_ || number != number_) return false;
  Join();
  look = std::move(look_);
  look_ = SourceLook{};
  return true;
}

void SourceLooker::Drop() {
  if (!underWay_) return;
  Join();
  look_ = SourceLook{};  // its prepared devices are released here
}

}  // namespace zevra
