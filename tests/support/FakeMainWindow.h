// An in-memory main window: it queues posted messages (any thread), keeps the title and control
// texts, and answers message boxes from a script while recording them.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "driverlink/StatusTextCopies.h"
#include "platform/MainWindowPort.h"

namespace zevra::test {

class FakeMainWindow final : public MainWindowPort {
 public:
  struct Posted {
    uint32_t message;
    uintptr_t wParam;
    intptr_t lParam;
  };
  struct MessageBoxCall {
    std::string text;
    std::string caption;
    uint32_t flags;
  };

  void SetAvailable(bool available) { available_.store(available); }
  void RefusePosts(bool refuse) { refusePosts_.store(refuse); }

  bool IsAvailable() const override { return available_.load(); }
  bool Post(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
  void SetTitle(const char* text) override;
  void SetControlText(int controlId, const char* text) override;
  void GetControlText(int controlId, char* buffer, size_t size) override;
  int ShowMessageBox(const char* text, const char* caption, uint32_t flags) override;

  // Handles every queued WM_MIXER_STATUS as the window thread would (shows and frees the copy
  // the link listed) and returns the texts shown, in order; other messages stay queued. A real
  // window discards undelivered messages, and the link frees their copies.
  std::vector<std::string> DeliverStatusTexts(StatusTextCopies& copies);
  // Removes and returns the queued messages other than WM_MIXER_STATUS.
  std::vector<Posted> TakeOtherMessages();
  int PostCount() const;

  std::string Title() const;
  std::string ControlText(int controlId) const;
  std::vector<MessageBoxCall> MessageBoxes() const;
  void AnswerMessageBoxesWith(int answer) { answer_ = answer; }
  // Runs while a message box is open, as the box's own message loop would deliver messages.
  void OnMessageBox(std::function<void()> whileOpen) { whileOpen_ = std::move(whileOpen); }
  // Texts set, titles and message boxes, in order, when set (window thread only).
  std::vector<std::string>* log = nullptr;

 private:
  std::atomic<bool> available_{true};
  std::atomic<bool> refusePosts_{false};
  mutable std::mutex mutex_;
  std::deque<Posted> queue_;
  int postCount_ = 0;
  std::string title_;
  std::map<int, std::string> texts_;
  std::vector<MessageBoxCall> boxes_;
  int answer_ = 1;
  std::function<void()> whileOpen_;
};

}  // namespace zevra::test
