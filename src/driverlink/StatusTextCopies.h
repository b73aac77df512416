// The status texts on their way to the window. Each status notice carries its own heap copy of
// the text as lParam, so the window thread shows it whole whatever the link does meanwhile. The
// copies are listed here until the window takes them: the window shows and frees only a listed
// copy, so a notice that carries any other value frees nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace zevra {

class StatusTextCopies {
 public:
  StatusTextCopies() = default;
  StatusTextCopies(const StatusTextCopies&) = delete;
  StatusTextCopies& operator=(const StatusTextCopies&) = delete;
  // Frees the copies that were never taken (their messages died with the window).
  ~StatusTextCopies() { FreeAll(); }

  // A listed heap copy of text, or null when there is no memory for it. Any thread.
  char* Make(const char* text);
  // Unlists and frees a copy whose message could not be posted. Any thread.
  void Discard(char* copy);
  // The listed copy that lParam names, unlisted; null for anything else. Window thread.
  std::unique_ptr<char[]> Take(intptr_t lParam);
  // Frees every listed copy: the window is gone and its queued messages with it.
  void FreeAll();
  size_t Outstanding();

 private:
  std::mutex mutex_;
  std::vector<char*> listed_;
};

}  // namespace zevra
