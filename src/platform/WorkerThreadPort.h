// Creates and joins the program's one background thread.
#pragma once

#include <cstdint>

namespace zevra {

class WorkerThreadPort {
 public:
  using Entry = int32_t (*)(void* context);
  virtual ~WorkerThreadPort() = default;
  // Starts entry(context) on a new thread at normal priority with the default stack size.
  // False when no thread could be created; then nothing runs.
  virtual bool Start(Entry entry, void* context) = 0;
  // Waits without limit for the thread started last to end and releases it; returns its exit
  // code. Only called after a successful Start.
  virtual int32_t Join() = 0;
};

}  // namespace zevra
