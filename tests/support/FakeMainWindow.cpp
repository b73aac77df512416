#include "support/FakeMainWindow.h"

#include <cstring>

#include "app/StatusLine.h"
#include "platform/WindowMessages.h"

namespace zevra::test {

bool FakeMainWindow::Post(uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (refusePosts_.load()) return false;
  std::lock_guard<std::mutex> guard(mutex_);
  queue_.push_back({message, wParam, lParam});
  ++postCount_;
  return true;
}

void FakeMainWindow::SetTitle(const char* text) {
  if (log != nullptr) log->push_back(std::string("title ") + text);
  std::lock_guard<std::mutex> guard(mutex_);
  title_ = text;
}

void FakeMainWindow::SetControlText(int controlId, const char* text) {
  if (log != nullptr && controlId != 1081) {
    log->push_back("text " + std::to_string(controlId) + " " + text);
  }
  std::lock_guard<std::mutex> guard(mutex_);
  texts_[controlId] = text;
}

void FakeMainWindow::GetControlText(int controlId, char* buffer, size_t size) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (size == 0) return;
  const std::string& text = texts_[controlId];
  const size_t length = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

int FakeMainWindow::ShowMessageBox(const char* text, const char* caption, uint32_t flags) {
  std::function<void()> whileOpen;
  int answer = 0;
  if (log != nullptr) log->push_back(std::string("box ") + (caption != nullptr ? caption : ""));
  {
    std::lock_guard<std::mutex> guard(mutex_);
    boxes_.push_back({text, caption != nullptr ? caption : "", flags});
    whileOpen = whileOpen_;
    answer = answer_;
  }
  if (whileOpen) whileOpen();
  return answer;
}

std::vector<std::string> FakeMainWindow::DeliverStatusTexts(StatusTextCopies& copies) {
  std::deque<Posted> statuses;
  {
    std::lock_guard<std::mutex> guard(mutex_);
    std::deque<Posted> others;
    for (const Posted& posted : queue_) {
      (posted.message == WM_MIXER_STATUS ? statuses : others).push_back(posted);
    }
    queue_.swap(others);
  }
  std::vector<std::string> texts;
  for (const Posted& posted : statuses) {
    OnMixerStatus(*this, copies, posted.lParam);
    texts.push_back(ControlText(1081));
  }
  return texts;
}

std::vector<FakeMainWindow::Posted> FakeMainWindow::TakeOtherMessages() {
  std::lock_guard<std::mutex> guard(mutex_);
  std::vector<Posted> taken;
  std::deque<Posted> statuses;
  for (const Posted& posted : queue_) {
    if (posted.message == WM_MIXER_STATUS) {
      statuses.push_back(posted);
    } else {
      taken.push_back(posted);
    }
  }
  queue_.swap(statuses);
  return taken;
}

int FakeMainWindow::PostCount() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return postCount_;
}

std::string FakeMainWindow::Title() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return title_;
}

std::string FakeMainWindow::ControlText(int controlId) const {
  std::lock_guard<std::mutex> guard(mutex_);
  auto found = texts_.find(controlId);
  return found == texts_.end() ? std::string{} : found->second;
}

std::vector<FakeMainWindow::MessageBoxCall> FakeMainWindow::MessageBoxes() const {
  std::lock_guard<std::mutex> guard(mutex_);
  return boxes_;
}

}  // namespace zevra::test
